// The control socket of felkbotd as a process, through felkbotctl and through raw clients.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <csignal>
#include <regex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "Daemon.h"
#include "launch/ControlSocket.h"
#include "support/StaleSocket.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RemoteBot.h"
#include "ui/qt/dialogs/FontsDialog.h"
#include "ui/qt/dialogs/OptionsDialog.h"

namespace {

using loopback::BotOptions;
using loopback::Daemon;
using loopback::ScriptedGateway;

// The literal is split after \x04 because a hex escape takes every hex digit that follows, and the
// b of "bot" is one.
const std::string kLogon = std::string("\x03\x04") + "bot\r\nsecret\r\n";
const std::string kTime = "\\d\\d:\\d\\d:\\d\\d ";

// Puts alice in the channel beside the bot, so the tests count two users there.
void GreetWithAlice(ScriptedGateway& g) {
    if (g.received == kLogon)
        g.send("Username: Password: 2010 NAME bot\r\n1007 CHANNEL \"Home\"\r\n1001 USER bot 0010 [CHAT]\r\n"
               "1001 USER alice 0010 [CHAT]\r\n");
}

// The code stays -1 when the program did not finish in time or crashed, so it cannot be taken for
// a normal exit code.
struct CtlRun {
    int code = -1;
    std::string out, err;
};

// Uses lstat, so a symbolic link in the socket's place would show as a link and not as its target.
// A path that cannot be examined gives 0, which the tests read as gone.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// felkbotd logged on in a channel at the scripted gateway, with a runtime folder of its own.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(free.gateway->listening());
        ASSERT_TRUE(runtime.isValid());
        ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
        // The script and the bot's files must be in place before startBot, as the logon arrives
        // soon after the start.
        gateway.onReceive = GreetWithAlice;
        // ctlEnv() copies extraEnv, so felkbotd and felkbotctl see the same runtime folder and
        // work out the same default socket path.
        bot.extraEnv.insert("XDG_RUNTIME_DIR", runtime.path());
        // The `say` whispers in the tests come from alice, so she is in the bot's database from
        // the start.
        bot.writeFile("database.txt", "100 alice\r\n");
    }
    // keys: Options.ini keys given other values, as "Key=value".
    void startBot(QStringList args = {}, const std::vector<std::string>& keys = {}) {
        std::string ini = BotOptions(free.address);
        // For "User2=carol" the pattern is ^User2=[^\r]*, which swaps the whole value and leaves
        // the CRLF in place. A key that the default file lacks changes nothing, and a $ in the
        // value would be read as a replacement code.
        for (const std::string& k : keys)
            ini = std::regex_replace(ini, std::regex("^" + k.substr(0, k.find('=')) + "=[^\r]*", std::regex::multiline), k);
        bot.writeFile("Options.ini", ini);
        bot.start(QStringList{"--dir", QString::fromStdString(bot.botDir())} + args);
        // Both waits are needed: the join can reach the gateway before the bot's own line about it
        // reaches the pipe.
        ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out << bot.err;
        ASSERT_TRUE(bot.waitForOutput("Joining channel: Home")) << bot.out;
    }
    // Asks the program's own rule for the path. The folder is made canonical first, so a temporary
    // folder reached through a link still gives one name. It covers the XDG_RUNTIME_DIR case only;
    // the TMPDIR test builds its path itself.
    std::string socketPath() const {
        launch::SocketFacts facts;
        facts.canonicalDir = QFileInfo(QString::fromStdString(bot.botDir())).canonicalFilePath().toStdString();
        facts.xdgRuntimeDir = runtime.path().toStdString();
        return launch::ChooseSocketPlace(facts).path;
    }
    QProcessEnvironment ctlEnv() const {
        // Starts from an empty environment, so variables of the machine running the tests cannot
        // lead felkbotctl elsewhere.
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", QString::fromStdString(bot.home()));
        env.insert(bot.extraEnv);
        return env;
    }
    // felkbotctl --dir BOT ARGS... to its end.
    CtlRun ctl(QStringList args, const QString& program = FELKBOTCTL, bool withDir = true) {
        QProcess p;
        p.setProcessEnvironment(ctlEnv());
        // Left out when the caller names a socket with --socket or runs another program, whose own
        // arguments must come first.
        if (withDir) args = QStringList{"--dir", QString::fromStdString(bot.botDir())} + args;
        p.start(program, args);
        CtlRun r;
        // On a timeout the result keeps code -1 and empty output; the process is killed when p is
        // destroyed.
        if (!p.waitForFinished(loopback::kWaitMs)) return r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput().toStdString();
        r.err = p.readAllStandardError().toStdString();
        return r;
    }

    // `gateway` refers into `free`, which must therefore be declared first. The bot comes last and
    // so is destroyed first, while its gateway and runtime folder still exist.
    loopback::FreeGateway free;
    ScriptedGateway& gateway = *free.gateway;
    QTemporaryDir runtime;
    Daemon bot;
};

