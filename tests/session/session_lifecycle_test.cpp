// The program's life cycle through the real session and every real subsystem, on fakes of the
// outside world: the load sequence, option boxes, Refresh Settings and the ways to end.
#include "SessionFixture.h"
#include "net/Connection.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "moderation/Lists.h"
#include "platform/Files.h"
#include "platform/SecretBox.h"
#include "ui/Appearance.h"

namespace {

// Seals by a reversible marker, so tests can store and break protected values.
struct MarkerBox : platform::SecretBox {
    std::optional<std::string> seal(const std::string& plain) override { return "sealed:" + plain; }
    std::optional<std::string> open(const std::string& sealed) override {
        if (sealed.rfind("sealed:ok-", 0) == 0) return sealed.substr(7);
        return std::nullopt;
    }
    bool isSealed(const std::string& stored) const override { return stored.rfind("sealed:", 0) == 0; }
};

class SessionTest : public SessionFixture {
protected:
    void start(const std::string& ini) { SessionFixture::start(&ini, secrets); }
    void logOn() {
        socket.acceptConnection();
        receive("2010 NAME Bot\r\n");
    }
    MarkerBox secrets;
};

TEST_F(SessionTest, ShippedOptionsStartWithoutAnyWarning) {
    start(defaults());
    EXPECT_TRUE(view.settingsWarnings.empty());
    EXPECT_EQ(view.status[2], "Not Connected");
    EXPECT_EQ(view.status[1], "Bot Started on 12:00:00");
    EXPECT_TRUE(socket.attempts.empty());  // AutoConnect is off
}

TEST_F(SessionTest, FirstStartWritesTheDefaultOptionsFile) {
    SessionFixture::start(nullptr, secrets);
    EXPECT_EQ(dir.read("Options.ini"), defaults());
    EXPECT_TRUE(view.settingsWarnings.empty());
}

TEST_F(SessionTest, AutoConnectUsesTheSettingsJustRead) {
    std::string ini = withValue(defaults(), "AutoConnect", "1");
    ini = withValue(ini, "ConnectionType", "0");
    ini = withValue(ini, "Proxy", "127.0.0.9");
    start(ini);
    ASSERT_EQ(socket.attempts.size(), 1u);
    EXPECT_EQ(socket.attempts[0].host, "127.0.0.9");  // the proxy type and address read before the connect
    EXPECT_EQ(socket.attempts[0].port, 1080);
}

TEST_F(SessionTest, BoxesFollowTheirSettingsAtStart) {
    std::string ini = withValue(defaults(), "EnableAnti-Idle", "1");
    ini = withValue(ini, "Enabled", "0");
    start(ini);
    EXPECT_TRUE(view.boxes[ui::Box::AntiIdle]);
    EXPECT_FALSE(view.boxes.count(ui::Box::InterBot) && view.boxes[ui::Box::InterBot]);
    EXPECT_TRUE(session->switches().on(ui::Box::AntiIdle));
    EXPECT_FALSE(session->switches().on(ui::Box::InterBot));
}

TEST_F(SessionTest, TheStoredListFontIsTheOneTheFontsDialogShows) {
    start(withValue(defaults(), "ListFont", "Courier New"));
    EXPECT_EQ(view.listFont, "Courier New");
    EXPECT_EQ(session->appearance().listFont(), "Courier New");
}

TEST_F(SessionTest, ABoxActsOnlyOnARealChange) {
    start(defaults());
    const std::string before = dir.read("Options.ini");
    session->BoxChanged(ui::Box::Protection, false);  // already clear
    EXPECT_EQ(dir.read("Options.ini"), before);
    session->BoxChanged(ui::Box::Protection, true);
    clock.advance(0);  // the pass ends: its writes reach the file
    EXPECT_NE(dir.read("Options.ini").find("Protection=1\r\n"), std::string::npos);
    EXPECT_TRUE(session->switches().on(ui::Box::Protection));
}

TEST_F(SessionTest, TheAntiIdleBoxStoresItsStateUnderItsOwnKey) {
    start(defaults());
    session->BoxChanged(ui::Box::AntiIdle, true);
    clock.advance(0);  // each pass's writes reach the file at its end
    EXPECT_NE(dir.read("Options.ini").find("\r\nEnableAnti-Idle=1\r\n"), std::string::npos);
    session->BoxChanged(ui::Box::AntiIdle, false);
    clock.advance(0);
    EXPECT_NE(dir.read("Options.ini").find("\r\nEnableAnti-Idle=0\r\n"), std::string::npos);
}

TEST_F(SessionTest, InterbotBoxQueuesTheAwayLineWhileConnected) {
    start(defaults());
    // Not connected: nothing is queued that a later logon would send.
    session->BoxChanged(ui::Box::InterBot, true);
    session->BoxChanged(ui::Box::InterBot, false);
    EXPECT_EQ(session->queuedLines(), 0u);
    logOn();
    socket.sends.clear();
    session->BoxChanged(ui::Box::InterBot, true);
    clock.advance(10);
    ASSERT_FALSE(socket.sends.empty());
    EXPECT_EQ(socket.sends.back(), "/away FeLK`BoT 0.98 [IB]\r\n");
}

TEST_F(SessionTest, RefreshWhileConnectedChangesTheNameAndPanelsOnly) {
    start(defaults());
    logOn();
    const auto attempts = socket.attempts.size();
    dir.write("Options.ini", withValue(dir.read("Options.ini"), "Botname", "Renamed"));
    session->RefreshSettings();
    EXPECT_EQ(session->options().account, "Renamed");
    EXPECT_EQ(view.status[4], "Botname: Renamed");
    EXPECT_EQ(socket.attempts.size(), attempts);
    EXPECT_EQ(socket.state(), platform::Socket::State::Connected);
    EXPECT_TRUE(session->connection().connected());
}

TEST_F(SessionTest, ClosingWhileNotConnectedSavesTheListsAndEnds) {
    start(defaults());
    session->lists().SetUsers({{50, "alice"}});  // in memory only, as after an edit
    EXPECT_TRUE(session->CloseRequested());
    EXPECT_EQ(dir.read("database.txt"), "50 alice\r\n");
    EXPECT_TRUE(dir.exists("safelist.txt"));
    EXPECT_EQ(view.unloads, 1);
    EXPECT_TRUE(view.questionsAsked.empty());
}

TEST_F(SessionTest, CancellingTheQuitQuestionKeepsEverything) {
    start(defaults());
    logOn();
    view.okCancelAnswers = {false};
    EXPECT_FALSE(session->CloseRequested());
    ASSERT_EQ(view.questionsAsked.size(), 1u);
    EXPECT_NE(view.questionsAsked[0].find("Are you sure you want to quit while still connected?"), std::string::npos);
    EXPECT_EQ(view.unloads, 0);
    EXPECT_TRUE(session->connection().connected());
    EXPECT_EQ(socket.state(), platform::Socket::State::Connected);
    EXPECT_FALSE(dir.exists("database.txt"));
}

// The quit question stays open while the connection drops; OK then ends the program with the
// lists as they are at that moment.
TEST_F(SessionTest, TheQuitQuestionAnsweredAfterTheConnectionDropped) {
    start(defaults());
    logOn();
    view.answerLater = true;
    EXPECT_FALSE(session->CloseRequested());
    EXPECT_FALSE(session->CloseRequested());  // a second request waits for the same question
    ASSERT_EQ(view.openQuestions.size(), 1u);
    socket.closeFromPeer();
    EXPECT_FALSE(session->connection().connected());
    session->lists().SetUsers({{50, "alice"}});
    EXPECT_EQ(view.unloads, 0);

    view.answer(true);
    EXPECT_EQ(dir.read("database.txt"), "50 alice\r\n");
    EXPECT_EQ(view.unloads, 1);
    EXPECT_TRUE(session->CloseRequested());  // ended: the window may close
}

// A question still open when the program ends another way is answered into nothing.
TEST_F(SessionTest, AQuitQuestionOutlivedByASignalDoesNothing) {
    start(defaults());
    logOn();
    view.answerLater = true;
    EXPECT_FALSE(session->CloseRequested());
    session->Terminate();
    EXPECT_EQ(view.unloads, 1);
    session->lists().SetUsers({{50, "alice"}});
    view.answer(true);
    EXPECT_EQ(view.unloads, 1);
    EXPECT_EQ(dir.read("database.txt"), "\r\n");  // as Terminate saved it
}

// database.txt cannot be written while a directory stands in its place.
class UnsavableListTest : public SessionTest {
protected:
    void SetUp() override {
        start(defaults());
        std::filesystem::create_directory(dir.file("database.txt"));
    }
    static bool asksExitAnyway(const std::string& asked) {
        return asked.starts_with("FeLK`BoT|Could not save database.txt (") && asked.ends_with("). Exit anyway?");
    }
};

TEST_F(UnsavableListTest, ACloseAsksBeforeEndingAndNoKeepsTheProgramRunning) {
    view.yesNoAnswers = {false, true};
    EXPECT_FALSE(session->CloseRequested());
    ASSERT_EQ(view.questionsAsked.size(), 1u);
    EXPECT_TRUE(asksExitAnyway(view.questionsAsked[0])) << view.questionsAsked[0];
    EXPECT_EQ(view.unloads, 0);
    EXPECT_FALSE(session->connection().closing());
    EXPECT_EQ(session->connection().phase(), net::Phase::Idle) << "the end of the program began";
    EXPECT_EQ(dir.read("safelist.txt"), "\r\n");  // the others were saved

    EXPECT_TRUE(session->CloseRequested());  // Yes this time
    EXPECT_EQ(view.unloads, 1);
}

TEST_F(UnsavableListTest, AfterTheQuitQuestionTheExitQuestionFollows) {
    logOn();
    view.answerLater = true;
    EXPECT_FALSE(session->CloseRequested());
    view.answer(true);  // OK: quit
    ASSERT_EQ(view.openQuestions.size(), 1u);
    EXPECT_TRUE(asksExitAnyway(view.openQuestions.front().asked));
    EXPECT_FALSE(session->CloseRequested());  // waits for the same question
    EXPECT_EQ(view.openQuestions.size(), 1u);
    std::filesystem::remove(dir.file("database.txt"));
    session->lists().SetUsers({{50, "alice"}});
    view.answer(true);  // exit anyway: the lists as they are then
    EXPECT_EQ(view.unloads, 1);
    EXPECT_EQ(dir.read("database.txt"), "50 alice\r\n");
}

TEST_F(UnsavableListTest, ASignalAsksNothingAndTellsWhatWasNotSaved) {
    const std::string unsaved = session->Terminate();
    EXPECT_TRUE(unsaved.starts_with("Could not save database.txt (")) << unsaved;
    EXPECT_TRUE(unsaved.ends_with(").")) << unsaved;
    EXPECT_TRUE(view.questionsAsked.empty());
    EXPECT_EQ(view.unloads, 1);
}

TEST_F(SessionTest, ASignalWithEveryListSavedTellsNothing) {
    start(defaults());
    EXPECT_EQ(session->Terminate(), "");
}

TEST_F(SessionTest, EveryEndSavesTheLists) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        fake::TempDir fresh;
        fake::RecordingView v;
        fresh.write("Options.ini", defaults());
        session::BotSession s(v, platform::Platform{socket, clock, clock, system, icmp, resolver, secrets}, fresh.path());
        s.Load();
        s.lists().SetSafe({"keeper"});
        // Changes of this pass that wait for its end are written too.
        s.lists().AddDesEntry("heir");
        s.BoxChanged(ui::Box::Protection, true);
        EXPECT_EQ(fresh.read("Options.ini"), defaults());
        if (way == 0) s.Terminate();
        if (way == 1) s.Shutdown();
        if (way == 2) {
            v.okCancelAnswers = {true};
            s.Exit();
        }
        EXPECT_EQ(fresh.read("safelist.txt"), "keeper\r\n");
        EXPECT_EQ(fresh.read("autodes.txt"), "heir\r\n");
        EXPECT_NE(fresh.read("Options.ini").find("Protection=1\r\n"), std::string::npos);
        EXPECT_EQ(v.unloads, 1);
    }
}

