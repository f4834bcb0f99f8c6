// felkbotd as a process: against the scripted gateway, with standard input and signals.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <regex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "Daemon.h"

namespace {

using loopback::BotOptions;
using loopback::Daemon;
using loopback::ScriptedGateway;

using loopback::GreetAfterLogon;
using loopback::kLogon;
using loopback::kTime;

// felkbotd in its own folder, at a gateway that answers the logon.
class DaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no bot is started at a
        // port where nobody listens.
        ASSERT_TRUE(free.gateway->listening());
        gateway.onReceive = GreetAfterLogon;
    }
    // Writes Options.ini before the start, because the bot reads it while starting, and leaves
    // other files in the folder as the test put them. It does not wait for the bot: the caller
    // must wait for a line or for gateway traffic before relying on its state.
    void startBot(const std::vector<std::pair<std::string, std::string>>& changes, QStringList args = {}) {
        bot.writeFile("Options.ini", BotOptions(free.address, changes));
        bot.start(QStringList{"--dir", QString::fromStdString(bot.botDir())} + args);
    }

    // The order of these members matters: the reference binds to the gateway that free owns, so
    // free must be built first. Members are destroyed in reverse, so bot goes while its gateway
    // still exists.
    loopback::FreeGateway free;
    ScriptedGateway& gateway = *free.gateway;
    Daemon bot;
};

TEST_F(DaemonTest, ServesTheChannelFromStandardInputAndSignals) {
    // Must be in place before the start; alice is the user whose commands the bot is expected to
    // answer below.
    bot.writeFile("database.txt", "100 alice\r\n");
    startBot({});
    ASSERT_TRUE(gateway.waitForReceived(kLogon)) << bot.out << bot.err;
    ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out;
    // The script has done its part once the bot has joined. From here on the gateway says only
    // what the test sends itself.
    gateway.onReceive = nullptr;
    // The byte E9 is the e with acute accent in Windows-1252, and the next check expects it on
    // standard output as the UTF-8 pair C3 A9. The whispered command carries no trigger, while the
    // command said in the channel further down needs one.
    gateway.send("1005 TALK alice 0010 \"caf\xe9 talk\"\r\n1004 WHISPER alice 0010 \"say hello\"\r\n");
    ASSERT_TRUE(gateway.waitForReceived("hello\r\n")) << "the remote command is answered\n" << bot.out;
    EXPECT_TRUE(bot.waitForLine("^" + kTime + "<alice> caf\xc3\xa9 talk$")) << bot.out;
    EXPECT_TRUE(bot.waitForLine("^" + kTime + "\\[whisper\\] <From: alice> say hello$")) << bot.out;

    // Typed lines take two routes: those with a slash are commands the bot carries out itself, and
    // plain text goes to the gateway with CR LF added. Seeing carol in the list shows that the
    // first line took effect before the second was handled.
    bot.type("/addsafe carol");
    bot.type("/listsafe");
    ASSERT_TRUE(bot.waitForOutput("Safelist: carol")) << bot.out;
    bot.type("said in the channel");
    ASSERT_TRUE(gateway.waitForReceived("said in the channel\r\n")) << bot.out;
    EXPECT_TRUE(bot.waitForLine("^" + kTime + "<bot> said in the channel$")) << bot.out;

    // Replaces the file under the running bot, with the trigger as the only setting changed. The
    // signal is what makes the bot read it again.
    bot.writeFile("Options.ini", BotOptions(free.address, {{"Trigger", "?"}}));
    bot.signal(SIGHUP);
    // Wait for this line before talking: a signal and socket data have no fixed order between
    // them, so the talk line could otherwise be judged by the old trigger.
    ASSERT_TRUE(bot.waitForOutput("SIGHUP: settings and command levels re-read.")) << bot.out;
    gateway.send("1005 TALK alice 0010 \"?say new trigger\"\r\n");
    ASSERT_TRUE(gateway.waitForReceived("new trigger\r\n")) << bot.out;

    bot.signal(SIGTERM);
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);
    // Read only after the exit, because the lists are saved on the way out. Reading earlier could
    // race with that save.
    EXPECT_NE(bot.readFile("safelist.txt").find("carol"), std::string::npos) << "the list change made during the run is saved";
    EXPECT_TRUE(bot.err.empty()) << bot.err;
}

