#include <gtest/gtest.h>

#include "CommandFixture.h"

namespace {

using cmdtest::Stage;

constexpr std::uint64_t kOneDayOneHourOneMinuteOneSecond = 90'061'000;
const char* const kOneOfEach = "1 Days, 1 Hours, 1 Minutes, 1 seconds";

TEST(AntiIdleTest, FormatElapsed) {
    struct Case {
        std::uint64_t ms;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 Days, 0 Hours, 0 Minutes, 0 seconds"},
        {59'999, "0 Days, 0 Hours, 0 Minutes, 59 seconds"},
        {kOneDayOneHourOneMinuteOneSecond, kOneOfEach},
        {2 * 86'400'000ULL + 301'000, "2 Days, 0 Hours, 5 Minutes, 1 seconds"},
        {60 * 86'400'000ULL, "60 Days, 0 Hours, 0 Minutes, 0 seconds"},  // past 2^32 ms
    };
    for (const Case& c : cases) EXPECT_EQ(commands::FormatElapsed(c.ms), c.text);
}

TEST(AntiIdleTest, FormatDurationFromATick) {
    Stage s;
    const std::uint64_t start = s.clock.tickMs();
    s.clock.advance(kOneDayOneHourOneMinuteOneSecond);
    EXPECT_EQ(s.idle.FormatDuration(start), kOneOfEach);
    EXPECT_EQ(s.idle.FormatDuration(s.clock.tickMs() + 5000), "0 Days, 0 Hours, 0 Minutes, 0 seconds");
}

TEST(AntiIdleTest, EachKindOfMessage) {
    Stage s;
    s.settings.WriteSetting("Options", "Anti-Idle", "/me is still here");
    s.idle.SetStartTick(s.clock.tickMs());
    s.clock.advance(kOneDayOneHourOneMinuteOneSecond);
    s.system.uptime = kOneDayOneHourOneMinuteOneSecond;
    s.system.phys = 8ULL << 30;
    s.system.swap = (2ULL << 30) + 1536;  // 1.5 kb rounds to 2
    s.system.free = 42;

    const std::pair<int, std::optional<std::string>> cases[] = {
        {1, "/me is still here"},
        {3, std::string("/me - FeLK`BoT 0.98 Beta - Bot Uptime: ") + kOneOfEach},
        {4, std::string("/me - FeLK`BoT 0.98 Beta - Computer Uptime: ") + kOneOfEach},
        {5, std::string("/me - FeLK`BoT 0.98 Beta - [Total Physical RAM: 8388608kb] [Total Virtual memory: "
                        "2097154kb] [Available resources: 42%] [Comp uptime: ") + kOneOfEach + "]"},
        {0, std::nullopt},
        {6, std::nullopt},
    };
    for (const auto& [kind, message] : cases) {
        s.options.idleType = kind;
        SCOPED_TRACE(kind);
        EXPECT_EQ(s.idle.GetIdleMessage(), message);
    }
}

TEST(AntiIdleTest, RandomPicksEachStoredMessage) {
    Stage s;
    s.options.idleType = 2;
    s.settings.WriteSetting("Idles", "Numbers", "3");
    s.settings.WriteSetting("Idles", "IdleNumber1", "one");
    s.settings.WriteSetting("Idles", "IdleNumber2", "two");
    s.settings.WriteSetting("Idles", "IdleNumber3", "three");
    s.settings.WriteSetting("Idles", "IdleNumber4", "never");
    s.clock.setRandomSequence({0.0, 0.34, 0.5, 0.999999});
    const char* expected[] = {"one", "two", "two", "three"};
    for (const char* e : expected) EXPECT_EQ(s.idle.GetIdleMessage(), std::string(commands::kIdlePrefix) + e);
    EXPECT_EQ(s.clock.reseeds(), 4);
}

TEST(AntiIdleTest, RandomWithOneStoredMessagePostsIt) {
    Stage s;
    s.options.idleType = 2;
    s.settings.WriteSetting("Idles", "Numbers", "1");
    s.settings.WriteSetting("Idles", "IdleNumber1", "only");
    s.clock.setRandomSequence({0.0, 0.999999});
    for (int i = 0; i < 2; ++i) EXPECT_EQ(s.idle.GetIdleMessage(), std::string(commands::kIdlePrefix) + "only");
}

TEST(AntiIdleTest, RandomPickOfAnEmptyMessagePostsThePrefixAlone) {
    Stage s;
    s.options.idleType = 2;
    s.settings.WriteSetting("Idles", "Numbers", "2");
    s.settings.WriteSetting("Idles", "IdleNumber2", "two");
    s.clock.setRandomSequence({0.0});
    EXPECT_EQ(s.idle.GetIdleMessage(), std::string(commands::kIdlePrefix));
}

TEST(AntiIdleTest, RandomWithNothingStoredPostsNothing) {
    Stage s;
    s.options.idleType = 2;
    EXPECT_EQ(s.idle.GetIdleMessage(), std::nullopt);
    s.settings.WriteSetting("Idles", "Numbers", "0");
    EXPECT_EQ(s.idle.GetIdleMessage(), std::nullopt);
    s.settings.WriteSetting("Idles", "Numbers", "x");
    EXPECT_EQ(s.idle.GetIdleMessage(), std::nullopt);
}

TEST(AntiIdleTest, TimerPostsOnlyWhileConnectedAndLoggedOn) {
    Stage s;
    s.options.idleType = 1;
    s.settings.WriteSetting("Options", "Anti-Idle", "ping");
    s.options.idleIntervalMs = 300'000;
    s.idle.Start();
    ASSERT_TRUE(s.idle.running());
    s.clock.advance(299'999);
    EXPECT_TRUE(s.out.adds.empty());
    s.clock.advance(1);
    EXPECT_EQ(s.out.adds, std::vector<std::string>{"ping"});

    s.out.logonComplete = false;  // connected, logon not complete
    s.clock.advance(300'000);
    s.socket.forceState(platform::Socket::State::Closed);
    s.out.logonComplete = true;  // a stale flag with the socket closed
    s.clock.advance(300'000);
    EXPECT_EQ(s.out.adds.size(), 1u);

    s.socket.forceState(platform::Socket::State::Connected);
    s.clock.advance(300'000);
    EXPECT_EQ(s.out.adds.size(), 2u);

    s.idle.Stop();
    EXPECT_FALSE(s.idle.running());
    s.clock.advance(900'000);
    EXPECT_EQ(s.out.adds.size(), 2u);
}

TEST(AntiIdleTest, NoIntervalNoTimer) {
    Stage s;
    s.options.idleType = 3;
    s.options.idleIntervalMs = 0;
    s.idle.Start();
    EXPECT_FALSE(s.idle.running());
    EXPECT_EQ(s.clock.activeTimers(), 0);
    s.clock.advance(10'000'000);
    EXPECT_TRUE(s.out.adds.empty());
}

TEST(AntiIdleTest, IdleIntThreeHundred) {
    Stage s;
    s.options.idleType = 3;
    s.idle.SetStartTick(s.clock.tickMs());
    s.options.idleIntervalMs = 10'000;
    s.idle.Start();  // the running timer keeps its interval
    s.idle.IdleCmd("bob", "int 300");
    EXPECT_EQ(s.options.idleIntervalMs, 300'000u);
    EXPECT_EQ(s.Ini("Options", "Idle-Int"), "300");
    EXPECT_EQ(s.out.adds, std::vector<std::string>{"/w bob Set idle interval to: 300"});
    s.clock.advance(10'000);
    EXPECT_EQ(s.out.adds.size(), 2u);

    s.idle.Stop();
    s.idle.Start();
    s.clock.advance(299'999);
    EXPECT_EQ(s.out.adds.size(), 2u);
    s.clock.advance(1);
    EXPECT_EQ(s.out.adds.size(), 3u);
}

TEST(AntiIdleTest, IdleIntStoresAndAnswersAValueThatIsNoNumber) {
    struct Case {
        const char* args;
        const char* value;     // stored and answered
        std::uint64_t interval;  // ms
    } cases[] = {{"int abc", "abc", 0},
                 {"int -5", "-5", 0},
                 {"int  300", "", 0},  // two blanks: the second field is empty
                 {"int 12abc", "12abc", 12'000},
                 {"int 99999999999", "99999999999", settings::kMaxIdleSeconds * 1000}};
    for (const Case& c : cases) {
        Stage s;
        s.options.idleType = 3;
        s.options.idleIntervalMs = 7000;
        s.idle.IdleCmd("bob", c.args);
        SCOPED_TRACE(c.args);
        EXPECT_EQ(s.options.idleIntervalMs, c.interval);
        EXPECT_NE(s.dir.read("Options.ini").find(std::string("Idle-Int=") + c.value + "\r\n"), std::string::npos);
        EXPECT_EQ(s.out.adds, std::vector<std::string>{std::string("/w bob Set idle interval to: ") + c.value});
        // An interval of 0 still starts no timer.
        s.idle.Start();
        EXPECT_EQ(s.idle.running(), c.interval != 0);
    }
}

TEST(AntiIdleTest, IdleCmdOtherWordsChangeNothing) {
    for (const char* args : {"int", "type random", "status", "INTERVAL 5", ""}) {
        Stage s;
        s.options.idleIntervalMs = 7000;
        s.idle.IdleCmd("bob", args);
        SCOPED_TRACE(args);
        EXPECT_EQ(s.options.idleIntervalMs, 7000u);
        EXPECT_TRUE(s.out.adds.empty());
        EXPECT_EQ(s.Ini("Options", "Idle-Int"), "");
    }
    Stage s;
    s.idle.IdleCmd("bob", "INT 5 extra");
    EXPECT_EQ(s.options.idleIntervalMs, 5000u);
}

TEST(AntiIdleTest, AddIdleAppends) {
    Stage s;
    EXPECT_TRUE(s.idle.AddIdle("first"));
    EXPECT_TRUE(s.idle.AddIdle("second one"));
    EXPECT_EQ(s.Ini("Idles", "Numbers"), "2");
    EXPECT_EQ(s.Ini("Idles", "IdleNumber1"), "first");
    EXPECT_EQ(s.Ini("Idles", "IdleNumber2"), "second one");
    EXPECT_TRUE(s.warnings.empty());  // a missing count is simply 0
}

TEST(AntiIdleTest, AddIdleRefusesWhatTheFileCannotHold) {
    Stage s;
    EXPECT_FALSE(s.idle.AddIdle("two\r\nNumbers=99"));
    EXPECT_FALSE(s.idle.AddIdle(std::string("nul\0x", 5)));
    EXPECT_FALSE(s.idle.AddIdle("   "));
    EXPECT_EQ(s.Ini("Idles", "Numbers"), "");
}

TEST(AntiIdleTest, AddAnIdlePrompt) {
    const std::string ok(229, 'i'), tooLong(230, 'i');
    {
        Stage s;
        s.view.promptAnswers = {ok};
        s.idle.AddIdleMenu();
        EXPECT_EQ(s.view.questionsAsked, std::vector<std::string>{"New Idle|Enter a new idle to add"});
        EXPECT_EQ(s.Ini("Idles", "IdleNumber1"), ok);
    }
    {
        Stage s;
        s.view.promptAnswers = {tooLong, std::string("short")};
        s.view.retryCancelAnswers = {true};
        s.idle.AddIdleMenu();
        EXPECT_EQ(s.view.questionsAsked,
                  (std::vector<std::string>{"New Idle|Enter a new idle to add", "Error|Idle is too long.",
                                            "New Idle|Enter a new idle to add"}));
        EXPECT_EQ(s.Ini("Idles", "Numbers"), "1");
        EXPECT_EQ(s.Ini("Idles", "IdleNumber1"), "short");
    }
    {
        Stage s;
        s.view.promptAnswers = {tooLong};
        s.view.retryCancelAnswers = {false};
        s.idle.AddIdleMenu();
        EXPECT_EQ(s.view.questionsAsked.size(), 2u);
        EXPECT_EQ(s.Ini("Idles", "Numbers"), "");
    }
    {
        Stage s;
        s.view.promptAnswers = {std::string()};  // cancelled
        s.idle.AddIdleMenu();
        EXPECT_EQ(s.Ini("Idles", "Numbers"), "");
    }
}

TEST(AntiIdleTest, TheIdlePromptGoesOnWhenEachAnswerComes) {
    Stage s;
    s.view.answerLater = true;
    s.idle.AddIdleMenu();
    s.view.answerPrompt(std::string(230, 'i'));
    s.view.answer(true);  // Retry: the prompt again
    ASSERT_EQ(s.view.openQuestions.size(), 1u);
    EXPECT_EQ(s.Ini("Idles", "Numbers"), "");
    s.view.answerPrompt(std::string("later"));
    EXPECT_EQ(s.Ini("Idles", "IdleNumber1"), "later");
    EXPECT_EQ(s.view.questionsAsked.size(), 3u);
}

TEST(AntiIdleTest, AddSelectionToIdle) {
    Stage s;
    s.idle.AddSelectionToIdle("");
    s.idle.AddSelectionToIdle("two\r\nlines");
    s.idle.AddSelectionToIdle("half\nline");
    EXPECT_EQ(s.Ini("Idles", "Numbers"), "");
    s.idle.AddSelectionToIdle("a line of talk");
    EXPECT_EQ(s.Ini("Idles", "IdleNumber1"), "a line of talk");
}

TEST(AntiIdleTest, Notes) {
    Stage s;
    s.idle.ShowNotes();
    ASSERT_EQ(s.view.messages.size(), 1u);
    EXPECT_EQ(s.view.messages[0].icon, ui::MessageIcon::Information);
    EXPECT_EQ(s.view.messages[0].title, "Info");
    EXPECT_FALSE(s.view.messages[0].text.empty());
}

}  // namespace