// With multiline, ^ and $ match at the ends of every line, and a pattern with \n in it can check
// several lines in sequence.
bool HasLine(const std::string& text, const std::string& pattern) {
    return std::regex_search(text, std::regex(pattern, std::regex::multiline));
}

TEST_F(ControlTest, StatusSendAndTailOfALoggedOnBotWithTwoClientsAtOnce) {
    startBot();
    ASSERT_TRUE(bot.waitForLine("^" + kTime + "Control socket: " + socketPath() + "$")) << bot.out;
    // The mask drops the file type and keeps the permission and special bits: 040700 & 07777 is
    // 0700.
    EXPECT_EQ(ModeOf(runtime.path().toStdString() + "/felkbot") & 07777, 040700u & 07777);
    EXPECT_TRUE(S_ISSOCK(ModeOf(socketPath())));
    EXPECT_EQ(ModeOf(socketPath()) & 0777, 0600u);

    // The channel list fills as the server's user lines are handled.
    CtlRun status;
    // The answer is stored from inside the wait, so the checks below look at the same run that
    // first showed two users.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasLine((status = ctl({"status"})).out, "^users: 2$"); }, loopback::kWaitMs))
        << status.out;
    EXPECT_EQ(status.code, 0) << status.err;
    // A status request does not count its own connection, hence no clients here and one once the
    // follower is attached.
    EXPECT_TRUE(HasLine(status.out, "^bot: bot\nphase: logged on\nchannel: Home\nusers: 2\nclients: 0\nuptime: \\d+\n$"))
        << status.out;

    QProcess follower;
    follower.setProcessEnvironment(ctlEnv());
    follower.start(FELKBOTCTL, {"--dir", QString::fromStdString(bot.botDir()), "tail", "-n", "1", "-f"});
    std::string followed;
    // Each read empties the pipe, so the output is gathered in `followed`. A pattern can therefore
    // also match something that came during an earlier wait.
    auto followerHas = [&](const std::string& pattern) {
        return QTest::qWaitFor([&] {
            followed += follower.readAllStandardOutput().toStdString();
            return HasLine(followed, pattern);
        }, loopback::kWaitMs);
    };
    ASSERT_TRUE(followerHas("^" + kTime)) << "the newest line first\n" << followed;
    status = ctl({"status"});
    EXPECT_TRUE(HasLine(status.out, "^clients: 1$")) << "the follower beside this one\n" << status.out;

    CtlRun sent = ctl({"send", "/addsafe", "bob"});
    EXPECT_EQ(sent.code, 0) << sent.err;
    EXPECT_TRUE(bot.waitForOutput("Added: bob to safelist.")) << "a console command\n" << bot.out;
    // The separate arguments are joined with a space: "hello" and "all" arrive as one chat line.
    sent = ctl({"send", "hello", "all"});
    EXPECT_EQ(sent.code, 0) << sent.err;
    EXPECT_TRUE(gateway.waitForReceived("hello all\r\n")) << "chat reaches the wire\n" << bot.out;

    gateway.send("1005 TALK alice 0010 \"new talk\"\r\n1004 WHISPER alice 0010 \"say hi there\"\r\n");
    ASSERT_TRUE(gateway.waitForReceived("hi there\r\n")) << bot.out;
    EXPECT_TRUE(followerHas("^" + kTime + "<alice> new talk$")) << followed;
    EXPECT_TRUE(followerHas("^" + kTime + "\\[whisper\\] <From: alice> say hi there$")) << followed;
    // The bot's own line has to be out before tail runs, or the last three lines would not yet be
    // talk, whisper and reply.
    ASSERT_TRUE(bot.waitForLine("^" + kTime + "<bot> hi there$")) << bot.out;

    const CtlRun tail = ctl({"tail", "-n", "3"});
    EXPECT_EQ(tail.code, 0) << tail.err;
    EXPECT_TRUE(HasLine(tail.out, "^" + kTime + "<alice> new talk\n" + kTime +
                                      "\\[whisper\\] <From: alice> say hi there\n" + kTime + "<bot> hi there\n$"))
        << "exactly as felkbotd writes them\n" << tail.out;

    const CtlRun stop = ctl({"stop"});
    EXPECT_EQ(stop.code, 0) << stop.err;
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);
    EXPECT_NE(bot.readFile("safelist.txt").find("bob"), std::string::npos) << "the lists are saved as on SIGTERM";
    // The follower is not told to stop; it has to end by itself when the bot closes the
    // connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return follower.state() == QProcess::NotRunning; }, loopback::kWaitMs));
    EXPECT_EQ(ModeOf(socketPath()), 0u) << "the socket is gone with the bot";

    // With the socket gone the failure is an exit code of 1 and one message on standard error
    // naming the bot folder.
    const CtlRun none = ctl({"status"});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "felkbotctl: no bot is running for " + bot.botDir() + "\n");
}