TEST_F(DaemonTest, ChatLogHoldsTheLinesAndNeverThePassword) {
    // Debug View adds the raw protocol lines to the log, which makes this the harder case for
    // keeping the password out.
    startBot({{"ChatLog", "1"}}, {"--debug-view"});
    ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out;
    bot.signal(SIGINT);
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);

    const QStringList logs = QDir(QString::fromStdString(bot.botDir() + "/logs")).entryList({"*.log"});
    // Fatal, since logs[0] is used below and would be out of range on an empty list.
    ASSERT_EQ(logs.size(), 1) << bot.out;
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d\\.log$").match(logs[0]).hasMatch()) << logs[0].toStdString();
    const std::string log = bot.readFile("logs/" + logs[0].toStdString());
    // The leading space stands after the line's prefix, and the newline directly after the text
    // shows that the CR of the wire is not kept in the log.
    EXPECT_NE(log.find(" 2010 NAME bot\n"), std::string::npos) << "raw lines of Debug View\n" << log;
    EXPECT_NE(log.find(" SIGINT: saving the lists and ending.\n"), std::string::npos) << log;
    // This is the password the bot logs on with: the UTF-8 test below types the same word and then
    // expects the same kLogon. Both the log file and standard output are searched.
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    EXPECT_EQ(bot.out.find("secret"), std::string::npos) << bot.out;
}

// One bot per program directory.
TEST_F(DaemonTest, ASecondBotOnTheSameFolderEndsAtOnceAndTheFirstGoesOn) {
    startBot({});
    // The first bot must be up before the second starts; otherwise either of them could take the
    // folder first.
    ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out << bot.err;
    Daemon second;
    second.start({"--dir", QString::fromStdString(bot.botDir())});
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitCode(), 1);
    // The whole of standard error is compared, so one extra line fails the test. The pid has to be
    // that of the bot still running, not of the process that prints the message.
    EXPECT_EQ(second.err, "felkbotd: the program directory " + bot.botDir() + " is in use by the bot with pid " +
                              std::to_string(bot.pid()) + "; this one ends\n");
    EXPECT_TRUE(second.out.empty()) << second.out;

    // Adding an entry and finding it in the file after the exit shows that the refused start
    // disturbed neither the running bot nor its saving.
    bot.type("/addsafe beta");
    ASSERT_TRUE(bot.waitForOutput("Added: beta to safelist.")) << bot.out;
    bot.signal(SIGTERM);
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);
    EXPECT_NE(bot.readFile("safelist.txt").find("beta"), std::string::npos);
}

TEST_F(DaemonTest, TheWindowOnABusyFolderSaysSoInABoxAndEndsWithStatusOne) {
    startBot({});
    ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out << bot.err;
    Daemon window;
    window.setEnv("QT_QPA_PLATFORM", "offscreen");
    // The second argument names the program to run in place of the daemon, here the one with the
    // window.
    window.start({"--dir", QString::fromStdString(bot.botDir())}, FELKBOT_EXECUTABLE);
    const std::string line = "felkbot: the program directory " + bot.botDir() + " is in use by the bot with pid " +
                             std::to_string(bot.pid()) + "; this one ends\n";
    // Searches for the line instead of comparing everything, so other output on standard error
    // does not matter. qWaitFor runs the event loop between its tries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.err.find(line) != std::string::npos; }, loopback::kWaitMs))
        << window.err;
    // A wait of 0 ms only asks whether the process has ended by now. The message is already
    // written, so what keeps it alive is the open box.
    EXPECT_FALSE(window.waitForExit(0)) << "the box waits for its reader";
    window.signal(SIGTERM);
    ASSERT_TRUE(window.waitForExit()) << window.err;
    // The status stays 1 although SIGTERM closed the box: the refusal decides it, where a bot that
    // was running ends with 0 on the same signal.
    EXPECT_EQ(window.exitCode(), 1);
    bot.type("/addsafe beta");
    EXPECT_TRUE(bot.waitForOutput("Added: beta to safelist.")) << "the running bot is untouched\n" << bot.out;
}

