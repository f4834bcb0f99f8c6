#include "Loopback.h"

#include <QFile>
#include <QTextStream>

#include <sys/socket.h>

namespace loopback {

ScriptedGateway::ScriptedGateway(const QString& address, quint16 port) {
    server_.listen(QHostAddress(address), port);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            if (client_) client_->deleteLater();
            client_ = s;
            ++clients_;
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                QByteArray d = s->readAll();
                received.append(d.constData(), static_cast<std::size_t>(d.size()));
                if (onReceive && s == client_) onReceive(*this);
            });
        }
    });
}

bool ScriptedGateway::waitForClient(int ms) {
    return QTest::qWaitFor([this] { return client_ != nullptr; }, ms);
}

bool ScriptedGateway::waitForReceived(const std::string& text, int ms) {
    return QTest::qWaitFor([&] { return received.find(text) != std::string::npos; }, ms);
}

void ScriptedGateway::send(const std::string& bytes) {
    if (!client_) return;
    client_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    client_->flush();
}

void ScriptedGateway::closeClient() {
    if (!client_) return;
    client_->disconnectFromHost();
    client_ = nullptr;
}

void ScriptedGateway::resetClient() {
    if (!client_) return;
    linger l{1, 0};
    ::setsockopt(static_cast<int>(client_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    client_->abort();
    client_ = nullptr;
}

Dante::Dante(const QString& address, bool refuse) {
    const QString danted = "/usr/sbin/danted";
    if (!QFile::exists(danted)) {
        why_ = "danted is not installed (Debian package dante-server)";
        return;
    }
    const QString conf = dir_.filePath("danted.conf");
    QFile f(conf);
    f.open(QIODevice::WriteOnly);
    QTextStream t(&f);
    t << "logoutput: " << dir_.filePath("danted.log") << "\n"
      << "internal: " << address << " port = 1080\n"
      << "external: 127.0.0.1\n"
      << "clientmethod: none\nsocksmethod: none\n"
      << "user.privileged: root\nuser.unprivileged: nobody\nuser.libwrap: nobody\n"
      // One keyword per line: dante's parser takes "command: connect protocol: tcp" on one
      // line for a syntax error.
      << "client pass {\n from: 127.0.0.0/8 to: " << address << "/32\n log: error connect disconnect\n}\n"
      << "client block {\n from: 0.0.0.0/0 to: 0.0.0.0/0\n log: error connect\n}\n";
    if (!refuse)
        t << "socks pass {\n from: 127.0.0.0/8 to: 127.0.0.0/8\n command: connect\n protocol: tcp\n"
             " proxyprotocol: socks_v4 socks_v5\n log: error connect disconnect\n}\n";
    t << "socks block {\n from: 0.0.0.0/0 to: 0.0.0.0/0\n log: error connect\n}\n";
    f.close();

    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(danted, {"-f", conf, "-p", dir_.filePath("danted.pid")});
    if (!process_.waitForStarted(5000)) {
        why_ = "danted did not start";
        return;
    }
    // Ready once it accepts connections.
    running_ = QTest::qWaitFor(
        [&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress(address), 1080);
            return probe.waitForConnected(200);
        },
        5000);
    if (!running_) why_ = "danted did not listen: " + process_.readAll().toStdString();
}

Dante::~Dante() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
}

Client::Client() {
    options.account = "bot";
    options.password = "secret";
    channel.SetBotName("bot");
    queue.RejoinedAt(clock.tickMs() - 5000);
}

std::string Client::redText() const {
    std::string s;
    for (const auto& p : view.log)
        if (p.colour == ui::colour::red) s += p.text;
    return s;
}

bool Client::waitForLog(const std::string& text, int ms) {
    return QTest::qWaitFor([&] { return view.logText().find(text) != std::string::npos; }, ms);
}

}  // namespace loopback