TEST_F(ControlTest, AStaleSocketIsReplacedAndTheTemporaryFolderServesWithoutARuntimeFolder) {
    // The bot has not run yet, so the folder for its socket is made by hand, open to its owner
    // alone.
    QDir().mkpath(runtime.path() + "/felkbot");
    ::chmod((runtime.path() + "/felkbot").toLocal8Bit().constData(), 0700);
    // Leaves a socket file at the very path the bot will choose; the bot must replace it rather
    // than take it for a running bot.
    fake::LeaveStaleSocket(socketPath());
    startBot();
    ASSERT_TRUE(bot.waitForOutput("Control socket: " + socketPath())) << bot.out;
    EXPECT_EQ(ctl({"status"}).code, 0);
    bot.signal(SIGTERM);
    ASSERT_TRUE(bot.waitForExit());

    QTemporaryDir temp;
    // Changed in extraEnv, which felkbotctl gets as well, so it too has to find the bot through
    // the temporary folder.
    bot.extraEnv.remove("XDG_RUNTIME_DIR");
    bot.extraEnv.insert("TMPDIR", temp.path());
    // Started directly because startBot waits for a join in everything the gateway ever received,
    // and the first run's join would satisfy it at once.
    bot.start({"--dir", QString::fromStdString(bot.botDir())});
    const std::string folder = temp.path().toStdString() + "/felkbot-" + std::to_string(::geteuid());
    ASSERT_TRUE(bot.waitForOutput("Control socket: " + folder + "/")) << bot.out;
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
    const CtlRun status = ctl({"status"});
    EXPECT_EQ(status.code, 0) << status.err;
    // Only the first field is checked. The gateway greets only while `received` is exactly one
    // logon, so this second run is not greeted.
    EXPECT_TRUE(HasLine(status.out, "^bot: ")) << status.out;
}

// One raw client: what it reads until the bot closes the connection.
std::string ReadUntilClosed(QLocalSocket& s) {
    std::string got;
    // Reads before it looks at the state, and once more after the wait, so that bytes arriving
    // together with the close are not lost.
    const bool closed = QTest::qWaitFor([&] {
        got += s.readAll().toStdString();
        return s.state() == QLocalSocket::UnconnectedState;
    }, loopback::kWaitMs);
    EXPECT_TRUE(closed) << "the bot closes the connection";
    return got + s.readAll().toStdString();
}