TEST_F(DaemonTest, ALockLeftByAKilledBotDoesNotStopTheNextStart) {
    startBot({});
    // The lock file is read next, so the bot must have got as far as taking the folder.
    ASSERT_TRUE(bot.waitForLine("Program directory: ")) << bot.out << bot.err;
    EXPECT_EQ(bot.readFile("felkbot.lock"), std::to_string(bot.pid()) + "\n");
    // SIGKILL cannot be caught, so the bot has no chance to clear its pid from the lock file.
    bot.signal(SIGKILL);
    // waitForExit is true only for an ordinary exit, so false is the expected answer for a killed
    // process.
    EXPECT_FALSE(bot.waitForExit()) << "killed";

    Daemon next;
    next.start({"--dir", QString::fromStdString(bot.botDir())});
    ASSERT_TRUE(next.waitForLine("Program directory: " + bot.botDir() + "$")) << next.out << next.err;
    // The old pid is replaced, not added to. A lock file that merely exists, with a pid in it,
    // must therefore not count as a folder in use.
    EXPECT_EQ(bot.readFile("felkbot.lock"), std::to_string(next.pid()) + "\n");
    next.signal(SIGTERM);
    ASSERT_TRUE(next.waitForExit()) << next.out;
    EXPECT_EQ(next.exitCode(), 0);
    EXPECT_TRUE(next.err.empty()) << next.err;
    EXPECT_EQ(bot.readFile("felkbot.lock"), "") << "a bot that ended leaves no pid behind";
}

// A first start with the shipped account does not connect: it says what to set and waits for a reload.
class DaemonFirstStartTest : public DaemonTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DaemonFirstStartTest, WaitsForTheRealAccountAndConnectsOnReload) {
    // Only the name is a placeholder; the address is that of the live gateway. A bot that ignored
    // the placeholder would therefore reach it and be counted by clients().
    startBot({{"Botname", "MyBot"}, {"AutoConnect", GetParam()}});
    const std::string notice = "^" + kTime + bot.botDir() +
                               "/Options.ini still holds the shipped placeholders: set Botname, Password, Server "
                               "and Homechannel .*then reload \\(SIGHUP\\) to connect\\.$";
    ASSERT_TRUE(bot.waitForLine(notice)) << bot.out << bot.err;
    // Still waiting after a reload that finds the placeholder again: it is said again, nothing more.
    bot.signal(SIGHUP);
    ASSERT_TRUE(bot.waitForLine("SIGHUP: settings and command levels re-read.")) << bot.out;
    // waitForLine would be content with the notice from the start. Here the dot does not match a
    // newline, so the notice must stand on the line right after the "re-read." line, which ties it
    // to this reload.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::regex_search(bot.out, std::regex("re-read\\.\n.*still holds the shipped placeholders"));
    }, loopback::kWaitMs)) << bot.out;
    EXPECT_EQ(gateway.clients(), 0) << "no connection attempt with the placeholders";

    bot.writeFile("Options.ini", BotOptions(free.address, {{"AutoConnect", GetParam()}}));
    bot.signal(SIGHUP);
    // Expected for both parameters: once the account is filled in, the reload connects even with
    // AutoConnect at 0.
    ASSERT_TRUE(gateway.waitForReceived(kLogon)) << bot.out;
    ASSERT_TRUE(gateway.waitForReceived("/join Home\r\n")) << bot.out;
    EXPECT_EQ(gateway.clients(), 1);
}

// The second function names the instances: "0" becomes Off and "1" becomes On.
INSTANTIATE_TEST_SUITE_P(AutoConnect, DaemonFirstStartTest, ::testing::Values("0", "1"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "On" : "Off"); });

// --set-password seals the password as the Options dialog does; the next start logs on with it.
TEST_F(DaemonTest, SetPasswordFromAPipeIsUsedForTheLogon) {
    bot.writeFile("Options.ini", BotOptions(free.address));
    // The same HOME both times: the key that seals it is the user's.
    bot.start({"--dir", QString::fromStdString(bot.botDir()), "--set-password"});
    // The sharp s is C3 9F here and the single byte DF in the logon expected below. The ASCII tail
    // zq9 is the same in both encodings, so one search for it finds an unsealed password in either
    // form.
    bot.type("pa\xc3\x9f zq9");  // UTF-8 from the terminal; the wire gets Windows-1252
    bot.endInput();
    ASSERT_TRUE(bot.waitForExit()) << bot.err;
    EXPECT_EQ(bot.exitCode(), 0) << bot.err;
    EXPECT_NE(bot.out.find("the password is stored sealed in " + bot.botDir() + "/Options.ini"), std::string::npos)
        << bot.out;
    const std::string ini = bot.readFile("Options.ini");
    // The value must fill its whole line between two CR LF, which also shows that the save kept
    // the file's line ends.
    EXPECT_TRUE(std::regex_search(ini, std::regex("\r\nPassword=sealed:[A-Za-z0-9+/=]+\r\n"))) << ini;
    EXPECT_EQ(ini.find("zq9"), std::string::npos) << ini;
    // Storing the password is all this run does: it ends without connecting, although the file
    // names a live gateway.
    EXPECT_EQ(gateway.clients(), 0);

    bot.start({"--dir", QString::fromStdString(bot.botDir())});
    // The two control bytes are a literal of their own because a hex escape takes every hex digit
    // that follows: joined to the name, \x04 would swallow the b of bot.
    const std::string logon = std::string("\x03\x04") + "bot\r\npa\xdf zq9\r\n";
    ASSERT_TRUE(gateway.waitForReceived(logon)) << bot.out << bot.err;
}

