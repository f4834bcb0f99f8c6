/*
 * Puts a SessionBot on top of a session that the fixture has already logged on, then checks what
 * its submitted lines, actions and callbacks do.
 */
#include <gtest/gtest.h>

#include "control/SessionBot.h"
#include "session/SessionFixture.h"

namespace {

class SessionBotTest : public SessionFixture {
protected:
    void SetUp() override {
        std::string ini = withValue(withValue(defaults(), "Password", "secret"), "ConnectionType", "2");
        start(&ini, secrets);
        session->ConnectAction();
        socket.acceptConnection();
        // The connection has to be accepted before this reply arrives; the test later expects the
        // name in it back from botName.
        receive("2010 NAME Relay\r\n");
    }
    fake::PlainSecretBox secrets;
    // Counters rather than flags, so a callback that runs twice fails too.
    int reloads = 0, stops = 0;
};

TEST_F(SessionBotTest, ALineGoesThroughTheInputLineAndWhatTheOperatorTypedStays) {
    control::SessionBot bot(*session, [&] { ++reloads; }, [&] { ++stops; });
    view.input = "half typed";
    bot.submit("/addsafe bob");
    EXPECT_NE(view.logText().find("Added: bob to safelist."), std::string::npos) << view.logText();
    EXPECT_EQ(view.input, "half typed");
    EXPECT_EQ(bot.phase(), "logged on");
    EXPECT_EQ(bot.botName(), "Relay");
    EXPECT_TRUE(bot.act("refreshSettings", ""));
    EXPECT_FALSE(bot.act("format", ""));
    bot.reload();
    bot.stop();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(stops, 1);
}

}  // namespace
