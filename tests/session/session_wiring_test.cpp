// The whole road of a request through the real session: bytes from the socket, framer, event
// parser, handlers, command interpreter, moderation, send queue, and bytes back on the wire.
#include "SessionFixture.h"

#include "commands/RequirementKeys.h"

namespace {


class SessionWiringTest : public SessionFixture {
protected:
    void SetUp() override {
        std::string ini = defaults();
        ini = withValue(ini, "Botname", "Relay");
        ini = withValue(ini, "Password", "secret");
        ini = withValue(ini, "Homechannel", "Home");
        ini = withValue(ini, "ConnectionType", "2");
        ini = withValue(ini, "Trigger", "!");
        ini = withValue(ini, "Commands", "0");
        ini = withValue(ini, "Protection", "1");
        dir.write("database.txt", "80 boss\r\n");
        start(&ini, secrets);
        session->ConnectAction();
        socket.acceptConnection();
    }
    // What went on the wire since the last call.
    std::string wire() {
        std::string w = socket.wire.substr(seen);
        seen = socket.wire.size();
        return w;
    }

    std::size_t seen = 0;
};

TEST_F(SessionWiringTest, LogonJoinsHomeAndAnswersCommandsOnTheWire) {
    EXPECT_EQ(wire(), std::string("\x03\x04", 2) + "Relay\r\nsecret\r\n");
    receive("Connection from [127.0.0.1]\r\n2010 NAME Relay\r\n");
    EXPECT_EQ(wire(), "/join Home\r\n/away FeLK`BoT 0.98\r\n");
    EXPECT_EQ(view.status[2], "Connected to: " + session->options().server);

    receive("1007 CHANNEL \"Home\"\r\n1001 USER boss 0010 [CHAT]\r\n1001 USER Relay 0012 [CHAT]\r\n");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"boss", "Relay"}));
    EXPECT_EQ(view.channelLabel, "Home  (2)");

    // A whispered command from a level-80 user reaches the channel; an unlisted one does not.
    receive("1004 WHISPER boss 0010 \"say hello\"\r\n1004 WHISPER nobody 0010 \"say nope\"\r\n");
    clock.advance(10);
    EXPECT_EQ(wire(), "hello\r\n");
    clock.advance(5000);
    EXPECT_EQ(wire(), "");
}

TEST_F(SessionWiringTest, ProtectionBansAJoinerOnceTheBotHoldsOps) {
    receive("2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n1001 USER Relay 0010 [CHAT]\r\n");
    receive("1009 USER Relay 0012\r\n");
    EXPECT_TRUE(session->channel().haveOps());
    wire();
    clock.advance(10000);  // let the sweep of the channel (the bot itself) go out
    wire();
    receive("1002 JOIN stranger 0010 [STAR]\r\n");
    clock.advance(10000);
    EXPECT_NE(wire().find("/ban stranger Protection Enabled.\r\n"), std::string::npos);
}

TEST_F(SessionWiringTest, ALineSplitAcrossChunksIsHandledOnce) {
    receive("2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n");
    receive("1001 USER bo");
    receive("ss 0010 [CHAT]\r\n");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"boss"}));
}

TEST_F(SessionWiringTest, IbAndProtectOnRunTheClickActionAlsoWhenAlreadyOn) {
    socket.deliver("2010 NAME Relay\r\n");
    session->BoxChanged(ui::Box::InterBot, true);
    clock.advance(20000);
    wire();
    // The file says off while the box is on: only a click action writes it again.
    session->settings().WriteSetting("Options", "Protection", "0");
    socket.deliver("1004 WHISPER boss 0010 \"ib on\"\r\n1004 WHISPER boss 0010 \"protect on\"\r\n");
    for (int i = 0; i < 10; ++i) clock.advance(5000);
    EXPECT_EQ(wire(), "/away FeLK`BoT 0.98 [IB]\r\n/w boss Interbot Enabled.\r\n/w boss Protection Enabled.\r\n");
    EXPECT_NE(dir.read("Options.ini").find("\r\nProtection=1\r\n"), std::string::npos);
}

TEST_F(SessionWiringTest, ReloadReadsTheCommandLevelsAgain) {
    receive("2010 NAME Relay\r\n");
    wire();
    session->settings().WriteSetting("Commands", "Say", "90");
    socket.deliver("1004 WHISPER boss 0010 \"say before\"\r\n");
    clock.advance(5000);
    EXPECT_EQ(wire(), "before\r\n");
    socket.deliver("1004 WHISPER boss 0010 \"reload\"\r\n1004 WHISPER boss 0010 \"say after\"\r\n");
    clock.advance(5000);
    EXPECT_EQ(session->requirements().Say, 90);
    EXPECT_EQ(wire(), "");  // boss (80) is below the reloaded level
}

TEST_F(SessionWiringTest, ConsoleLinesGoThroughTheQueue) {
    receive("2010 NAME Relay\r\n");
    wire();
    view.input = "/server";
    session->SubmitInput();
    EXPECT_NE(view.logText().find("Current server is: "), std::string::npos);
    view.input = "plain chat";
    session->SubmitInput();
    clock.advance(10);
    EXPECT_EQ(wire(), "plain chat\r\n");
    EXPECT_EQ(view.history.front(), "plain chat");
}

// A bot that sits quietly in its channel has no timer counting, so it does not wake; a drop
// brings the reconnect back, 4 seconds on.
TEST_F(SessionWiringTest, AQuietBotHasNoTimerCountingUntilTheConnectionDrops) {
    receive("2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n1001 USER Relay 0010 [CHAT]\r\n");
    clock.advance(20000);
    EXPECT_EQ(clock.activeTimers(), 0);

    session->BoxChanged(ui::Box::InterBot, true);
    receive("1002 JOIN newcomer 0010 [CHAT]\r\n");
    clock.advance(20000);
    EXPECT_NE(socket.wire.find("/whois newcomer\r\n"), std::string::npos) << "the probe counts for a name";

    const std::size_t attempts = socket.attempts.size();
    socket.closeFromPeer();
    clock.advance(3999);
    EXPECT_EQ(socket.attempts.size(), attempts);
    clock.advance(1);
    EXPECT_EQ(socket.attempts.size(), attempts + 1) << "AutoReConnect tries again";
}

}  // namespace
