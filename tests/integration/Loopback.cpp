/*
 * Plays the far ends of the test connections: a TCP server scripted by a callback, a danted child
 * process run on a generated configuration, and a client set up with test credentials. The gateway
 * does its work in Qt signal handlers, so its counters and received bytes move on only while the
 * event loop runs, which the waits do through QTest::qWaitFor. Addresses are drawn at random and
 * tried by binding. The gateway keeps the socket it bound, while dante is handed an address that
 * was released again and may therefore need several tries.
 */
#include "Loopback.h"

#include <QFile>
#include <QTextStream>

#include <random>

#include <sys/socket.h>

namespace loopback {

namespace {

// 127.x.y.z away from 127.0.0.x, where a real chat server or a fixed test address may be.
QString RandomLoopbackAddress() {
    static std::mt19937 rng{std::random_device{}()};
    // Parts run from 1 to 254, so the second one is never 0 and 127.0.0.x cannot come out.
    std::uniform_int_distribution<int> part(1, 254);
    return QString("127.%1.%2.%3").arg(part(rng)).arg(part(rng)).arg(part(rng));
}

constexpr int kTries = 20;

}  // namespace

QString FreeAddress(quint16 port) {
    for (int i = 0; i < kTries; ++i) {
        const QString address = RandomLoopbackAddress();
        QTcpServer probe;
        // The probe closes on return, so the port is free for the caller, and for any other
        // process until the caller binds it.
        if (probe.listen(QHostAddress(address), port)) return address;
    }
    return {};
}

ScriptedGateway::ScriptedGateway(quint16 port) {
    // Stops at the first address that binds and keeps that socket, leaving no gap for a clash.
    // After kTries failures listening() is false, which the caller has to check.
    for (int i = 0; i < kTries && !server_.isListening(); ++i) {
        address_ = RandomLoopbackAddress();
        server_.listen(QHostAddress(address_), port);
    }
    accept();
}

ScriptedGateway::ScriptedGateway(const QString& address, quint16 port) : address_(address) {
    server_.listen(QHostAddress(address), port);
    accept();
}

void ScriptedGateway::accept() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            // A new client replaces the current one, but `received` is not cleared: after two
            // logons it holds both, one behind the other.
            if (client_) client_->deleteLater();
            client_ = s;
            ++clients_;
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] {
                QByteArray d = s->readAll();
                received.append(d.constData(), static_cast<std::size_t>(d.size()));
                // Bytes of a replaced client are still recorded but no longer run the script. The
                // script looks at all of `received`, so a logon that comes in pieces is matched
                // once its last piece is in.
                if (onReceive && s == client_) onReceive(*this);
            });
            QObject::connect(s, &QTcpSocket::bytesWritten, this, [this](qint64 n) { written_ += n; });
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
    // Lets data still waiting to be written go out before the FIN, so a line sent just before the
    // close arrives.
    client_->disconnectFromHost();
    client_ = nullptr;
}

void ScriptedGateway::resetClient() {
    if (!client_) return;
    // Linger on with zero seconds makes the close send RST instead of FIN; it must be set before
    // abort() closes the descriptor.
    linger l{1, 0};
    ::setsockopt(static_cast<int>(client_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    client_->abort();
    client_ = nullptr;
}

Dante::Dante(bool refuse) {
    if (!QFile::exists("/usr/sbin/danted")) {
        why_ = "danted is not installed (Debian package dante-server)";
        return;
    }
    // Another run may take the address between our check and dante's bind: dante then exits,
    // and the next address is tried.
    for (int i = 0; i < kTries && !running_; ++i) running_ = start(refuse);
}

bool Dante::start(bool refuse) {
    address_ = FreeAddress(1080);
    if (address_.isEmpty()) {
        why_ = "no free loopback address for dante";
        return false;
    }
    const QString conf = dir_.filePath("danted.conf");
    QFile f(conf);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream t(&f);
    t << "logoutput: " << dir_.filePath("danted.log") << "\n"
      << "internal: " << address_ << " port = 1080\n"
      << "external: 127.0.0.1\n"
      << "clientmethod: none\nsocksmethod: none\n"
      << "user.privileged: root\nuser.unprivileged: nobody\nuser.libwrap: nobody\n"
      // One keyword per line: dante's parser takes "command: connect protocol: tcp" on one
      // line for a syntax error.
      << "client pass {\n from: 127.0.0.0/8 to: " << address_ << "/32\n log: error connect disconnect\n}\n"
      << "client block {\n from: 0.0.0.0/0 to: 0.0.0.0/0\n log: error connect\n}\n";
    // The client rule above still accepts the connection, so without this pass rule the request
    // reaches the socks block below and is refused in a SOCKS reply, not by a dropped connection.
    if (!refuse)
        t << "socks pass {\n from: 127.0.0.0/8 to: 127.0.0.0/8\n command: connect\n protocol: tcp\n"
             " proxyprotocol: socks_v4 socks_v5\n log: error connect disconnect\n}\n";
    t << "socks block {\n from: 0.0.0.0/0 to: 0.0.0.0/0\n log: error connect\n}\n";
    f.close();

    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start("/usr/sbin/danted", {"-f", conf, "-p", dir_.filePath("danted.pid")});
    if (!process_.waitForStarted(kWaitMs)) {
        why_ = "danted did not start";
        return false;
    }
    // Ready once it accepts connections, and it is ours only while it still runs.
    const bool ready = QTest::qWaitFor(
        [&] {
            // Ends the wait early when dante has exited, for example on a lost address; the state
            // check after the wait tells that from being ready.
            if (process_.state() != QProcess::Running) return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress(address_), 1080);
            return probe.waitForConnected(200);
        },
        kWaitMs);
    if (ready && process_.state() == QProcess::Running) return true;
    why_ = "danted did not listen: " + process_.readAll().toStdString();
    // The process must have ended before the next try can start it again.
    stop();
    return false;
}

void Dante::stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
}

Dante::~Dante() { stop(); }

Client::Client() {
    options.account = "bot";
    options.password = "secret";
    channel.SetBotName("bot");
    queue.RejoinedAt(clock.tickMs() - 5000);
}

std::string Client::redText() const { return view.logTextIn(ui::colour::kRed); }

bool Client::waitForLog(const std::string& text, int ms) {
    return QTest::qWaitFor([&] { return view.logText().find(text) != std::string::npos; }, ms);
}

}  // namespace loopback