TEST_F(ControlTest, BadInputGetsOneErrorAndACloseWhileTheBotGoesOn) {
    startBot({"--socket", runtime.path() + "/bot.sock"});
    const QString path = runtime.path() + "/bot.sock";
    struct Bad {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    // The oversize case has no line end: 70000 bytes exceed the limit of 65536, so the error must
    // come while the line is still unfinished.
    for (const Bad& b : {Bad{"invalid JSON", "{\"kind\": status}\n", "\"error\":\"invalid JSON"},
                         Bad{"oversize line", QByteArray(70000, 'x'), "longer than 65536 bytes"},
                         Bad{"unknown kind", "{\"kind\":\"shell\"}\n", "unknown kind"}}) {
        QLocalSocket s;
        s.connectToServer(path);
        ASSERT_TRUE(s.waitForConnected(loopback::kWaitMs)) << b.name;
        s.write(b.bytes);
        const std::string got = ReadUntilClosed(s);
        EXPECT_NE(got.find("{\"kind\":\"hello\",\"protocol\":1"), std::string::npos) << b.name << "\n" << got;
        EXPECT_NE(got.find(b.error), std::string::npos) << b.name << "\n" << got;
        // Messages end with a line feed, so two of them mean the greeting and a single error, with
        // nothing sent after it.
        EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 2) << "the hello and one error\n" << got;
    }
    {
        QLocalSocket s;  // closes in the middle of a request
        s.connectToServer(path);
        ASSERT_TRUE(s.waitForConnected(loopback::kWaitMs));
        // Half a request with no line end; the flush hands it to the kernel before abort() drops
        // the connection.
        s.write("{\"kind\":\"sta");
        s.flush();
        s.abort();
    }
    // A fresh client still gets a full answer, and the bot is still logged on after all four bad
    // connections.
    const CtlRun status = ctl({"--socket", path, "status"}, FELKBOTCTL, false);
    EXPECT_EQ(status.code, 0) << status.err;
    EXPECT_TRUE(HasLine(status.out, "^phase: logged on$")) << status.out;
}

TEST_F(ControlTest, AClientThatNeverReadsHoldsNothingUpDuringABurst) {
    startBot({"--socket", runtime.path() + "/bot.sock"});
    // A raw client that asks to follow every line and then never reads.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed so that the path, copied without its terminator and at most one byte short of the
    // array, still ends in a zero.
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    (runtime.path() + "/bot.sock").toStdString().copy(a.sun_path, sizeof a.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string follow = "{\"kind\":\"tail\",\"lines\":1000,\"follow\":true}\n";
    ASSERT_EQ(::write(fd, follow.data(), follow.size()), static_cast<ssize_t>(follow.size()));

    std::string burst;
    // Roughly 41 bytes a line, so about 4 MB in all, far more than a local socket buffers by
    // default.
    for (int i = 0; i < 100000; ++i) burst += "1005 TALK alice 0010 \"burst line " + std::to_string(i) + "\"\r\n";
    // Last in the stream, so its reply shows that the bot worked through the burst before it.
    burst += "1004 WHISPER alice 0010 \"say still here\"\r\n";
    gateway.send(burst);
    EXPECT_TRUE(gateway.waitForReceived("still here\r\n")) << "the whisper command after the burst is answered";
    // A second client must be served while the first one is stalled.
    const CtlRun status = ctl({"--socket", runtime.path() + "/bot.sock", "status"}, FELKBOTCTL, false);
    EXPECT_EQ(status.code, 0) << status.err;
    EXPECT_TRUE(HasLine(status.out, "^clients: 1$")) << "the stalled client is still there\n" << status.out;
    ::close(fd);
}

// Lines of JSON read from a raw client until one holds the text.
bool ReadUntil(QLocalSocket& s, std::string& got, const std::string& text) {
    // `got` is the caller's and grows over several calls, so text from an earlier call matches at
    // once. Later waits need something new to look for, such as the next question's id.
    return QTest::qWaitFor([&] {
        got += s.readAll().toStdString();
        return got.find(text) != std::string::npos;
    }, loopback::kWaitMs);
}

TEST_F(ControlTest, AQuestionGoesToTheAttachedWindowAndItsAnswerCounts) {
    const QString path = runtime.path() + "/bot.sock";
    startBot({"--socket", path});
    QLocalSocket window;
    window.connectToServer(path);
    ASSERT_TRUE(window.waitForConnected(loopback::kWaitMs));
    // Two requests in one write: the bot has to split them at the line feeds and take the attach
    // first, so that the question finds a window.
    window.write("{\"kind\":\"attach\",\"window\":true}\n{\"kind\":\"action\",\"action\":\"addIdle\"}\n");
    std::string got;
    ASSERT_TRUE(ReadUntil(window, got, "\"kind\":\"question\"")) << got;
    EXPECT_NE(got.find("\"question\":\"prompt\",\"title\":\"New Idle\",\"text\":\"Enter a new idle to add\""),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("{\"kind\":\"snapshot\""), std::string::npos) << got;
    // Without an attached window the daemon answers by itself and logs that; here it must leave
    // the question open.
    EXPECT_FALSE(bot.hasLine("Question .* answered")) << "the daemon's stated answer is not taken\n" << bot.out;
    std::smatch id;
    // The answer must name the question it belongs to, so the id is taken from the message.
    ASSERT_TRUE(std::regex_search(got, id, std::regex("\"kind\":\"question\",\"id\":(\\d+)"))) << got;
    window.write(("{\"kind\":\"answer\",\"id\":" + id[1].str() + ",\"answer\":\"idle from afar\"}\n").c_str());
    // Polls the file, as the answer has to travel to the bot and be stored there first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bot.readFile("Options.ini").find("idle from afar") != std::string::npos; },
                                loopback::kWaitMs))
        << bot.out;

    // A question still open when the bot ends is withdrawn before the socket closes.
    window.write("{\"kind\":\"action\",\"action\":\"addIdle\"}\n");
    // Searched with its id because the first question is still in `got`.
    ASSERT_TRUE(ReadUntil(window, got, "\"kind\":\"question\",\"id\":2,")) << got;
    window.write("{\"kind\":\"stop\"}\n");
    // The message must come through before the connection ends; afterwards no more bytes would
    // arrive and the wait would run out.
    EXPECT_TRUE(ReadUntil(window, got, "{\"kind\":\"withdrawn\",\"id\":2}\n")) << got;
    EXPECT_TRUE(bot.waitForExit()) << bot.out;
}

