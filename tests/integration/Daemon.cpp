/*
 * Runs the daemon as a child process with its own home directory, so tests can type lines to it,
 * signal it and wait for what it prints. Output reaches out and err through collect, called when
 * Qt reports data, so the waits keep the event loop turning and search everything gathered so far.
 * Files the child reads at startup must be written before start. The free functions supply the
 * scripted server's logon answer and the settings text.
 */
#include "Daemon.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <regex>

namespace loopback {

Daemon::Daemon() {
    QDir(home_.path()).mkpath("bot");
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { collect(); });
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { collect(); });
}

Daemon::~Daemon() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(3000);
}

void Daemon::writeFile(const std::string& name, const std::string& bytes) const {
    QFile f(QString::fromStdString(botDir() + "/" + name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Daemon::readFile(const std::string& name) const {
    QFile f(QString::fromStdString(botDir() + "/" + name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

void Daemon::start(const QStringList& args, const QString& program) {
    QProcessEnvironment env = env_;  // nothing inherited: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", home_.path());
    // Inserted last, so a test can replace even PATH or HOME.
    env.insert(extraEnv);
    process_.setProcessEnvironment(env);
    process_.start(program.isEmpty() ? QString(FELKBOTD) : program, args);
    process_.waitForStarted(kWaitMs);
}

void Daemon::type(const std::string& line) {
    const std::string l = line + "\n";
    process_.write(l.data(), static_cast<qint64>(l.size()));
}

// Text printed before the call counts too, so a repeated message needs something that sets its
// second appearance apart.
bool Daemon::waitForOutput(const std::string& text, int ms) {
    return QTest::qWaitFor([&] { return out.find(text) != std::string::npos; }, ms);
}

bool Daemon::hasLine(const std::string& pattern) const {
    return std::regex_search(out, std::regex(pattern, std::regex::multiline));
}

bool Daemon::waitForLine(const std::string& pattern, int ms) {
    return QTest::qWaitFor([&] { return hasLine(pattern); }, ms);
}

void Daemon::signal(int sig) { ::kill(static_cast<pid_t>(process_.processId()), sig); }

bool Daemon::waitForExit(int ms) {
    const bool ended = QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, ms);
    // Picks up what was still in the pipes when the child ended.
    collect();
    // A timeout or a death by signal gives false; a nonzero exit code still counts as a normal
    // exit.
    return ended && process_.exitStatus() == QProcess::NormalExit;
}

void Daemon::collect() {
    out += process_.readAllStandardOutput().toStdString();
    err += process_.readAllStandardError().toStdString();
}

void GreetAfterLogon(ScriptedGateway& g) {
    // Compares everything received so far, so a partial logon gets no answer.
    if (g.received == kLogon)
        g.send("Username: Password: 2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n1001 USER bot 0010 [CHAT]\r\n");
}

FreeGateway::FreeGateway() : gateway(std::make_unique<ScriptedGateway>()) { address = gateway->host(); }

std::string BotOptions(const std::string& server, const std::vector<std::pair<std::string, std::string>>& changes) {
    QFile f(FELK_SOURCE_DIR "/resources/Options.ini");
    f.open(QIODevice::ReadOnly);
    std::string ini = f.readAll().toStdString();
    std::vector<std::pair<std::string, std::string>> all = {
        {"Server", server}, {"Password", "secret"}, {"Botname", "bot"}, {"Homechannel", "Home"},
        {"Commands", "0"}, {"AutoReConnect", "0"}};
    // Changes follow the defaults and so win: with {"Commands", "1"} the line first becomes
    // Commands=0, then Commands=1. A key the file lacks is not added.
    all.insert(all.end(), changes.begin(), changes.end());
    // [Options] comes first: only its key is changed, not a command level of the same name.
    for (const auto& [key, value] : all)
        ini = std::regex_replace(ini, std::regex("^" + key + "=[^\r]*", std::regex::multiline), key + "=" + value,
                                 std::regex_constants::format_first_only);
    return ini;
}

}  // namespace loopback
