#include "platform/qt/QtSocket.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::qt {

namespace {

// The TCP state of a descriptor, or -1 when it cannot be read.
int TcpState(int fd) {
    if (fd < 0) return -1;
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return -1;
    return info.tcpi_state;
}

}  // namespace

int MapSocketError(QAbstractSocket::SocketError e) {
    switch (e) {
        case QAbstractSocket::ConnectionRefusedError: return kErrConnectionRefused;
        case QAbstractSocket::RemoteHostClosedError: return kErrConnectionReset;
        case QAbstractSocket::HostNotFoundError: return 11001;
        case QAbstractSocket::SocketTimeoutError: return 10060;
        case QAbstractSocket::NetworkError: return 10051;
        default: return 10000 + static_cast<int>(e);
    }
}

QtSocket::QtSocket() {
    socket_.setProxy(QNetworkProxy::NoProxy);
    connect(&socket_, &QTcpSocket::connected, this, &QtSocket::onConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &QtSocket::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &QtSocket::onDisconnected);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &QtSocket::onError);
}

QtSocket::~QtSocket() {
    listener_ = nullptr;
    closing_ = true;
    socket_.abort();
    releaseShadow();
}

void QtSocket::releaseShadow() {
    if (shadowFd_ >= 0) ::close(shadowFd_);
    shadowFd_ = -1;
}

void QtSocket::post(std::function<void(SocketListener&)> event) {
    const std::uint64_t generation = generation_;
    QPointer<QtSocket> self(this);
    QTimer::singleShot(0, this, [self, generation, event = std::move(event)] {
        if (!self || self->generation_ != generation || !self->listener_) return;
        event(*self->listener_);
    });
}

void QtSocket::connectTo(const std::string& host, int port) {
    close();
    reported_ = false;
    // Unbuffered: a read notification costs one read of the descriptor straight into our buffer,
    // not an ioctl for the size and a read into Qt's buffer before ours.
    socket_.connectToHost(QString::fromStdString(host), static_cast<quint16>(port),
                          QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void QtSocket::send(std::string_view bytes) {
    if (socket_.state() != QAbstractSocket::ConnectedState || bytes.empty()) return;
    // Unbuffered, a failed write is told only by its result.
    if (socket_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 && !closing_) onError(socket_.error());
}

void QtSocket::close() {
    ++generation_;
    closing_ = true;
    socket_.abort();
    closing_ = false;
    releaseShadow();
}

Socket::State QtSocket::state() const {
    switch (socket_.state()) {
        case QAbstractSocket::ConnectedState: return State::Connected;
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState: return State::Connecting;
        default: return State::Closed;
    }
}

void QtSocket::onConnected() {
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    releaseShadow();
    shadowFd_ = ::dup(static_cast<int>(socket_.socketDescriptor()));
    if (listener_) listener_->onConnected();
}

void QtSocket::onReadyRead() {
    if (!listener_) return;
    // One pass reads at most kMaxReadPerPass, so a flood cannot keep the loop from its other
    // events (a signal, a timer, the window) for long; what is left wakes the next pass.
    const qint64 got = socket_.read(received_.get(), kMaxReadPerPass);
    if (got > 0) {
        listener_->onDataArrived(std::string_view(received_.get(), static_cast<std::size_t>(got)));
        return;
    }
    // An unbuffered socket says the end of the connection only through the read that finds it.
    if (got < 0 && !closing_ && socket_.state() == QAbstractSocket::UnconnectedState) onError(socket_.error());
}

void QtSocket::peerGone() {
    if (reported_) return;
    reported_ = true;
    // After a reset the kernel has closed the connection; after the peer's FIN it waits for ours.
    const bool reset = TcpState(shadowFd_) == TCP_CLOSE;
    releaseShadow();
    if (reset) {
        post([](SocketListener& l) { l.onError(kErrConnectionReset, "Connection reset by peer"); });
    } else {
        post([](SocketListener& l) { l.onClosedByPeer(); });
    }
}

void QtSocket::onError(QAbstractSocket::SocketError e) {
    if (closing_) return;
    if (e == QAbstractSocket::RemoteHostClosedError) {
        peerGone();
        return;
    }
    if (reported_) return;
    reported_ = true;
    releaseShadow();
    const int number = MapSocketError(e);
    const std::string description = socket_.errorString().toStdString();
    post([number, description](SocketListener& l) { l.onError(number, description); });
}

void QtSocket::onDisconnected() {
    if (closing_) return;
    peerGone();
}

}  // namespace platform::qt