// Options.ini edited by hand and saved in UTF-8: the bot joins the channel it names and a save
// (here the sealed password) keeps the file in UTF-8.
TEST_F(DaemonTest, AUtf8OptionsFileJoinsTheRightChannelAndStaysUtf8) {
    // The literal is split before the 6 for the same reason: \xa96 would be read as one escape,
    // too large for a char.
    const std::string utf8 = BotOptions(free.address, {{"Homechannel", "Caf\xc3\xa9" "6"}});
    bot.writeFile("Options.ini", utf8);
    // Setting the password is used here as a way to make the bot rewrite the file. The channel
    // name must come through that save byte for byte.
    bot.start({"--dir", QString::fromStdString(bot.botDir()), "--set-password"});
    bot.type("secret");
    bot.endInput();
    ASSERT_TRUE(bot.waitForExit()) << bot.err;
    ASSERT_EQ(bot.exitCode(), 0) << bot.err;
    const std::string saved = bot.readFile("Options.ini");
    EXPECT_NE(saved.find("\r\nHomechannel=Caf\xc3\xa9" "6\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nPassword=sealed:"), std::string::npos) << saved;

    gateway.onReceive = [](ScriptedGateway& g) {
        // The test for equality makes the gateway answer only while it has received exactly the
        // logon; the /join that follows makes the text longer.
        if (g.received == kLogon) g.send("Username: Password: 2010 NAME bot\r\n");
    };
    bot.start({"--dir", QString::fromStdString(bot.botDir())});
    ASSERT_TRUE(gateway.waitForReceived("/join Caf\xe9" "6\r\n")) << bot.out << bot.err;
    EXPECT_TRUE(bot.waitForLine("Options.ini was saved in UTF-8: it is read as UTF-8")) << bot.out;
}

// Needs no fixture and no gateway, since the program ends before it would connect.
TEST(DaemonSetPasswordTest, NoPasswordIsStatusOneAndStoresNothing) {
    Daemon bot;
    bot.start({"--dir", QString::fromStdString(bot.botDir()), "--set-password"});
    bot.endInput();
    ASSERT_TRUE(bot.waitForExit());
    EXPECT_EQ(bot.exitCode(), 1);
    EXPECT_EQ(bot.err, "felkbotd: no password on standard input; nothing was stored\n");
    EXPECT_EQ(bot.readFile("Options.ini"), "");
}

