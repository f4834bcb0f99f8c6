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

#include "core/SessionState.h"
#include "net/Connection.h"
#include "net/SendQueue.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtResolver.h"
#include "platform/qt/QtSocket.h"
#include "support/RecordingView.h"
#include "ui/Output.h"

namespace loopback {

inline constexpr int kWaitMs = 8000;

// A chat gateway written for the tests: accepts one client at a time on address:port,
// records what it receives and sends, closes or resets on request.
class ScriptedGateway : public QObject {
public:
    ScriptedGateway(const QString& address, quint16 port);
    bool listening() const { return server_.isListening(); }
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
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    int clients_ = 0;
};

// A Debian dante-server instance on address:1080 that relays to loopback, or refuses all.
class Dante {
public:
    Dante(const QString& address, bool refuse);
    ~Dante();
    bool running() const { return running_; }
    std::string why() const { return why_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    bool running_ = false;
    std::string why_;
};

// The program's connection pieces with the real Qt socket, timers and resolver.
struct Client {
    Client();
    std::string redText() const;
    bool waitForLog(const std::string& text, int ms = kWaitMs);

    core::SessionState state;
    platform::qt::QtClock clock;
    platform::qt::QtSocket socket;
    platform::qt::QtResolver resolver;
    fake::RecordingView view;
    ui::Output out{view, state.BotName};
    net::SendQueue queue{state, socket, clock, clock, out};
    std::vector<std::string> lines;
    net::Connection conn{state, socket, clock, out, view, queue, resolver,
                         [this](const std::string& l) { lines.push_back(l); }, [this] { view.listClear(); }};
};

}  // namespace loopback
