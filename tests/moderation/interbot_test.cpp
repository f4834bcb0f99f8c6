#include "moderation/Interbot.h"

#include <clocale>
#include <cstdlib>

#include "ModerationFixture.h"
#include "support/CommaLocale.h"

namespace {

const std::string kId = " //id;1;FeLK`BoT;0.98;";

struct InterbotTest : ModerationFixture {
    moderation::Interbot interbot{lists, roster, list, queue, channel, options, clock};

    int iconOf(const std::string& name) {
        int p = list.FindName(name);
        return p ? view.items.at(static_cast<std::size_t>(p - 1)).icon : -1;
    }
    bool isBot(const std::string& name) { return roster.at(roster.GetRosterIndex(name)).isBot; }
};

TEST_F(InterbotTest, SendIdWhispersTheIdLine) {
    interbot.SendID("Other");
    EXPECT_EQ(sent(), Lines{"/w Other //id;1;FeLK`BoT;0.98;"});
}

// Each kind with a handler: its icon, an answer once per stay, the kind name in any case.
TEST_F(InterbotTest, KnownKindsAreMarkedAndAnsweredOncePerStay) {
    struct Case {
        const char* kind;
        int icon;
    } cases[] = {{"ChaZ", 11},        {"HADES", 12},       {"phatbot", 13},     {"RaiBot", 14},
                 {"Raptor Chat", 15}, {"SaneBot", 16},     {"SUBBOT", 17},      {"UltimateBot", 18},
                 {"Winters Bot", 19}, {"FeLK`BoT", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string bot = std::string("B_") + c.kind;
        join(bot);
        const std::string message = std::string("id;1;") + c.kind + ";2.0;";
        interbot.ParseInterbot(bot, message);
        EXPECT_EQ(sent(), Lines{"/w " + bot + kId});
        EXPECT_EQ(iconOf(bot), c.icon);
        EXPECT_TRUE(isBot(bot));

        interbot.ParseInterbot(bot, message);
        EXPECT_EQ(sent(), Lines{});

        join(bot);  // leaves and comes back: identified afresh
        interbot.ParseInterbot(bot, message);
        EXPECT_EQ(sent(), Lines{"/w " + bot + kId});
    }
}

TEST_F(InterbotTest, KnownKindOutsideTheRosterGetsNoAnswer) {
    interbot.ParseInterbot("Away", "id;1;chaz;1;");
    EXPECT_EQ(sent(), Lines{});
}

TEST_F(InterbotTest, OperatorsAndSquelchedUsersAreMarkedWithoutAnIconChange) {
    const char* flags[] = {"0002", "0012", "0020", "0030"};
    for (const char* f : flags) {
        SCOPED_TRACE(f);
        const std::string bot = std::string("U") + f;
        join(bot, f);
        interbot.ParseInterbot(bot, "id;1;hades;1;");
        EXPECT_EQ(sent(), Lines{"/w " + bot + kId});
        EXPECT_EQ(iconOf(bot), chat::icon::kChat);
        EXPECT_TRUE(isBot(bot));
    }
}

TEST_F(InterbotTest, OtherKindsAreAnsweredEveryTime) {
    join("Chew");
    const char* kinds[] = {"chewbot", "ev][L`bot", "KaneBot", "lagbot", "purpletooth", "whatever", ""};
    for (const char* k : kinds) {
        SCOPED_TRACE(k);
        for (const char* who : {"Chew", "Absent"}) {
            for (int twice = 0; twice < 2; ++twice) {
                interbot.ParseInterbot(who, std::string("id;1;") + k + ";1");
                EXPECT_EQ(sent(), Lines{std::string("/w ") + who + kId});
            }
        }
        EXPECT_TRUE(isBot("Chew"));
        EXPECT_EQ(iconOf("Chew"), chat::icon::kChat);
    }
}

TEST_F(InterbotTest, CommandWordIsExactAndShortMessagesAreIgnored) {
    join("Bot");
    channel.SetOps(true);
    options.interbot = {0, 0, 0, true, true, true};
    const char* messages[] = {"ID;1;chaz;1", "Id;1;chaz;1", "id;1", "id", "", "designate;1", "Designate;;1",
                              "OP;;1", "LEAVE;;5", "mute;;1", "unmute;;1", ";;;", "id chaz"};
    for (const char* m : messages) {
        interbot.ParseInterbot("Bot", m);
        EXPECT_EQ(sent(), Lines{}) << m;
    }
    EXPECT_FALSE(interbot.leaveWaiting());
}

TEST_F(InterbotTest, DesignateAndOpRequestsWithTheirConditions) {
    lists.SetUsers({{50, "Bot"}});
    struct Case {
        const char* what;
        const char* message;
        int designateLevel, opLevel;
        bool haveOps, designateEnabled, opEnabled;
        Lines expected;
    } cases[] = {
        {"designate at exactly the level", "designate;x;1", 50, 0, true, true, true, {"/designate Bot"}},
        {"designate below the level", "designate;x;1", 51, 0, true, true, true, {}},
        {"designate, field 3 not 1", "designate;x;2", 0, 0, true, true, true, {}},
        {"designate, field 3 with a blank", "designate;x; 1", 0, 0, true, true, true, {}},
        {"designate without ops", "designate;x;1", 0, 0, false, true, true, {}},
        {"designate disabled", "designate;x;1", 0, 0, true, false, true, {}},
        {"op passes", "op;;1;extra", 0, 50, true, true, true, {"/designate Bot", "/resign"}},
        {"op below the level", "op;;1", 0, 51, true, true, true, {}},
        {"op without ops", "op;;1", 0, 0, false, true, true, {}},
        {"op disabled", "op;;1", 0, 0, true, true, false, {}},
        {"op, field 3 not 1", "op;;0", 0, 0, true, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        channel.SetOps(c.haveOps);
        options.interbot = {c.designateLevel, c.opLevel, 0, c.designateEnabled, c.opEnabled, true};
        interbot.ParseInterbot("Bot", c.message);
        EXPECT_EQ(sent(), c.expected);
    }
}

struct LeaveTest : InterbotTest {
    void SetUp() override {
        lists.SetUsers({{40, "Bot"}});
        options.interbot.leaveLevel = 40;
        options.interbot.leaveEnabled = true;
        channel.SetCurrentChannel("Home Channel");
    }
};

TEST_F(LeaveTest, LeavesAtOnceAndComesBackWhenTheWaitEnds) {
    channel.SetOps(false);  // not needed
    interbot.ParseInterbot("Bot", "leave;;30");
    EXPECT_EQ(sent(), Lines{"/join \xA6"});
    EXPECT_EQ(interbot.IBReturnChannel(), "Home Channel");
    clock.advance(29999);
    EXPECT_EQ(sent(), Lines{});
    clock.advance(1);
    EXPECT_EQ(sent(), Lines{"/join Home Channel"});
    EXPECT_FALSE(interbot.leaveWaiting());
}

TEST_F(LeaveTest, FractionalSecondsAreWaited) {
    interbot.ParseInterbot("Bot", "leave;;1.5;");
    sent();
    clock.advance(1499);
    EXPECT_EQ(sent(), Lines{});
    clock.advance(1);
    EXPECT_EQ(sent(), Lines{"/join Home Channel"});
}


TEST_F(LeaveTest, FractionalSecondsWhateverTheNumberFormat) {
    fake::CommaDecimalNumbers comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made here";
    interbot.ParseInterbot("Bot", "leave;;1.5");
    sent();
    clock.advance(1499);
    EXPECT_EQ(sent(), Lines{});
    clock.advance(1);
    EXPECT_EQ(sent(), Lines{"/join Home Channel"});
}

TEST_F(LeaveTest, ASecondRequestWhileAwayStillBringsTheBotBackToTheFirstChannel) {
    interbot.ParseInterbot("Bot", "leave;;30");
    EXPECT_EQ(sent(), Lines{"/join \xA6"});
    channel.SetCurrentChannel("\xA6");
    clock.advance(10000);
    interbot.ParseInterbot("Bot", "leave;;100");
    EXPECT_EQ(sent(), Lines{});
    clock.advance(20000);
    EXPECT_EQ(sent(), Lines{"/join Home Channel"});
    clock.advance(200000);
    EXPECT_EQ(sent(), Lines{});

    // Once back, a new request saves the channel afresh.
    channel.SetCurrentChannel("Home Channel");
    interbot.ParseInterbot("Bot", "leave;;1");
    clock.advance(1000);
    EXPECT_EQ(sent(), (Lines{"/join \xA6", "/join Home Channel"}));
}

TEST_F(LeaveTest, RefusedRequestsLeaveNothingWaiting) {
    struct Case {
        const char* what;
        const char* message;
        int level;
        bool enabled;
    } cases[] = {
        {"seconds not a number", "leave;;soon", 40, true},
        {"seconds missing", "leave;;", 40, true},
        {"two fields", "leave;30", 40, true},
        {"below the level", "leave;;30", 41, true},
        {"disabled", "leave;;30", 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        options.interbot.leaveLevel = c.level;
        options.interbot.leaveEnabled = c.enabled;
        interbot.ParseInterbot("Bot", c.message);
        EXPECT_FALSE(interbot.leaveWaiting());
        clock.advance(100000);
        EXPECT_EQ(sent(), Lines{});
    }
}

}  // namespace
