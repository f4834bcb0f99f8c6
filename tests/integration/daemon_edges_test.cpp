// felkbotd at the edges of a long run, as a process: standard output nobody reads, endless
// standard input, someone else's file as the day's log, signals in the first milliseconds,
// descriptors 0-2 closed, a folder others can write, and a command read just before the end.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "Daemon.h"
#include "platform/posix/ProcessStart.h"
#include "platform/qt/LineReader.h"

namespace {

using loopback::BotOptions;
using loopback::Daemon;
using loopback::kTime;
using loopback::ScriptedGateway;

const std::string kSigtermLine = "SIGTERM: saving the lists and ending.";

std::string TalkBurst(int lines) {
    std::string s;
    for (int i = 0; i < lines; ++i) s += "1005 TALK alice 0010 \"burst line " + std::to_string(i) + " of the flood\"\r\n";
    return s;
}

std::string Whisper(const std::string& text) { return "1004 WHISPER alice 0010 \"" + text + "\"\r\n"; }

long ResidentKb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string LinkOf(qint64 pid, int fd) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec).string();
}

class DaemonEdgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(free.gateway->listening());
        gateway.onReceive = loopback::GreetAfterLogon;
        bot.writeFile("database.txt", "100 alice\r\n");
    }
    void startBot(const std::vector<std::pair<std::string, std::string>>& changes = {}, QStringList args = {}) {
        bot.writeFile("Options.ini", BotOptions(free.address, changes));
        bot.start(QStringList{"--dir", QString::fromStdString(bot.botDir())} + args);
    }
    void startInChannel(const std::vector<std::pair<std::string, std::string>>& changes = {}, QStringList args = {}) {
        startBot(changes, args);
        ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out << bot.err;
        gateway.onReceive = nullptr;
    }
    // A remote command is answered: the event loop is not held.
    void expectAnswer(const std::string& text) {
        gateway.send(Whisper("say " + text));
        EXPECT_TRUE(gateway.waitForReceived(text + "\r\n")) << "no answer to the whisper\n" << bot.out << bot.err;
    }
    // SIGTERM ends the bot in order. The process ends itself (status 3) when its event loop has
    // not taken SIGTERM up within a second, so status 0 says the loop was not held.
    void expectOrderlyEndOnSigterm() {
        bot.signal(SIGTERM);
        ASSERT_TRUE(bot.waitForExit()) << bot.out << bot.err;
        EXPECT_EQ(bot.exitCode(), 0) << "status " << platform::posix::kStuckExitStatus << ": the loop was held\n"
                                     << bot.err;
    }
    std::string todaysLog() const { return bot.botDir() + "/logs/" + QDate::currentDate().toString(Qt::ISODate).toStdString() + ".log"; }

    loopback::FreeGateway free;
    ScriptedGateway& gateway = *free.gateway;
    Daemon bot;
};

// `felkbotd | less` left unread: the bot answers, ends on SIGTERM, and once its output is read
// again one line says how many lines it could not keep.
TEST_F(DaemonEdgesTest, StandardOutputNobodyReadsHoldsNothingUp) {
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    bot.setChildSetup([w = out[1]] { ::dup2(w, STDOUT_FILENO); });
    startInChannel();
    ::close(out[1]);
    gateway.send(TalkBurst(40000));  // about 2.5 MB of output: the pipe and the buffer fill
    expectAnswer("still here");

    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string read;
    const bool told = QTest::qWaitFor([&] {
        char buf[65536];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) read.append(buf, static_cast<std::size_t>(n));
        return read.find(" lines of output were lost: standard output was not read.\n") != std::string::npos;
    }, loopback::kWaitMs);
    EXPECT_TRUE(told) << read.substr(read.size() > 2000 ? read.size() - 2000 : 0);
    expectOrderlyEndOnSigterm();
    ::close(out[0]);
}

// `felkbotd < /dev/zero`: one endless line, told once and never kept; memory stays bounded and
// remote commands are answered all the while.
TEST_F(DaemonEdgesTest, EndlessStandardInputCostsBoundedMemory) {
    bot.setChildSetup([] {
        const int zero = ::open("/dev/zero", O_RDONLY);
        ::dup2(zero, STDIN_FILENO);
    });
    startInChannel();
    const long before = ResidentKb(bot.pid());
    ASSERT_GT(before, 0);
    long most = before;
    QElapsedTimer t;
    t.start();
    for (int i = 0; t.elapsed() < 10000; ++i) {
        expectAnswer("answer " + std::to_string(i));
        most = std::max(most, ResidentKb(bot.pid()));
        QTest::qWait(500);
    }
    EXPECT_LT(most - before, 50 * 1024) << "grew from " << before << " kB to " << most << " kB";
    ASSERT_TRUE(bot.waitForOutput("A console line longer than 4096 bytes was not sent.")) << bot.out;
    expectOrderlyEndOnSigterm();
    const std::string told = "A console line longer than";
    EXPECT_EQ(bot.out.find(told), bot.out.rfind(told)) << "told once";
}