// The desktop window attached to the bot's socket at PATH, as `felkbot --attach` runs it.
struct AttachedWindow {
    AttachedWindow(const std::string& botDir, const QString& path)
        : window(botDir), remote(window.view(), path.toStdString()) {
        // The window is wired to the remote before start(), so whatever the first connection
        // brings meets a finished window. The callback is what stopping the bot from the window
        // runs.
        window.attachRemote(remote, remote, [this] { remote.StopBot(); });
        window.show();
        remote.start(100);
    }
    bool waitAttached() {
        return QTest::qWaitFor([&] { return remote.attached(); }, loopback::kWaitMs);
    }
    // Declared before `remote`, which is built on this window's view and has to be destroyed
    // first.
    ui::qt::MainWindow window;
    ui::qt::RemoteBot remote;
};

// Waits for a shown widget of type T among the window's children; nullptr when none comes.
template <class T>
T* Shown(QWidget& window) {
    // The loop does not stop at the first match, so with several visible widgets the last one is
    // returned. The result of the wait is dropped because `found` already tells whether it worked.
    T* found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (T* w : window.findChildren<T*>())
            if (w->isVisible()) found = w;
        return found != nullptr;
    }, loopback::kWaitMs);
    return found;
}

TEST_F(ControlTest, TheAttachedWindowIsDrawnKeptUpAnswersAQuestionStopsTheBotAndAttachesAgain) {
    const QString path = runtime.path() + "/bot.sock";
    startBot({"--socket", path});
    // Said and printed before the window exists, so the window can get this line only from the
    // snapshot.
    gateway.send("1005 TALK alice 0010 \"before the window\"\r\n");
    ASSERT_TRUE(bot.waitForOutput("before the window")) << bot.out;

    AttachedWindow attached(bot.botDir(), path);
    ui::qt::MainWindow& window = attached.window;
    ui::qt::RemoteBot& remote = attached.remote;
    QTreeWidget* list = window.channelList();
    const auto logHas = [&](const QString& text) {
        return QTest::qWaitFor([&] { return window.pane(ui::Pane::Log)->toPlainText().contains(text); }, loopback::kWaitMs);
    };
    // The bot and alice. Once both are listed the snapshot has arrived, and the checks that follow
    // rest on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 2; }, loopback::kWaitMs))
        << "the channel list from the snapshot";
    EXPECT_TRUE(logHas("<alice> before the window")) << "the pane history from the snapshot";
    EXPECT_EQ(window.botNameLabel()->text(), "bot");
    EXPECT_EQ(window.findChild<QAction*>("mnuExitItem")->text(), "&Detach");
    EXPECT_NE(window.findChild<QAction*>("mnuStopBotItem"), nullptr);

    gateway.send("1002 JOIN carol 0010 [CHAT]\r\n1005 TALK carol 0010 \"hello window\"\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, loopback::kWaitMs)) << "a join is shown";
    EXPECT_TRUE(logHas("<carol> hello window")) << "and the talk after it";

    window.inputLine()->setEditText("said from the window");
    remote.SubmitInput();
    EXPECT_TRUE(gateway.waitForReceived("said from the window\r\n")) << bot.out;

    // The call only sends a request; the prompt opens when the bot's question comes back over the
    // socket, hence the wait in Shown.
    remote.AddIdleMenu();  // the bot asks for the idle text: the window's prompt opens
    QInputDialog* prompt = Shown<QInputDialog>(window);
    ASSERT_NE(prompt, nullptr);
    prompt->setTextValue("idle from the window");
    prompt->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bot.readFile("Options.ini").find("idle from the window") != std::string::npos; },
                                loopback::kWaitMs))
        << bot.out;

    // File > Stop the bot asks first, then ends the bot as SIGTERM does.
    window.findChild<QAction*>("mnuStopBotItem")->trigger();
    QMessageBox* sure = Shown<QMessageBox>(window);
    ASSERT_NE(sure, nullptr);
    sure->button(QMessageBox::Yes)->click();
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);
    EXPECT_TRUE(bot.hasLine("Stop on the control socket: saving the lists and ending.$")) << bot.out;
    EXPECT_TRUE(logHas("is not there; attaching again when it is back.")) << "the window says the bot has gone";
    // The same socket path as before, as the remote is not started again and keeps trying that
    // path.
    bot.start({"--dir", QString::fromStdString(bot.botDir()), "--socket", path});
    ASSERT_TRUE(gateway.waitForClient()) << bot.out;
    EXPECT_TRUE(QTest::qWaitFor([&] { return remote.attached(); }, loopback::kWaitMs)) << "attached again";
}

