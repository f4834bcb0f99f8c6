#include "platform/qt/QtSocket.h"

namespace platform::qt {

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
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (listener_) listener_->onConnected();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &QtSocket::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closing_ && listener_) listener_->onClosedByPeer();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &QtSocket::onError);
}

void QtSocket::connectTo(const std::string& host, int port) {
    closing_ = false;
    socket_.connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

void QtSocket::send(std::string_view bytes) {
    if (socket_.state() != QAbstractSocket::ConnectedState) return;
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void QtSocket::close() {
    closing_ = true;
    socket_.abort();
    closing_ = false;
}

Socket::State QtSocket::state() const {
    switch (socket_.state()) {
        case QAbstractSocket::ConnectedState: return State::Connected;
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState: return State::Connecting;
        default: return State::Closed;
    }
}

void QtSocket::onReadyRead() {
    QByteArray data = socket_.readAll();
    if (data.isEmpty() || !listener_) return;
    listener_->onDataArrived(std::string(data.constData(), static_cast<std::size_t>(data.size())));
}

void QtSocket::onError(QAbstractSocket::SocketError e) {
    if (closing_) return;
    // A peer's orderly close is reported through disconnected(); everything else is an error.
    if (e == QAbstractSocket::RemoteHostClosedError) return;
    if (listener_) listener_->onError(MapSocketError(e), socket_.errorString().toStdString());
}

}  // namespace platform::qt
