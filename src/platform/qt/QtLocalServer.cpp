#include "platform/qt/QtLocalServer.h"

#include <unistd.h>

namespace platform::qt {

QtLocalClient::QtLocalClient(QLocalSocket* socket) : socket_(socket) {
    socket_->setParent(this);
    peer_ = posix::PeerOf(static_cast<int>(socket_->socketDescriptor()));
    connect(socket_, &QLocalSocket::readyRead, this, &QtLocalClient::onReadyRead);
    connect(socket_, &QLocalSocket::bytesWritten, this, [this] {
        if (listener_ && !closed_) listener_->onWritten();
    });
    connect(socket_, &QLocalSocket::disconnected, this, &QtLocalClient::onDisconnected, Qt::QueuedConnection);
}

QtLocalClient::~QtLocalClient() {
    closed_ = true;
    socket_->disconnect(this);
    socket_->abort();
}

void QtLocalClient::write(std::string_view bytes) {
    if (closing_ || closed_ || bytes.empty()) return;
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Into the kernel now, as far as it takes without waiting: what is written just before the
    // program ends still goes out, and Qt's buffer holds only what the peer has not read.
    socket_->flush();
}

std::size_t QtLocalClient::unsentBytes() const { return static_cast<std::size_t>(socket_->bytesToWrite()); }

void QtLocalClient::closeAfterWrites() {
    if (closing_ || closed_) return;
    closing_ = true;
    // Qt closes once its write buffer has gone out; the disconnected signal follows. A peer
    // that has not read a good part of what it was sent may never read it: it is cut off.
    if (unsentBytes() > kMaxUnsentAtClose) socket_->abort();
    else socket_->disconnectFromServer();
    if (socket_->state() == QLocalSocket::UnconnectedState) onDisconnected();
}

void QtLocalClient::onReadyRead() {
    if (closing_ || closed_) {
        socket_->readAll();
        return;
    }
    QByteArray bytes = socket_->readAll();
    if (listener_ && !bytes.isEmpty()) listener_->onData(bytes.toStdString());
}

void QtLocalClient::onDisconnected() {
    if (closed_) return;
    closed_ = true;
    if (listener_) listener_->onClosed();
}

QtLocalServer::QtLocalServer() {
    connect(&server_, &QLocalServer::newConnection, this, &QtLocalServer::onNewConnection);
}

QtLocalServer::~QtLocalServer() { close(); }

bool QtLocalServer::listen(const std::string& path, std::string* error) {
    close();
    const int fd = posix::ListenUnixSocket(path, &file_, error);
    if (fd < 0) return false;
    if (!server_.listen(fd)) {
        if (error) *error = path + ": " + server_.errorString().toStdString();
        ::close(fd);
        posix::RemoveSocketFile(file_);
        file_ = {};
        return false;
    }
    return true;
}

void QtLocalServer::close() {
    if (!server_.isListening()) return;
    server_.close();
    posix::RemoveSocketFile(file_);
    file_ = {};
}

void QtLocalServer::onNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto client = std::make_unique<QtLocalClient>(socket);
        if (accept_) accept_(std::move(client));
    }
}

}  // namespace platform::qt