TEST_F(ControlTest, TheAttachedWindowsOptionsDialogChangesTheBotsFileAndAShortcutFillsItsInputLine) {
    const QString path = runtime.path() + "/bot.sock";
    // Gives the second shortcut a name to whisper to, used at the end of the test.
    startBot({"--socket", path}, {"User2=carol"});
    AttachedWindow attached(bot.botDir(), path);
    ui::qt::MainWindow& window = attached.window;
    ui::qt::RemoteBot& remote = attached.remote;
    // Being attached is not enough: the list shows that the snapshot has been applied as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.attached() && window.channelList()->topLevelItemCount() == 2; },
                                loopback::kWaitMs));

    QAction* options = window.findChild<QAction*>("mnuOptionsItem");
    ASSERT_TRUE(options->isEnabled());
    options->trigger();
    ui::qt::OptionsDialog* dialog = Shown<ui::qt::OptionsDialog>(window);
    ASSERT_NE(dialog, nullptr) << "opened from the bot's copy";
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtBotName")->text(), "bot") << "the bot's own values";
    EXPECT_NE(dialog->findChild<QLineEdit*>("txtBotPass")->text(), "secret") << "the password never leaves the bot";
    // The field holds a mask in place of the password, so the user can tell a stored password from
    // none.
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtBotPass")->text().isEmpty()) << "but that there is one shows";
    dialog->findChild<QLineEdit*>("txtBackupChannel")->setText("Elsewhere");
    dialog->doneClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bot.readFile("Options.ini").find("Backup=Elsewhere") != std::string::npos; },
                                loopback::kWaitMs))
        << bot.out;
    EXPECT_NE(bot.readFile("Options.ini").find("Botname=bot"), std::string::npos) << "the rest as it was";
    // The dialog was closed with the mask untouched. Were it sent back as a value, it would
    // overwrite the real password and the next logon would fail.
    EXPECT_EQ(bot.readFile("Options.ini").find("********"), std::string::npos) << "the mask is not stored as the password";

    // Shortcut 2 stands for User2, set to carol above. The text ends with a space so that the
    // message can be typed straight on.
    remote.WhisperShortcut(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.inputLine()->currentText() == "/w carol "; }, loopback::kWaitMs))
        << window.inputLine()->currentText().toStdString();

    window.findChild<QAction*>("mnuNotesItem")->trigger();
    QMessageBox* notes = Shown<QMessageBox>(window);
    ASSERT_NE(notes, nullptr) << "Misc > Notes shows its box in the attached window";
    EXPECT_EQ(notes->windowTitle(), "Info");
    EXPECT_TRUE(notes->text().startsWith("Notes:")) << notes->text().toStdString();
}