// A remote command that ended its chunk waits for the framer's hold; every end hands it on
// first, so it is carried out and saved with the lists.
TEST_F(SessionTest, ACommandReadJustBeforeTheEndIsCarriedOut) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        dir.write("database.txt", "100 alice\r\n");
        view.okCancelAnswers = {true};
        start(defaults());
        session->ConnectAction();
        logOn();
        socket.deliver("1004 WHISPER alice 0010 \"adduser carol 50\"\r\n");
        if (way == 0) session->Terminate();
        if (way == 1) session->Shutdown();
        if (way == 2) session->Exit();
        EXPECT_NE(dir.read("database.txt").find("carol"), std::string::npos) << dir.read("database.txt");
        session.reset();
    }
}

TEST_F(SessionTest, APasswordThatCannotBeOpenedIsNeverUsed) {
    start(withValue(defaults(), "Password", "sealed:broken"));
    EXPECT_EQ(session->options().password, std::nullopt);  // no password, not an empty one
    EXPECT_NE(view.logText().find("cannot be decrypted"), std::string::npos);
    EXPECT_EQ(view.logText().find("broken"), std::string::npos);

    // The bot does not log on without it: no attempt, the Connect button stays, the rest goes on.
    session->ConnectAction();
    EXPECT_TRUE(socket.attempts.empty());
    EXPECT_EQ(view.log.back().colour, ui::colour::kRed);
    EXPECT_NE(view.log.back().text.find("password must be entered again in the Options dialog"), std::string::npos);
    clock.advance(8000);  // nor does the reconnect try
    EXPECT_TRUE(socket.attempts.empty());
    EXPECT_TRUE(view.connectVisible);
}

