#pragma once
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChannelState.h"
#include "net/Connection.h"
#include "net/SendQueue.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtResolver.h"
#include "platform/qt/QtSocket.h"
#include "support/RecordingView.h"
#include "support/ShownConnection.h"
#include "output/Output.h"

namespace loopback {

// How long a wait for a condition may take before the test fails; a passing test waits only
// as long as the condition takes. Generous, so that a busy machine does not fail the suite.
inline constexpr int kWaitMs = 30000;

// A 127.x.y.z address of this run's own, where address:port was free a moment ago. Several
// runs of the suite at once each get their own, so the fixed ports never clash.
QString FreeAddress(quint16 port);

// A chat gateway written for the tests: accepts one client at a time on address:port,
// records what it receives and sends, closes or resets on request.
class ScriptedGateway : public QObject {
public:
    // On a free address of this run's own (see FreeAddress), retrying on a clash.
    explicit ScriptedGateway(quint16 port = 6112);
    ScriptedGateway(const QString& address, quint16 port);
    bool listening() const { return server_.isListening(); }
    QString address() const { return address_; }
    std::string host() const { return address_.toStdString(); }
    // Bytes the kernel has taken from the gateway so far.
    qint64 written() const { return written_; }
    void stopListening() { server_.close(); }
    bool waitForClient(int ms = kWaitMs);
    // Waits until everything received so far contains the text.
    bool waitForReceived(const std::string& text, int ms = kWaitMs);
    void send(const std::string& bytes);
    void closeClient();  // orderly: FIN
    void resetClient();  // RST (linger 0)
    int clients() const { return clients_; }
    std::string received;
    // Runs for every chunk received (the script of the gateway).
    std::function<void(ScriptedGateway&)> onReceive;

private:
    void accept();

    QTcpServer server_;
    QString address_;
    QTcpSocket* client_ = nullptr;
    int clients_ = 0;
    qint64 written_ = 0;
};

// A Debian dante-server instance on a free address of its own, port 1080, that relays to
// loopback or refuses all.
class Dante {
public:
    explicit Dante(bool refuse);
    ~Dante();
    bool running() const { return running_; }
    std::string why() const { return why_; }
    std::string host() const { return address_.toStdString(); }

private:
    bool start(bool refuse);
    void stop();

    QTemporaryDir dir_;
    QProcess process_;
    QString address_;
    bool running_ = false;
    std::string why_;
};

// The program's connection pieces with the real Qt socket, timers and resolver.
struct Client {
    Client();
    std::string redText() const;
    bool waitForLog(const std::string& text, int ms = kWaitMs);

    settings::Options options;
    settings::Switches boxes;
    chat::ChannelState channel;
    platform::qt::QtClock clock;
    platform::qt::QtSocket socket;
    platform::qt::QtResolver resolver;
    fake::RecordingView view;
    output::Output out{view, channel.botName()};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    std::vector<std::string> lines;
    fake::ShownConnection shown{view, [this] { channel.ConnectionEnded(); }};
    net::Connection conn{options, channel, shown, boxes, socket, clock, out, view, queue, resolver,
                         [this](const std::string& l) { lines.push_back(l); }, [this] { view.listClear(); }};
};

}  // namespace loopback
