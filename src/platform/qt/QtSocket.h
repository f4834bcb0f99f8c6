#pragma once
#include <QTcpSocket>
#include <memory>
#include <string>

#include "platform/Socket.h"

namespace platform::qt {

// The chat connection over QTcpSocket. Qt's socket errors are mapped onto the numbers the
// connection reports (10061 refused, 10054 reset). Qt reports a peer's orderly close and a
// reset alike, so the socket keeps a second descriptor of the connection and reads the TCP
// state from it when Qt says the peer is gone: a reset leaves it closed, a close waiting.
//
// Errors and the peer's close reach the listener from the event loop, after the Qt call that
// found them has returned, and only for the attempt they belong to.
class QtSocket : public QObject, public Socket {
    Q_OBJECT
public:
    static constexpr qint64 kMaxReadPerPass = 64 * 1024;
    QtSocket();
    ~QtSocket() override;
    void setListener(SocketListener* listener) override { listener_ = listener; }
    void connectTo(const std::string& host, int port) override;
    void send(std::string_view bytes) override;
    void close() override;
    State state() const override;

private:
    void onConnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError e);
    void onDisconnected();
    void peerGone();
    void releaseShadow();
    void post(std::function<void(SocketListener&)> event);

    QTcpSocket socket_;
    SocketListener* listener_ = nullptr;
    bool closing_ = false;
    bool reported_ = false;       // the end of this attempt has been reported
    int shadowFd_ = -1;           // a duplicate of the connected descriptor
    std::uint64_t generation_ = 0;  // bumped by every connectTo and close
    // Every read goes into this one buffer: a line that arrives alone costs no allocation.
    std::unique_ptr<char[]> received_ = std::make_unique<char[]>(kMaxReadPerPass);
};

// The number the connection reports for a Qt socket error.
int MapSocketError(QAbstractSocket::SocketError e);

}  // namespace platform::qt
