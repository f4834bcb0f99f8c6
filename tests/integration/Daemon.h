#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Loopback.h"

namespace loopback {

// felkbotd run as its own process in a fresh HOME, with no display variables at all.
class Daemon {
public:
    // A fresh HOME (and bot folder) in a temporary folder.
    Daemon();
    ~Daemon();

    std::string home() const { return home_.path().toStdString(); }
    std::string botDir() const { return home() + "/bot"; }
    // Writes a file of the bot folder.
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;

    // A variable the next start puts into the program's otherwise empty environment.
    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    void start(const QStringList& args, const QString& program = QString());
    // Runs in the child between fork and exec (descriptors, signal mask); async-signal-safe only.
    void setChildSetup(std::function<void()> setup) { process_.setChildProcessModifier(std::move(setup)); }
    void type(const std::string& line);  // one line on standard input
    void endInput() { process_.closeWriteChannel(); }
    bool waitForOutput(const std::string& text, int ms = kWaitMs);
    // Whether a line of the output matches the pattern (ECMAScript, ^ and $ at line ends).
    bool hasLine(const std::string& pattern) const;
    // Waits until one does: the program writes its lines once per pass of its event loop, so a
    // line may reach the pipe after what the same pass sent to the gateway.
    bool waitForLine(const std::string& pattern, int ms = kWaitMs);
    void signal(int sig);
    // Waits for the end; true when it ended by itself (not by a crash or a kill).
    bool waitForExit(int ms = kWaitMs);
    int exitCode() const { return process_.exitCode(); }
    qint64 pid() const { return process_.processId(); }

    // Variables given to the program beside PATH and HOME.
    QProcessEnvironment extraEnv;

    std::string out;  // standard output so far
    std::string err;

private:
    void collect();
    QTemporaryDir home_;
    QProcess process_;
    QProcessEnvironment env_;
};

// A scripted gateway on port 6112 of a loopback address no other test is using, so the suite
// can run several times at once: 127.x.y.z picked at random until one is free.
struct FreeGateway {
    FreeGateway();
    std::string address;
    std::unique_ptr<ScriptedGateway> gateway;
};

// What the bot of BotOptions sends to log on, and the gateway's answer: it is in "Home".
inline const std::string kLogon = std::string("\x03\x04") + "bot\r\nsecret\r\n";
void GreetAfterLogon(ScriptedGateway& g);
// The time in front of each output line, as a pattern.
inline const std::string kTime = "\\d\\d:\\d\\d:\\d\\d ";

// The default Options.ini for a bot at the scripted gateway's address, with remote commands on
// the given values changed.
std::string BotOptions(const std::string& server, const std::vector<std::pair<std::string, std::string>>& changes = {});

}  // namespace loopback