TEST_F(ControlTest, TheAttachedWindowsFontsDialogOpensOnTheBotsLookAndTheBotMakesEachChange) {
    const QString path = runtime.path() + "/bot.sock";
    // Values chosen so that the window must have them from the bot: the size, the list font and
    // three different colour parts, which would show a mix-up of red, green and blue.
    startBot({"--socket", path}, {"FontSize=11", "ListFont=Courier New", "ListRed=10", "ListGreen=20", "ListBlue=30"});
    AttachedWindow attached(bot.botDir(), path);
    ui::qt::MainWindow& window = attached.window;
    ui::qt::RemoteBot& remote = attached.remote;
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.attached() && window.channelList()->topLevelItemCount() == 2; },
                                loopback::kWaitMs));
    EXPECT_EQ(window.pane(ui::Pane::Log)->fontSize(), 11) << "the snapshot's size";
    EXPECT_EQ(window.channelList()->palette().color(QPalette::Text), QColor(10, 20, 30)) << "and list colour";

    ASSERT_TRUE(window.findChild<QAction*>("mnuListPropertiesItem")->isEnabled());
    QAction* fonts = window.findChild<QAction*>("mnuFontsItem");
    ASSERT_TRUE(fonts->isEnabled());
    fonts->trigger();
    ui::qt::FontsDialog* dialog = Shown<ui::qt::FontsDialog>(window);
    ASSERT_NE(dialog, nullptr) << "opened from the bot's copy";
    const auto box = [&](const char* name) { return dialog->findChild<QLineEdit*>(name); };
    EXPECT_EQ(box("txtSize")->text(), "11") << "the bot's own values";
    EXPECT_EQ(box("txtListFont")->text(), "Courier New");
    EXPECT_EQ(box("txtRed")->text(), "10");
    EXPECT_EQ(box("txtBlue")->text(), "30");

    // Waits as well as searches, because the bot writes the file after the dialog's request has
    // reached it.
    const auto iniHas = [&](const std::string& text) {
        return QTest::qWaitFor([&] { return bot.readFile("Options.ini").find(text) != std::string::npos; },
                               loopback::kWaitMs);
    };
    QListWidget* sizes = dialog->findChild<QListWidget*>("lstSize");
    // Needs an exact 14 in the list, as first() must not be called on an empty result.
    sizes->setCurrentItem(sizes->findItems("14", Qt::MatchExactly).first());
    dialog->setSize();
    // The line end belongs to the search, so that a longer number beginning with 14 does not
    // match.
    EXPECT_TRUE(iniHas("FontSize=14\r\n")) << "stored by the bot";
    // The pane is expected to change through the bot's update, so the new size has to be waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pane(ui::Pane::Log)->fontSize() == 14; }, loopback::kWaitMs))
        << "the bot's change reaches the attached pane";

    box("txtRed")->setText("0");
    box("txtGreen")->setText("128");
    box("txtBlue")->setText("255");
    dialog->setColour();
    // One search for all three lines, so they must stand next to each other in this order.
    EXPECT_TRUE(iniHas("ListRed=0\r\nListGreen=128\r\nListBlue=255\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.channelList()->palette().color(QPalette::Text) == QColor(0, 128, 255); },
                                loopback::kWaitMs));

    // Typed into the field instead of chosen from the list, so that the bot has to judge the
    // value.
    box("txtSize")->setText("0");  // a size no pane can take
    dialog->setSize();
    QMessageBox* refusal = Shown<QMessageBox>(window);
    ASSERT_NE(refusal, nullptr) << "the bot's refusal is shown in the window that asked";
    EXPECT_EQ(refusal->text(), "Font size not supported");
    EXPECT_EQ(refusal->windowTitle(), "Error");
    // The refusal has already come back, so the bot has decided and the old value can be checked
    // now.
    EXPECT_TRUE(iniHas("FontSize=14\r\n")) << "nothing stored";
    EXPECT_EQ(window.pane(ui::Pane::Log)->fontSize(), 14);
}

TEST_F(ControlTest, TheBotsPromptClosesInTheWindowWhenTheBotIsStopped) {
    const QString path = runtime.path() + "/bot.sock";
    startBot({"--socket", path});
    AttachedWindow attached(bot.botDir(), path);
    ui::qt::MainWindow& window = attached.window;
    ui::qt::RemoteBot& remote = attached.remote;
    ASSERT_TRUE(attached.waitAttached());
    remote.AddIdleMenu();
    // Held by a QPointer, since the dialog may be deleted and not just hidden when the question is
    // withdrawn.
    QPointer<QInputDialog> prompt = Shown<QInputDialog>(window);
    ASSERT_FALSE(prompt.isNull());
    // The stop comes from another client, so the window learns of it only through its own
    // connection to the bot.
    EXPECT_EQ(ctl({"--socket", path, "stop"}, FELKBOTCTL, false).code, 0);
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt.isNull() || !prompt->isVisible(); }, loopback::kWaitMs))
        << "the question went with the bot";
}