TEST_F(SessionTest, AnAutoConnectWithAPasswordThatCannotBeOpenedDoesNotLogOn) {
    std::string ini = withValue(defaults(), "Password", "sealed:broken");
    ini = withValue(ini, "AutoConnect", "1");
    ini = withValue(ini, "AutoReConnect", "1");
    start(ini);
    clock.advance(8000);
    EXPECT_TRUE(socket.attempts.empty());
    EXPECT_NE(view.logText().find("password must be entered again"), std::string::npos);
}

// A file that exists and cannot be read survives a whole run and its end byte for byte, while
// the rest of the program goes on; the log says which file and why.
TEST_F(SessionTest, FilesThatCannotBeReadSurviveAWholeRun) {
    struct Case {
        const char* what;
        bool asDirectory;
    };
    for (const Case c : {Case{"directories in their place", true}, Case{"mode 000", false}}) {
        SCOPED_TRACE(c.what);
        if (!c.asDirectory && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": root reads a file of mode 000\n";
            continue;
        }
        fake::TempDir fresh;
        fake::RecordingView v;
        for (const char* name : {"Options.ini", "database.txt"}) {
            if (c.asDirectory) {
                std::filesystem::create_directory(fresh.file(name));
            } else {
                fresh.write(name, std::string(name) == "Options.ini" ? defaults() : "90 Owner\r\n");
                std::filesystem::permissions(fresh.file(name), std::filesystem::perms::none);
            }
        }
        auto bytesOf = [&](const char* name) {
            std::filesystem::permissions(fresh.file(name), std::filesystem::perms::owner_read,
                                         std::filesystem::perm_options::add);
            std::string b = c.asDirectory ? "(directory)" : fresh.read(name);
            if (!c.asDirectory) std::filesystem::permissions(fresh.file(name), std::filesystem::perms::none);
            return b + (std::filesystem::is_directory(fresh.file(name)) ? "/" : "");
        };
        const std::string iniBefore = bytesOf("Options.ini"), databaseBefore = bytesOf("database.txt");
        {
            session::BotSession s(v, platform::Platform{socket, clock, clock, system, icmp, resolver, secrets},
                                  fresh.path());
            s.Load();
            s.BoxChanged(ui::Box::Protection, true);
            s.lists().AddAccess("Newcomer", 20);
            clock.advance(0);
            s.Terminate();
        }
        EXPECT_EQ(bytesOf("Options.ini"), iniBefore);
        EXPECT_EQ(bytesOf("database.txt"), databaseBefore);
        EXPECT_TRUE(fresh.exists("safelist.txt"));  // the other lists are saved as ever
        const std::string log = v.logText();
        EXPECT_NE(log.find("Could not read " + fresh.file("Options.ini")), std::string::npos) << log;
        EXPECT_NE(log.find("Could not read database.txt"), std::string::npos) << log;
        EXPECT_NE(log.find("Could not save database.txt"), std::string::npos) << log;
        EXPECT_NE(log.find("Not saved to " + fresh.file("Options.ini")), std::string::npos) << log;
        EXPECT_EQ(v.unloads, 1);
    }
}

TEST_F(SessionTest, AStartWritesNothingWhenNothingChanged) {
    dir.write("Options.ini", defaults());
    const auto stampBefore = platform::StampOf(dir.file("Options.ini"));
    SessionFixture::start(nullptr, secrets);  // the file is there: the fonts and sizes are as stored
    clock.advance(0);
    session->Terminate();
    session.reset();
    EXPECT_EQ(platform::StampOf(dir.file("Options.ini")), stampBefore);
    EXPECT_EQ(dir.read("Options.ini"), defaults());
}

TEST_F(SessionTest, WhisperShortcutsFillTheInputLine) {
    std::string ini = withValue(defaults(), "User1", "alice");
    ini = withValue(ini, "User3", "carol");
    start(ini);
    session->WhisperShortcut(1);
    EXPECT_EQ(view.input, "/w alice ");
    session->WhisperShortcut(3);
    EXPECT_EQ(view.input, "/w carol  ");
    EXPECT_EQ(view.inputFocuses, 2);
}

}  // namespace