// Someone who can write the logs folder plants a FIFO (the writer would wait for a reader for
// ever) or a link to another file: the day's log is not written, the bot goes on.
TEST_F(DaemonEdgesTest, TheDaysLogIsNeverSomeoneElsesFile) {
    struct Case {
        const char* name;
        const char* reason;
        std::function<void(const std::string&, const std::string&)> plant;
    };
    const Case cases[] = {
        {"Fifo", "it is not a regular file",
         [](const std::string& log, const std::string&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
        {"Link", "it is a symbolic link",
         [](const std::string& log, const std::string& elsewhere) { std::filesystem::create_symlink(elsewhere, log); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loopback::FreeGateway g;
        ASSERT_TRUE(g.gateway->listening());
        g.gateway->onReceive = loopback::GreetAfterLogon;
        Daemon d;
        d.writeFile("database.txt", "100 alice\r\n");
        d.writeFile("Options.ini", BotOptions(g.address, {{"ChatLog", "1"}}));
        d.writeFile("elsewhere", "");
        QDir(QString::fromStdString(d.botDir())).mkpath("logs");
        const std::string log = d.botDir() + "/logs/" + QDate::currentDate().toString(Qt::ISODate).toStdString() + ".log";
        c.plant(log, d.botDir() + "/elsewhere");
        d.start({"--dir", QString::fromStdString(d.botDir())});
        ASSERT_TRUE(g.gateway->waitForReceived("/join Home\r\n")) << d.out;
        g.gateway->send(Whisper("say chosen by a channel user"));
        ASSERT_TRUE(g.gateway->waitForReceived("chosen by a channel user\r\n")) << d.out;
        EXPECT_TRUE(d.waitForLine("^" + kTime + "Not writing the chat log " + log + " today: " + c.reason + "\\.$"))
            << d.out;
        d.signal(SIGTERM);
        ASSERT_TRUE(d.waitForExit()) << d.out;
        EXPECT_EQ(d.exitCode(), 0);
        EXPECT_EQ(d.readFile("elsewhere"), "");
    }
}

// A signal in the first milliseconds, even one sent before main's first instruction (held back
// by the mask the bot inherits): SIGHUP re-reads the settings and the bot goes on, SIGTERM ends
// it in order.
TEST_F(DaemonEdgesTest, ASignalJustAfterTheStartIsHandled) {
    struct Case {
        int signal;
        int afterMs;
    };
    const Case cases[] = {{SIGHUP, 0}, {SIGHUP, 2}, {SIGHUP, 5}, {SIGTERM, 0}, {SIGTERM, 2}, {SIGTERM, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signal == SIGHUP ? "SIGHUP" : "SIGTERM") + " after " + std::to_string(c.afterMs) + " ms");
        Daemon d;
        d.writeFile("Options.ini", BotOptions("127.0.0.1", {{"AutoConnect", "0"}}));
        d.setChildSetup([] {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, SIGHUP);
            sigaddset(&held, SIGTERM);
            ::sigprocmask(SIG_BLOCK, &held, nullptr);
        });
        d.start({"--dir", QString::fromStdString(d.botDir())});
        std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));  // the stimulus, not a wait for the bot
        d.signal(c.signal);
        if (c.signal == SIGHUP) {
            EXPECT_TRUE(d.waitForOutput("SIGHUP: settings and command levels re-read.")) << d.out << d.err;
            d.signal(SIGTERM);
        }
        ASSERT_TRUE(d.waitForExit()) << d.out << d.err;
        EXPECT_EQ(d.exitCode(), 0);
        EXPECT_NE(d.out.find(kSigtermLine), std::string::npos) << d.out;
    }
}