// An emptied password field clears the stored password, as in the bot's own Options dialog.
TEST_F(ControlTest, ClearingThePasswordInTheAttachedWindowClearsTheBotsPassword) {
    const QString path = runtime.path() + "/bot.sock";
    startBot({"--socket", path});
    AttachedWindow attached(bot.botDir(), path);
    ui::qt::MainWindow& window = attached.window;
    ASSERT_TRUE(attached.waitAttached());
    const auto openOptions = [&] {
        window.findChild<QAction*>("mnuOptionsItem")->trigger();
        return Shown<ui::qt::OptionsDialog>(window);
    };
    QPointer<ui::qt::OptionsDialog> dialog = openOptions();
    ASSERT_TRUE(dialog);
    QLineEdit* password = dialog->findChild<QLineEdit*>("txtBotPass");
    // The mask must be there first; otherwise clearing the field would change nothing and the test
    // would prove nothing.
    ASSERT_FALSE(password->text().isEmpty());
    password->clear();
    dialog->doneClicked();
    // Waits for the old value to disappear from the file, whatever the bot writes in its place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bot.readFile("Options.ini").find("Password=secret") == std::string::npos; },
                                loopback::kWaitMs))
        << bot.readFile("Options.ini");

    // A raw client asks the bot directly, so the result does not depend on what the window shows.
    QLocalSocket copy;
    copy.connectToServer(path);
    ASSERT_TRUE(copy.waitForConnected(loopback::kWaitMs));
    copy.write("{\"kind\":\"controls\",\"dialog\":\"options\"}\n");
    std::string got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += copy.readAll().toStdString();
        const std::size_t at = got.find("\"kind\":\"controls\"");
        // Waits for the line feed behind the message as well, because the first bytes may arrive
        // before the field checked below.
        return at != std::string::npos && got.find('\n', at) != std::string::npos;
    }, loopback::kWaitMs)) << got;
    EXPECT_NE(got.find("\"password\":false"), std::string::npos) << "the bot holds no password now\n" << got;
    // The first dialog has to be gone, or Shown could hand back that one, with the field emptied
    // by the test itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }, loopback::kWaitMs));
    ui::qt::OptionsDialog* again = openOptions();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->findChild<QLineEdit*>("txtBotPass")->text().isEmpty()) << "no mask for a cleared password";
}

TEST_F(ControlTest, APeerOfAnotherUserIsRefusedAndLoggedOnce) {
    // Only root can switch to another user id, which setpriv does below.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run felkbotctl as nobody";
    // A socket any user could reach, so that only the check of the peer's user id stands.
    QTemporaryDir open;
    ::chmod(open.path().toLocal8Bit().constData(), 0755);
    const QString path = open.path() + "/bot.sock";
    startBot({"--socket", path});
    // The bot creates the socket itself, so it must have reported it before the file's mode is
    // widened.
    ASSERT_TRUE(bot.waitForOutput("Control socket: " + path.toStdString())) << bot.out;
    ::chmod(path.toLocal8Bit().constData(), 0666);
    // Two refused tries, so that being logged once is a real result and not just the effect of a
    // single attempt.
    for (int i = 0; i < 2; ++i) {
        // setpriv drops to nobody and then runs felkbotctl. The --dir option is left out because
        // setpriv's own options have to come first.
        const CtlRun r = ctl({"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", FELKBOTCTL, "--socket", path, "status"},
                          "setpriv", false);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.err.find("refused the connection"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "not a word of the bot's state";
    }
    ASSERT_TRUE(bot.waitForOutput("refused a client of user id 65534")) << bot.out;
    EXPECT_EQ(ctl({"--socket", path, "status"}, FELKBOTCTL, false).code, 0) << "the bot's own user is served";
    const std::string line = "Control socket: refused a client of user id 65534";
    // The first and the last match are at the same place, so the line occurs once; the wait above
    // has made sure that it is there at all.
    EXPECT_EQ(bot.out.find(line), bot.out.rfind(line)) << "once per user\n" << bot.out;
}

}  // namespace
