/*
 * Checks the texts of the list commands. A whispered reply opens with "/w" and the asker's name,
 * lands in s.out.adds, and is split into further messages once the line has grown past 235
 * characters; the local form writes one line to the log, however long. A test fills the Stage's
 * lists, calls a command on s.replies and compares the result down to the trailing ", ". The
 * length is looked at before an entry is handled, so a message can pass the limit by its last
 * entry. The last test covers how a typed rank becomes a number.
 */
#include <gtest/gtest.h>

#include "CommandFixture.h"

namespace {

using cmdtest::Stage;

TEST(ListRepliesTest, TwoSafeNamesOnOneWhisper) {
    Stage s;
    s.lists.AddSafeEntry("alice");
    s.lists.AddSafeEntry("bob");
    s.replies.ListSafeCmd("bob");
    EXPECT_EQ(s.out.adds, std::vector<std::string>{"/w bob Safelist: alice, bob, "});
}

TEST(ListRepliesTest, ThirtyTenCharacterNamesSplitPastTwoHundredThirtyFive) {
    Stage s;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        // Ten characters in all: "name", two digits and "xxxx". The zero in front of 0 to 9 keeps
        // the width fixed, and the counts of 18 and 19 entries below depend on that.
        names.push_back("name" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "xxxx");
        ASSERT_EQ(names.back().size(), 10u);
    }
    s.lists.SetSafe(names);
    s.replies.ListSafeCmd("bob");
    // "/w bob Safelist: " is 17 characters and each entry adds 12: after 18 entries the line
    // holds 233 (kept), after 19 it holds 245, so it is flushed before the twentieth.
    ASSERT_EQ(s.out.adds.size(), 2u);
    // The second message starts over with a header of 27 characters and takes the last 11 entries:
    // 27 + 11 * 12 = 159, so no third message follows.
    std::string first = "/w bob Safelist: ", second = "/w bob Safelist continued: ";
    for (int i = 0; i < 19; ++i) first += names[i] + ", ";
    for (int i = 19; i < 30; ++i) second += names[i] + ", ";
    EXPECT_EQ(first.size(), 245u);
    EXPECT_EQ(s.out.adds[0], first);
    EXPECT_EQ(s.out.adds[1], second);
}

TEST(ListRepliesTest, EachListHasItsContinuationHeader) {
    // 240 characters pass the limit by themselves, so whatever the header's length, the line is
    // sent before "x", and "x" has to open the continuation.
    const std::string longName(240, 'n');
    struct Case {
        const char* list;
        // Plain function pointers are enough, because the lambdas in the table capture nothing;
        // what they need comes in as arguments.
        void (*fill)(Stage&, const std::string&);
        void (*ask)(Stage&);
        const char* first;
        const char* continued;
        const char* entry;  // how the second entry "x" is listed
    } cases[] = {
        {"safe", [](Stage& s, const std::string& n) { s.lists.SetSafe({n, "x"}); },
         [](Stage& s) { s.replies.ListSafeCmd("bob"); }, " Safelist: ", " Safelist continued: ", "x, "},
        {"autodes", [](Stage& s, const std::string& n) { s.lists.SetDes({n, "x"}); },
         [](Stage& s) { s.replies.ListDesCmd("bob"); }, " Autodes list: ", " Autodes continued: ", "x, "},
        {"shit", [](Stage& s, const std::string& n) { s.lists.SetShit({{n, "r"}, {"x", "r"}}); },
         [](Stage& s) { s.replies.ListShitCmd("bob"); }, " Shitlist: ", " Shitlist continued: ", "x, "},
        {"access", [](Stage& s, const std::string& n) { s.lists.SetUsers({{1, n}, {2, "x"}}); },
         [](Stage& s) { s.replies.ListAccessCmd("bob"); }, " Accesslist: ", " Accesslist continued: ", "x - 2, "},
    };
    for (const Case& c : cases) {
        // A new Stage per case keeps one list's entries and replies out of the next case's count.
        Stage s;
        c.fill(s, longName);
        c.ask(s);
        SCOPED_TRACE(c.list);
        ASSERT_EQ(s.out.adds.size(), 2u);
        // Compares the opening alone: 6 is the length of "/w bob". What follows the header
        // differs, as the access list puts the level behind the long name.
        EXPECT_EQ(s.out.adds[0].substr(0, 6 + std::string(c.first).size()), "/w bob" + std::string(c.first));
        EXPECT_EQ(s.out.adds[1], "/w bob" + std::string(c.continued) + c.entry);
    }
}

TEST(ListRepliesTest, ExactlyTwoHundredThirtyFiveIsNotFlushed) {
    // "/w bob Safelist: " (17) + name + ", " is 235 for a 216-character name, 236 for 217.
    for (std::size_t nameLength : {216u, 217u}) {
        Stage s;
        const std::string longName(nameLength, 'n');
        s.lists.AddSafeEntry(longName);
        s.lists.AddSafeEntry("x");
        s.replies.ListSafeCmd("bob");
        SCOPED_TRACE(nameLength);
        // At 235 the short entry is still appended, which gives 235 + 3 = 238 characters in one
        // message; the length is not looked at again after the last entry.
        if (nameLength == 216)
            EXPECT_EQ(s.out.adds, std::vector<std::string>{"/w bob Safelist: " + longName + ", x, "});
        else
            EXPECT_EQ(s.out.adds, (std::vector<std::string>{"/w bob Safelist: " + longName + ", ",
                                                            "/w bob Safelist continued: x, "}));
    }
}

