#pragma once
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "platform/LocalServer.h"
#include "platform/posix/UnixSocket.h"

namespace platform::qt {

// One accepted connection over QLocalSocket. Qt keeps what is written until the peer reads it;
// the owner bounds that through unsentBytes().
class QtLocalClient : public QObject, public LocalClient {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxUnsentAtClose = 64 * 1024;
    explicit QtLocalClient(QLocalSocket* socket);
    ~QtLocalClient() override;
    void setListener(LocalClientListener* listener) override { listener_ = listener; }
    void write(std::string_view bytes) override;
    std::size_t unsentBytes() const override;
    void closeAfterWrites() override;
    PeerCredentials peer() const override { return peer_; }

private:
    void onReadyRead();
    void onDisconnected();

    QLocalSocket* socket_;
    LocalClientListener* listener_ = nullptr;
    PeerCredentials peer_;
    bool closing_ = false;
    bool closed_ = false;
};

// The control socket's listening end: the socket is made by the POSIX layer (private from the
// start, a stale one replaced) and handed to QLocalServer.
class QtLocalServer : public QObject, public LocalServer {
    Q_OBJECT
public:
    QtLocalServer();
    ~QtLocalServer() override;
    bool listen(const std::string& path, std::string* error) override;
    void setAcceptor(std::function<void(std::unique_ptr<LocalClient>)> accept) override { accept_ = std::move(accept); }
    void close() override;

private:
    void onNewConnection();

    QLocalServer server_;
    posix::SocketFile file_;
    std::function<void(std::unique_ptr<LocalClient>)> accept_;
};

}  // namespace platform::qt