// Under a service manager: the journal on standard output, a notify socket, standard input /dev/null.
TEST_F(DaemonTest, UnderAServiceManagerItWritesForTheJournalAndTellsItsState) {
    const std::string socketPath = bot.home() + "/notify";
    // Datagrams keep each notification apart, and the non-blocking flag lets the reader below stop
    // when the queue is empty instead of hanging.
    const int notify = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_GE(notify, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly less, because the copy below takes the closing zero byte as well.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(notify, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string told;
    auto receive = [&] {
        char buffer[4096];
        // Takes all that is waiting and adds a newline after each datagram, so a message of
        // READY=1 can be looked for as a whole line. An empty queue gives -1 and ends the loop.
        for (ssize_t n; (n = ::recv(notify, buffer, sizeof buffer, 0)) > 0;) told += std::string(buffer, n) + "\n";
    };
    // Searches everything told since the start, not just what is new: a text that was already sent
    // once matches at once.
    auto waitToldFor = [&](const std::string& text) {
        return QTest::qWaitFor([&] { receive(); return told.find(text) != std::string::npos; }, loopback::kWaitMs);
    };

    // The other server's refused logon.
    gateway.onReceive = [](ScriptedGateway& g) {
        if (g.received == kLogon) g.send("BOT or Telnet Connection from [127.0.0.1]\r\nLogin failed.\r\n");
    };
    bot.writeFile("Options.ini", BotOptions(free.address));
    bot.setEnv("NOTIFY_SOCKET", QString::fromStdString(socketPath));
    // JOURNAL_STREAM names the device and inode of the stream that is standard output.
    bot.start({"-c", "export JOURNAL_STREAM=$(stat -L -c %d:%i /proc/$$/fd/1); exec \"$0\" --dir \"$1\" </dev/null",
               FELKBOTD, QString::fromStdString(bot.botDir())},
              "/bin/sh");
    ASSERT_TRUE(waitToldFor("READY=1\n")) << told << bot.out << bot.err;
    // The number in angle brackets is the syslog level that the journal takes from the start of a
    // line: 3 is an error, 4 a warning, 6 information. It stands where the time stands in the
    // other tests.
    ASSERT_TRUE(bot.waitForLine("^<3>Invalid Password\\.$")) << bot.out << bot.err;
    // hasLine looks at what is there now without waiting. That is enough, as the refused password
    // is reported after these lines.
    EXPECT_TRUE(bot.hasLine("^<6>Program directory: " + bot.botDir() + "$")) << bot.out;
    EXPECT_TRUE(bot.hasLine("^<6>Battle.net Accepted the connection$")) << bot.out;
    EXPECT_EQ(bot.out.find('\x1b'), std::string::npos) << "no colours";
    // Said once, as a warning, exactly when it is so (the install test runs it as an ordinary user).
    EXPECT_EQ(bot.hasLine("^<4>Running as root: the bot needs no privileges\\. Run it as an ordinary user\\.$"),
              ::geteuid() == 0)
        << bot.out;
    EXPECT_TRUE(waitToldFor("STATUS=Not Connected\n")) << told;

    bot.signal(SIGHUP);
    // READY=1 alone would match the one from the start, so the pair is looked for: the reload
    // announced and then, as the next line, finished.
    ASSERT_TRUE(waitToldFor("RELOADING=1\nREADY=1\n")) << told;
    bot.signal(SIGTERM);
    ASSERT_TRUE(bot.waitForExit()) << bot.out;
    EXPECT_EQ(bot.exitCode(), 0);
    // Datagrams stay queued in the test's own socket after the sender has gone, so this can be
    // read after the exit.
    EXPECT_TRUE(waitToldFor("STOPPING=1\n")) << told;
    EXPECT_EQ(bot.out.find("Standard input has ended"), std::string::npos) << "/dev/null has no end worth telling\n"
                                                                           << bot.out;
    ::close(notify);
}

TEST(DaemonLinksTest, LinksNoWidgetsAndNoGui) {
    QProcess ldd;
    ldd.start("ldd", {FELKBOTD});
    ASSERT_TRUE(ldd.waitForFinished(10000));
    const std::string libs = ldd.readAllStandardOutput().toStdString();
    // Checked first to show that ldd gave a real list: with empty output the two checks for absent
    // libraries would pass without proving anything.
    EXPECT_NE(libs.find("libQt6Core"), std::string::npos) << libs;
    EXPECT_EQ(libs.find("libQt6Widgets"), std::string::npos) << libs;
    EXPECT_EQ(libs.find("libQt6Gui"), std::string::npos) << libs;
}

// Where the program directory is, for the process itself: the cases the rule's table cannot show.
TEST(DaemonStartTest, FirstStartMakesTheConfigFolderWithAPrivateDefaultFile) {
    Daemon bot;
    // A copy of the executable with no Options.ini beside it.
    const QString bin = QString::fromStdString(bot.home() + "/felkbotd");
    // The copy stands alone in the home folder, so the program finds no settings beside itself and
    // uses .config/felkbot below HOME.
    ASSERT_TRUE(QFile::copy(FELKBOTD, bin));
    bot.start({}, bin);
    bot.endInput();  // a service has no standard input: the bot goes on
    const std::string ini = bot.home() + "/.config/felkbot/Options.ini";
    // Waits for content, not just for the file, which can exist before it is filled. A new
    // QFileInfo is made on each try because one object caches what it has read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(QString::fromStdString(ini)).size() > 0; }, loopback::kWaitMs))
        << bot.out << bot.err;
    // Must be seen before SIGTERM is sent; only then does the orderly end checked below show that
    // the bot outlived its input.
    ASSERT_TRUE(bot.waitForOutput("Standard input has ended: no more console lines; the bot goes on.")) << bot.out;
    bot.signal(SIGTERM);
    ASSERT_TRUE(bot.waitForExit());
    EXPECT_EQ(bot.exitCode(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const char* list : {"database.txt", "safelist.txt", "shitlist.txt", "autodes.txt"}) {
        const std::string path = bot.home() + "/.config/felkbot/" + list;
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << list;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << list << " is private, as Options.ini is";
    }
    QFile f(QString::fromStdString(ini));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile def(FELK_SOURCE_DIR "/resources/Options.ini");
    ASSERT_TRUE(def.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), def.readAll()) << "the complete default file";
    EXPECT_TRUE(bot.hasLine("^" + kTime + "Program directory: " + bot.home() + "/.config/felkbot$")) << bot.out;
    EXPECT_TRUE(bot.hasLine("^" + kTime + "SIGTERM: saving the lists and ending.$")) << "ran on past its input\n" << bot.out;
}

TEST(DaemonStartTest, AnUnusableDirIsAClearErrorAndTouchesNothing) {
    Daemon bot;
    bot.writeFile("plainfile", "x");
    // A folder below a plain file cannot be created even by root, so the failure does not depend
    // on who runs the test.
    bot.start({"--dir", QString::fromStdString(bot.botDir() + "/plainfile/sub")});
    ASSERT_TRUE(bot.waitForExit());
    EXPECT_EQ(bot.exitCode(), 1);
    EXPECT_NE(bot.err.find("felkbotd: cannot use " + bot.botDir() + "/plainfile/sub as the program directory"),
              std::string::npos)
        << bot.err;
    EXPECT_TRUE(bot.out.empty()) << bot.out;
    // Hidden entries are included so that a .config folder made as a fallback would show up. The
    // bot's folder is the only thing in the home folder.
    EXPECT_EQ(QDir(QString::fromStdString(bot.home())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"bot"});
    EXPECT_EQ(QDir(QString::fromStdString(bot.botDir())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"plainfile"});
}

TEST(DaemonStartTest, AnUnknownOptionIsStatusTwoAndOneLine) {
    Daemon bot;
    bot.start({"--frobnicate"});
    ASSERT_TRUE(bot.waitForExit());
    // Status 2 sets a wrong command line apart from the 1 of a folder or password that cannot be
    // used.
    EXPECT_EQ(bot.exitCode(), 2);
    EXPECT_EQ(bot.err, "felkbotd: unknown option --frobnicate (see felkbotd --help)\n");
}

// Two bots side by side, each in its own folder at its own gateway, each with its own lists.
TEST(DaemonSideBySideTest, TwoBotsKeepTheirOwnFolders) {
    loopback::FreeGateway gateways[2];
    Daemon bots[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(gateways[i].gateway->listening());
        gateways[i].gateway->onReceive = GreetAfterLogon;
        bots[i].writeFile("Options.ini", BotOptions(gateways[i].address));
        bots[i].start({"--dir", QString::fromStdString(bots[i].botDir())});
    }
    // A separate loop, so that both bots are started before either is waited for and they really
    // run side by side.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(gateways[i].gateway->waitForReceived("/join Home\r\n")) << bots[i].out;
        bots[i].type("/addsafe only" + std::to_string(i));
        ASSERT_TRUE(bots[i].waitForOutput("Added: only" + std::to_string(i) + " to safelist.")) << bots[i].out;
    }
    // Both are told to end before either is waited for, so their saves can overlap.
    for (Daemon& bot : bots) bot.signal(SIGTERM);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bots[i].waitForExit());
        EXPECT_EQ(bots[i].exitCode(), 0);
        const std::string safelist = bots[i].readFile("safelist.txt");
        EXPECT_NE(safelist.find("only" + std::to_string(i)), std::string::npos) << safelist;
        // 1 - i is the other bot: for i = 0 the list must hold only0 and must not hold only1.
        EXPECT_EQ(safelist.find("only" + std::to_string(1 - i)), std::string::npos) << safelist;
    }
}

}  // namespace
