#include "moderation/ListCommands.h"

#include "ModerationFixture.h"

namespace {

const std::string kFormat = "error in adding user, correct format: adduser <name> <access>";

struct ListCommandsTest : ModerationFixture {
    moderation::ListCommands commands{lists, queue, out, view};
};

TEST_F(ListCommandsTest, RemoteAddUser) {
    struct Case {
        const char* args;
        std::string reply;
        int stored;  // level of Bob afterwards (10 = not listed)
    } cases[] = {
        {"Bob 200", "/w Req added Bob to access with 200 privileges.", 200},
        {"bob 050 ignored words", "/w Req added bob to access with 050 privileges.", 50},
        {"Bob 50.5", "/w Req added Bob to access with 50.5 privileges.", 50},  // halves to even
        {"Bob", "/w Req " + kFormat, 10},
        {"Bob abc", "/w Req " + kFormat, 10},
        {"Bob 256", "/w Req " + kFormat, 10},
        {"Bob -1", "/w Req " + kFormat, 10},
        {"Bob  50", "/w Req " + kFormat, 10},  // split at every blank: the level field is empty
        {" 50", "/w Req " + kFormat, 10},      // no name
        {"", "/w Req " + kFormat, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        lists.Clear(moderation::ListFile::Database);
        commands.AddUserCmd("Req", c.args);
        EXPECT_EQ(sent(), Lines{c.reply});
        EXPECT_EQ(lists.GetAccess("Bob"), c.stored);
        EXPECT_EQ(lists.users().size(), c.stored == 10 ? 0u : 1u);
    }
    EXPECT_EQ(dir.read("database.txt"), "50 Bob\r\n");
}

TEST_F(ListCommandsTest, ConsoleAddUserShowsTheResultAndChangesNothingOnABadLevel) {
    commands.AddUserCon("Amy 07");
    EXPECT_EQ(view.logText(), "Added Amy to access with 07 privileges.\r\n");
    EXPECT_EQ(lists.GetAccess("amy"), 7);
    view.log.clear();
    commands.AddUserCon("Amy x");
    commands.AddUserCon("Amy");
    EXPECT_EQ(view.logText(), kFormat + "\r\n" + kFormat + "\r\n");
    EXPECT_EQ(lists.GetAccess("amy"), 7);
    EXPECT_EQ(view.log.front().colour, ui::colour::kBlue);
    EXPECT_EQ(sent(), Lines{});
}

TEST_F(ListCommandsTest, WhoisReportsTheLevelOfTheFirstWord) {
    lists.SetUsers({{80, "Boss"}});
    commands.WhoisCmd("boss and more", "Req");
    commands.WhoisCmd("nobody", "Req");
    EXPECT_EQ(sent(), (Lines{"/w Req boss has: 80 privileges.", "/w Req nobody has: 10 privileges."}));
    commands.WhoisCon("BOSS");
    EXPECT_EQ(view.logText(), "BOSS has: 80 privileges.\r\n");
}

TEST_F(ListCommandsTest, AddSafeDesAndShit) {
    commands.AddSafeCmd("one two three", "Req");
    commands.AddSafeCmd("single", "Req");
    commands.AddDesCmd("heir more", "Req");
    commands.AddShitCmd("lamer   you are  banned ", "Req");
    commands.AddShitCmd("*bot*", "Req");
    EXPECT_EQ(sent(), (Lines{"/w Req Added: one to safelist.", "/w Req Added: single to safelist.",
                             "/w Req Added: heir to autodes list.", "/w Req Added: lamer to shitlist.",
                             "/w Req Added: *bot* to shitlist."}));
    EXPECT_EQ(lists.safe(), (Lines{"one", "single"}));
    EXPECT_EQ(lists.autodes(), Lines{"heir"});
    ASSERT_EQ(lists.shit().size(), 2u);
    EXPECT_EQ(lists.shit()[0].reason, "you are  banned");
    EXPECT_EQ(lists.shit()[1].reason, "Tagbanned.");
    EXPECT_EQ(dir.read("shitlist.txt"), "lamer you are  banned\r\n*bot* Tagbanned.\r\n");

    // An argument with no name adds nothing and claims nothing.
    commands.AddSafeCmd(" lead", "Req");
    commands.AddDesCmd("", "Req");
    commands.AddShitCmd(" x y", "Req");
    EXPECT_EQ(sent(), Lines{});
    EXPECT_EQ(lists.safe().size(), 2u);
    EXPECT_EQ(lists.shit().size(), 2u);

    // Console forms add without any reply.
    commands.AddSafeCon("c1 c2");
    commands.AddDesCon("d1");
    commands.AddShitCon("t1 reason here");
    commands.AddShitCon("t2");
    EXPECT_EQ(sent(), Lines{});
    EXPECT_EQ(view.logText(), "");
    EXPECT_EQ(lists.GetSafeIndex("c1"), 2);
    EXPECT_EQ(lists.GetDesIndex("d1"), 1);
    EXPECT_EQ(lists.shit()[2].reason, "reason here");
    EXPECT_EQ(lists.shit()[3].reason, "Tagbanned.");
}

TEST_F(ListCommandsTest, AddToAccessPromptsAndOffersRetryOutOfRange) {
    const std::string ask = "Access|Enter ammount of access new user will have";
    const std::string error = "Error|Access must be between 0 and 100";
    struct Case {
        const char* what;
        std::string selected;
        std::vector<std::optional<std::string>> answers;
        std::vector<bool> retries;
        Lines questions;
        int stored;
    } cases[] = {
        {"nothing selected", "", {"50"}, {}, {}, 10},
        {"a fraction is rounded", "Joe", {"50.4"}, {}, {ask}, 50},
        {"the top of the range", "Joe", {"100"}, {}, {ask}, 100},
        {"zero", "Joe", {" 0 "}, {}, {ask}, 0},
        {"letters end silently", "Joe", {"abc"}, {}, {ask}, 10},
        {"an empty answer ends silently", "Joe", {""}, {}, {ask}, 10},
        {"cancel ends silently", "Joe", {std::nullopt}, {}, {ask}, 10},
        {"101 then retry", "Joe", {"101", "70"}, {true}, {ask, error, ask}, 70},
        {"-1 then cancel", "Joe", {"-1"}, {false}, {ask, error}, 10},
        {"far past 16 bits", "Joe", {"99999999"}, {false}, {ask, error}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lists.Clear(moderation::ListFile::Database);
        view.questionsAsked.clear();
        view.promptAnswers.assign(c.answers.begin(), c.answers.end());
        view.retryCancelAnswers.assign(c.retries.begin(), c.retries.end());
        commands.AddToAccess(c.selected);
        EXPECT_EQ(view.questionsAsked, c.questions);
        EXPECT_EQ(lists.GetAccess("joe"), c.stored);
    }
}

// Answered later, each step goes on from its answer: the Retry opens the prompt again, and the
// level is stored over whatever the list holds by then.
TEST_F(ListCommandsTest, AddToAccessGoesOnWhenEachAnswerComes) {
    view.answerLater = true;
    commands.AddToAccess("Joe");
    view.answerPrompt("101");
    ASSERT_EQ(view.openQuestions.size(), 1u);
    EXPECT_EQ(view.openQuestions.front().asked, "Error|Access must be between 0 and 100");
    lists.AddAccess("joe", 30);  // a remote adduser meanwhile
    view.answer(true);
    ASSERT_EQ(view.openQuestions.size(), 1u);
    EXPECT_EQ(view.openQuestions.front().asked, "Access|Enter ammount of access new user will have");
    EXPECT_EQ(lists.GetAccess("Joe"), 30);
    view.answerPrompt("70");
    EXPECT_TRUE(view.openQuestions.empty());
    EXPECT_EQ(lists.GetAccess("Joe"), 70);
    EXPECT_EQ(lists.users().size(), 1u);
}

}  // namespace