// Started with descriptors 0-2 closed: they are /dev/null, so nothing of ours lands on them;
// the bot answers after a burst at once and ends in order (its chat log shows it).
TEST_F(DaemonEdgesTest, ClosedStandardDescriptorsAreDevNull) {
    bot.setChildSetup([] {
        for (int fd = 0; fd <= 2; ++fd) ::close(fd);
    });
    startInChannel({{"ChatLog", "1"}});
    for (int fd = 0; fd <= 2; ++fd) EXPECT_EQ(LinkOf(bot.pid(), fd), "/dev/null") << fd;
    gateway.send(TalkBurst(20000));
    expectAnswer("after the burst");
    expectOrderlyEndOnSigterm();
    const std::string log = bot.readFile(todaysLog().substr(bot.botDir().size() + 1));
    EXPECT_NE(log.find(kSigtermLine), std::string::npos) << log.substr(log.size() > 500 ? log.size() - 500 : 0);
}

TEST_F(DaemonEdgesTest, AFolderOthersCanWriteIsWarnedAbout) {
    ASSERT_EQ(::chmod(bot.botDir().c_str(), 0777), 0);
    startBot({{"AutoConnect", "0"}});
    EXPECT_TRUE(bot.waitForLine("^" + kTime + "Warning: the program directory can be written by others \\(mode 0777\\)\\. "
                                "Whoever can change Options.ini can point Server elsewhere and receive the password "
                                "at the next logon\\.$"))
        << bot.out;
    expectOrderlyEndOnSigterm();
}

TEST_F(DaemonEdgesTest, ANewlineInTheFolderIsShownEscaped) {
    const std::string dir = bot.home() + "/two\nlines";
    bot.writeFile("Options.ini", BotOptions(free.address, {{"AutoConnect", "0"}}));
    bot.start({"--dir", QString::fromStdString(dir)});
    EXPECT_TRUE(bot.waitForLine("^" + kTime + "Program directory: " + bot.home() + "/two\\\\nlines$")) << bot.out;
    expectOrderlyEndOnSigterm();
}

// A remote command read a few milliseconds before SIGTERM, while the framer still holds its
// line for a continuation: it is carried out before the lists are saved.
TEST_F(DaemonEdgesTest, ACommandReadJustBeforeSigtermIsCarriedOut) {
    startInChannel({}, {"--debug-view"});
    gateway.send(Whisper("adduser carol 50"));
    ASSERT_TRUE(bot.waitForOutput("1004 WHISPER alice 0010 \"adduser carol 50\"")) << "read, as Debug View shows";
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    expectOrderlyEndOnSigterm();
    EXPECT_NE(bot.readFile("database.txt").find("carol"), std::string::npos) << bot.readFile("database.txt");
}

// `felkbotd &` from an interactive shell: its terminal's foreground is the shell's group. A line
// typed there is the shell's: the bot neither reads it nor is stopped by SIGTTIN, and it still
// ends in order on SIGTERM.
TEST_F(DaemonEdgesTest, InTheBackgroundOfItsTerminalItReadsNothingAndIsNeverStopped) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    bot.writeFile("Options.ini", BotOptions(free.address, {{"AutoConnect", "0"}}));
    const std::string out = bot.botDir() + "/out.txt";
    int pids[2];
    ASSERT_EQ(::pipe2(pids, O_CLOEXEC), 0);
    const std::string dir = bot.botDir();
    // The "shell": leads a session on the terminal, keeps the foreground, runs the bot in a
    // group of its own and waits for it.
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::setsid();
        const int tty = ::open(terminal.c_str(), O_RDWR);  // becomes the controlling terminal
        const pid_t child = ::fork();
        if (child == 0) {
            ::setpgid(0, 0);
            ::dup2(tty, STDIN_FILENO);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, STDOUT_FILENO);
            ::execl(FELKBOTD, FELKBOTD, "--dir", dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(child, child);
        [[maybe_unused]] auto w = ::write(pids[1], &child, sizeof child);
        int status = 0;
        while (::waitpid(child, &status, WUNTRACED) == child) {
            if (WIFSTOPPED(status)) ::_exit(100);  // stopped by the terminal
            if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
            if (WIFSIGNALED(status)) ::_exit(101);
        }
        ::_exit(102);
    }
    ::close(pids[1]);
    pid_t child = 0;
    ASSERT_EQ(::read(pids[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ::close(pids[0]);
    auto output = [&] {
        std::ifstream f(out);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return output().find("Program directory:") != std::string::npos; }, loopback::kWaitMs));
    const std::string typed = "/listsafe\n";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    QTest::qWait(3 * platform::qt::LineReader::kRetryMs);  // the bot would have read it by now

    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(shell, &status, WNOHANG) == shell; }, loopback::kWaitMs));
    ::close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "100: stopped by the terminal\n" << output();
    EXPECT_EQ(output().find("Safelist"), std::string::npos) << "read a line typed for the shell\n" << output();
    EXPECT_NE(output().find(kSigtermLine), std::string::npos) << output();
}

}  // namespace
