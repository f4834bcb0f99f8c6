#include "ChatFixture.h"

namespace {

class WhoisProbeTest : public chattest::ChatFixture {
protected:
    WhoisProbeTest() {
        boxes.Set(ui::Box::InterBot, true);
        Feed({"2010 NAME FeLKBot", "1007 CHANNEL \"Op Home\"", "1001 USER FeLKBot 0010 [CHAT]"});
    }
};

constexpr const char* kId = "/w Chatter //id;1;FeLK`BoT;0.98;";

TEST_F(WhoisProbeTest, OnlyTheFirstOfTwoChatJoinersIsProbed) {
    Feed({"1002 JOIN Chatter 0010 [CHAT]", "1002 JOIN Second 0010 [CHAT]"});
    EXPECT_EQ(probe.GetZero(), "Chatter");
    clock.advance(3000);
    EXPECT_EQ(send.queued, (std::vector<std::string>{"/whois Chatter"}));
    EXPECT_FALSE(probe.probeTimerActive());
    clock.advance(30000);
    EXPECT_EQ(send.queued.size(), 1u);
}

TEST_F(WhoisProbeTest, AnAwayAnswerWithTheMarkIsAnsweredWithTheId) {
    Feed({"1002 JOIN Chatter 0010 [CHAT]"});
    clock.advance(3000);
    Feed({"1016 INFO \"Chatter is using a Chat client in channel Op Home.\""});
    EXPECT_TRUE(probe.timeoutTimerActive());
    view.log.clear();
    Feed({"1016 INFO \"Chatter is away (FeLK`BoT 0.98 [IB])\""});
    EXPECT_EQ(send.queued, (std::vector<std::string>{"/whois Chatter", kId}));
    EXPECT_EQ(probe.GetZero(), "");
    EXPECT_FALSE(probe.timeoutTimerActive());
    EXPECT_TRUE(probe.probeTimerActive());
    EXPECT_EQ(view.logText(), "");  // the answers are consumed, not shown
    // The next CHAT joiner is probed again.
    Feed({"1002 JOIN Next 0010 [CHAT]"});
    clock.advance(3000);
    EXPECT_EQ(send.queued.back(), "/whois Next");
}

TEST_F(WhoisProbeTest, AnswersMatchTheSlotByExactCase) {
    Feed({"1002 JOIN Chatter 0010 [CHAT]"});
    clock.advance(3000);
    Feed({"1016 INFO \"chatter is using a Chat client in channel Op Home.\""});
    EXPECT_FALSE(probe.timeoutTimerActive());
    Feed({"1016 INFO \"CHATTER is away (FeLK`BoT 0.98 [IB])\""});
    EXPECT_EQ(send.queued, (std::vector<std::string>{"/whois Chatter"}));
    EXPECT_EQ(probe.GetZero(), "Chatter");
    // Not an answer about the slot, so both lines are shown as information.
    EXPECT_NE(view.logText().find("chatter is using"), std::string::npos);
    EXPECT_NE(view.logText().find("CHATTER is away"), std::string::npos);
}

TEST_F(WhoisProbeTest, NoQualifyingAnswerFreesTheSlotAfterTheTimeout) {
    for (const char* away : {"", "1016 INFO \"Chatter is away (gone fishing)\"",
                             "1016 INFO \"chatter is away ([IB])\""}) {
        Feed({"1007 CHANNEL \"Op Home\"", "1002 JOIN Chatter 0010 [CHAT]"});
        clock.advance(3000);
        send.queued.clear();
        Feed({"1016 INFO \"Chatter is using a Chat client.\""});
        if (*away) Feed({away});
        clock.advance(2999);
        EXPECT_EQ(probe.GetZero(), "Chatter") << away;
        clock.advance(1);
        EXPECT_EQ(probe.GetZero(), "") << away;
        EXPECT_FALSE(probe.timeoutTimerActive());
        EXPECT_TRUE(send.queued.empty()) << away;
        // The time-out does not restart the probe timer: the next offer does.
        EXPECT_FALSE(probe.probeTimerActive());
        probe.EnableProbeTimer();
    }
}

TEST_F(WhoisProbeTest, NamesWithHashAndOtherProductsAreNeverProbed) {
    Feed({"1002 JOIN Clan#Bot 0010 [CHAT]", "1002 JOIN Gamer 0010 [STAR]"});
    EXPECT_EQ(probe.GetZero(), "");
    clock.advance(9000);
    EXPECT_TRUE(send.queued.empty());
}

TEST_F(WhoisProbeTest, InterbotOffOrNotConnectedHoldsTheProbe) {
    boxes.Set(ui::Box::InterBot, false);
    Feed({"1002 JOIN Chatter 0010 [CHAT]"});
    clock.advance(6000);
    EXPECT_TRUE(send.queued.empty());
    EXPECT_EQ(probe.GetZero(), "Chatter");
    // Answers are not examined while interbot is off.
    Feed({"1016 INFO \"Chatter is using a Chat client.\""});
    EXPECT_FALSE(probe.timeoutTimerActive());
    EXPECT_EQ(view.log.back().text, "Chatter is using a Chat client.\r\n");
    socket.forceState(platform::Socket::State::Closed);
    boxes.Set(ui::Box::InterBot, true);
    clock.advance(3000);
    EXPECT_TRUE(send.queued.empty());
    socket.forceState(platform::Socket::State::Connected);
    clock.advance(3000);
    EXPECT_EQ(send.queued, (std::vector<std::string>{"/whois Chatter"}));
}

TEST_F(WhoisProbeTest, LeavingFreesTheSlotUnlessDebugViewIsOn) {
    boxes.Set(ui::Box::DebugView, true);
    Feed({"1002 JOIN Chatter 0010 [CHAT]", "1003 LEAVE Chatter 0010"});
    EXPECT_EQ(probe.GetZero(), "Chatter");
    boxes.Set(ui::Box::DebugView, false);
    Feed({"1003 LEAVE chatter 0010"});  // exact comparison
    EXPECT_EQ(probe.GetZero(), "Chatter");
    Feed({"1003 LEAVE Chatter 0010"});
    EXPECT_EQ(probe.GetZero(), "");
}

TEST_F(WhoisProbeTest, AFreedSlotsTimeOutDoesNotCutTheNextProbeShort) {
    Feed({"1002 JOIN Chatter 0010 [CHAT]"});
    clock.advance(3000);
    Feed({"1016 INFO \"Chatter is using a Chat client.\"", "1003 LEAVE Chatter 0010"});
    clock.advance(1000);
    Feed({"1002 JOIN Next 0010 [CHAT]"});
    clock.advance(2500);  // past the first name's time-out
    EXPECT_EQ(probe.GetZero(), "Next");
    Feed({"1016 INFO \"Next is away ([IB])\""});
    EXPECT_EQ(send.queued.back(), "/w Next //id;1;FeLK`BoT;0.98;");
}

// A channel change clears the slot; the cleared name's time-out goes with it.
TEST_F(WhoisProbeTest, AClearStopsTheTimeOut) {
    Feed({"1002 JOIN Chatter 0010 [CHAT]"});
    clock.advance(3000);
    Feed({"1016 INFO \"Chatter is using a Chat client.\""});
    ASSERT_TRUE(probe.timeoutTimerActive());
    Feed({"1007 CHANNEL \"Op Home\""});
    EXPECT_EQ(probe.GetZero(), "");
    EXPECT_FALSE(probe.timeoutTimerActive());
}

TEST_F(WhoisProbeTest, EmptySlotInformationIsOnlyShown) {
    view.log.clear();
    Feed({"1016 INFO \" is using x\"", "1016 INFO \" is away [IB]\""});
    EXPECT_EQ(view.logText(), " is using x\r\n is away [IB]\r\n");
    EXPECT_FALSE(probe.timeoutTimerActive());
    EXPECT_TRUE(send.queued.empty());
}

}  // namespace
