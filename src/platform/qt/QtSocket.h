#pragma once
#include <QTcpSocket>

#include "platform/Socket.h"

namespace platform::qt {

// The chat connection over QTcpSocket. Qt's socket errors are mapped onto the numbers the
// connection reports (10061 refused, 10054 reset).
class QtSocket : public QObject, public Socket {
    Q_OBJECT
public:
    QtSocket();
    void setListener(SocketListener* listener) override { listener_ = listener; }
    void connectTo(const std::string& host, int port) override;
    void send(std::string_view bytes) override;
    void close() override;
    State state() const override;

private:
    void onReadyRead();
    void onError(QAbstractSocket::SocketError e);
    QTcpSocket socket_;
    SocketListener* listener_ = nullptr;
    bool closing_ = false;
};

// The number the connection reports for a Qt socket error.
int MapSocketError(QAbstractSocket::SocketError e);

}  // namespace platform::qt