// "b" has rank 7, so nothing follows the flush and the second message is a header alone. That
// header is the bare "continued: ", without the list's name that the other four listings repeat.
TEST(ListRepliesTest, TheTestComesBeforeEveryElementThatIsNotListed) {
    Stage s;
    // The header has 32 characters, so the line stands at 32 + 240 + 2 = 274 when the second
    // user's turn comes.
    s.lists.AddAccess(std::string(240, 'a'), 5);
    s.lists.AddAccess("b", 7);  // not listed, but the line is flushed before it
    s.replies.ListRankCmd("bob", "5");
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"/w bob Users with 5 priviliges: " + std::string(240, 'a') + ", ",
                                                    "/w bob continued: "}));
}

TEST(ListRepliesTest, EmptyListsGiveTheHeaderAlone) {
    Stage s;
    s.replies.ListSafeCmd("bob");
    s.replies.ListDesCmd("bob");
    s.replies.ListShitCmd("bob");
    s.replies.ListAccessCmd("bob");
    s.replies.ListRankCmd("bob", "100");
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"/w bob Safelist: ", "/w bob Autodes list: ", "/w bob Shitlist: ",
                                                    "/w bob Accesslist: ", "/w bob Users with 100 priviliges: "}));
    // The log is compared as a whole, so it also shows that the whispered listings above wrote
    // nothing there.
    s.replies.ListSafeCon();
    s.replies.ListDesCon();
    s.replies.ListShitCon();
    s.replies.ListAccessCon();
    s.replies.ListRankCon("100");
    EXPECT_EQ(s.view.logText(),
              "Safelist: \r\nAutodes list: \r\nShitlist: \r\nAccesslist: \r\nUsers with 100 priviliges: \r\n");
}

// A shitlist entry is shown without its reason, an access entry as "name - level". Both keep the
// order in which they were added.
TEST(ListRepliesTest, EntryTexts) {
    Stage s;
    s.lists.AddShitEntry("*spam*", "Spammer go away");
    s.lists.AddShitEntry("Evil", "Tagbanned.");
    s.lists.AddAccess("alice", 100);
    s.lists.AddAccess("bob", 40);
    s.replies.ListShitCmd("u");
    s.replies.ListAccessCmd("u");
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{"/w u Shitlist: *spam*, Evil, ",
                                                    "/w u Accesslist: alice - 100, bob - 40, "}));
    s.replies.ListShitCon();
    s.replies.ListAccessCon();
    EXPECT_EQ(s.view.logText(), "Shitlist: *spam*, Evil, \r\nAccesslist: alice - 100, bob - 40, \r\n");
}

TEST(ListRepliesTest, LocalListingsHaveNoLengthLimit) {
    Stage s;
    std::string expected = "Safelist: ";
    std::vector<std::string> names;
    // The names have 12 or 13 characters, so the line comes to 10 + 10 * 14 + 50 * 15 = 900 and
    // still has to arrive in one piece.
    for (int i = 0; i < 60; ++i) {
        const std::string n = "user" + std::to_string(i) + "padding";
        names.push_back(n);
        expected += n + ", ";
    }
    s.lists.SetSafe(names);
    s.replies.ListSafeCon();
    EXPECT_EQ(s.view.logText(), expected + "\r\n");
}

// The header prints the parsed number, not the typed text: "100.4" is answered as 100. A text that
// gives no rank yields the error line in place of a listing, and spaces around the number are
// accepted.
TEST(ListRepliesTest, RankArgument) {
    Stage s;
    s.lists.AddAccess("alice", 100);
    s.lists.AddAccess("carol", 99);
    s.lists.AddAccess("bob", 100);
    s.replies.ListRankCmd("u", "100");
    s.replies.ListRankCmd("u", "100.4");
    s.replies.ListRankCmd("u", "abc");
    EXPECT_EQ(s.out.adds, (std::vector<std::string>{
                              "/w u Users with 100 priviliges: alice, bob, ",
                              "/w u Users with 100 priviliges: alice, bob, ",
                              "/w u Error in formating rank, check to make sure that the rank provided is valid.",
                          }));
    s.replies.ListRankCon("abc");
    s.replies.ListRankCon(" 99 ");
    EXPECT_EQ(s.view.logText(),
              "Error in formating rank, check to make sure that the rank provided is valid.\r\n"
              "Users with 99 priviliges: carol, \r\n");
}

// A value halfway between two whole numbers goes to the even one: 100.5 gives 100, 101.5 gives
// 102. "32767.5" has no rank, since its even neighbour is 32768, one past the largest signed
// 16-bit number.
TEST(ListRepliesTest, ParseRankRoundsHalvesToEvenWithinSixteenBits) {
    struct Case {
        const char* text;
        // Empty where the text has to be refused.
        std::optional<int> rank;
    };
    const Case cases[] = {
        {"100", 100},  {"100.4", 100}, {"100.5", 100},     {"101.5", 102},   {"-2.5", -2},
        {" 7 ", 7},    {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt}, {"-32769", std::nullopt},
        {"32767.5", std::nullopt},     {"abc", std::nullopt}, {"", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commands::ParseRank(c.text), c.rank);
    }
}

}  // namespace
