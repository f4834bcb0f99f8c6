/*
 * Checks who gets banned or kicked, by reading the chat commands that Protection puts on the send
 * queue. Pattern matching is tested by itself first, since the safelist, the shitlist tags and the
 * wildcard commands build on it. The other tests fill the lists and the roster, set the protection
 * box, call one method and compare the commands in order. An empty expectation matters as much as
 * a full one: it shows that a user was spared.
 */
#include "moderation/Protection.h"

#include "ModerationFixture.h"

namespace {

using moderation::MatchPattern;
using moderation::Protection;

// A star is a wildcard at the very start or end of the pattern and an ordinary character anywhere
// else. So "a*b" matches just itself, and "*a*b" means a name ending in the literal text "a*b":
// "xa*b" matches and "xaXb" does not. A wildcard star also matches nothing at all, as "[ABC]*"
// does against "[ABC]".
TEST(MatchPatternTest, LeadingAndTrailingStarsIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anyone", true},          {"*", "", true},
        {"Bob", "bOB", true},           {"Bob", "Bobby", false},        {"Bob", "Bo", false},
        {"[ABC]*", "[abc]Joe", true},   {"[ABC]*", "[ABC]", true},      {"[ABC]*", "[AB", false},
        {"[ABC]*", "x[ABC]", false},    {"*bot", "MyBOT", true},        {"*bot", "bo", false},
        {"*bot", "botx", false},        {"*bot*", "Somebot2", true},    {"*bot*", "BOTTY", true},
        {"*bot*", "b0t", false},        {"**", "x", true},              {"**", "", true},
        {"a*b", "a*b", true},           {"a*b", "aXb", false},          {"*\xC9*", "x\xE9y", true},
        {"*a*b", "xa*b", true},         {"*a*b", "xaXb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

// Uses the fixture's own lists, roster, queue and boxes, so a change a test makes to them is seen
// by the next call on protection.
struct ProtectionTest : ModerationFixture {
    Protection protection{lists, roster, queue, boxes};
};

// One joining user under each mode: what the safelist spares and which shitlist entry speaks.
TEST_F(ProtectionTest, JoiningUserUnderEachMode) {
    struct Case {
        const char* what;
        bool protectionOn;
        Lines safe;
        std::vector<std::pair<std::string, std::string>> shit;
        std::string name;
        Lines expected;
    } cases[] = {
        {"on, empty lists", true, {}, {}, "Joe", {"/ban Joe Protection Enabled."}},
        {"on, matching tag gives its reason", true, {}, {{"Bob", "other"}, {"*joe", "you again"}}, "Joe",
         {"/ban Joe you again"}},
        {"on, lone star tag keeps its own reason", true, {}, {{"*", "everyone out"}}, "Joe", {"/ban Joe everyone out"}},
        {"on, lone star safelist spares all", true, {"*"}, {{"*", "x"}}, "Joe", {}},
        {"on, safelist pattern ignores case", true, {"[abc]*"}, {}, "[ABC]Joe", {}},
        {"on, safelisted name in other case", true, {"joe"}, {}, "JOE", {}},
        {"on, safelist pattern that does not match", true, {"[abc]*"}, {}, "Joe[abc]",
         {"/ban Joe[abc] Protection Enabled."}},
        {"off, no matching tag", false, {}, {{"*bot*", "bots"}}, "Joe", {}},
        {"off, first matching tag only", false, {}, {{"j*", "first"}, {"*e", "second"}}, "Joe", {"/ban Joe first"}},
        {"off, lone star tag bans with the fixed reason", false, {}, {{"*", "own reason"}}, "Joe",
         {"/ban Joe Tagbanned."}},
        {"off, safelist beats a matching tag", false, {"Joe"}, {{"*", "x"}}, "Joe", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetSafe and SetShit replace the whole list, so a case starts without entries from the
        // one before.
        lists.SetSafe(c.safe);
        std::vector<moderation::ShitEntry> shit;
        for (const auto& [tag, reason] : c.shit) shit.push_back({tag, reason});
        lists.SetShit(shit);
        boxes.Set(ui::Box::Protection, c.protectionOn);
        if (c.protectionOn) protection.ProtectUser(c.name);
        else protection.TagCheck(c.name);
        // Each case lists just its own commands, so lines sent for an earlier case must not turn
        // up here.
        EXPECT_EQ(sent(), c.expected);
    }
}

// With the box on, the sweep bans whoever the safelist does not spare, operators and the bot's own
// entry included. With it off, the same call falls back to the tags, and of the four names just
// OtherOp fits "*op".
TEST_F(ProtectionTest, ProtectAllSweepsEveryRosterEntryTheBotIncluded) {
    join("TheBot", "0012");
    join("Joe");
    join("Sam");
    join("OtherOp", "0002");
    lists.SetSafe({"sam"});

    boxes.Set(ui::Box::Protection, true);
    protection.ProtectAll();
    EXPECT_EQ(sent(), (Lines{"/ban TheBot Protection Enabled.", "/ban Joe Protection Enabled.",
                             "/ban OtherOp Protection Enabled."}));

    boxes.Set(ui::Box::Protection, false);
    lists.SetShit({{"*op", "ops"}});
    protection.ProtectAll();
    EXPECT_EQ(sent(), (Lines{"/ban OtherOp ops"}));
}

// The unlisted level is 10, so protection by level has to start at 11; with 10 included, every
// stranger would be protected. The safelist counts as well, patterns and all, whatever the level.
TEST_F(ProtectionTest, IsProtectedByLevelAboveTenOrSafelist) {
    lists.SetUsers({{10, "Ten"}, {11, "Eleven"}, {0, "Zero"}});
    lists.SetSafe({"*guard"});
    EXPECT_FALSE(protection.IsProtected("ten"));
    EXPECT_TRUE(protection.IsProtected("ELEVEN"));
    EXPECT_FALSE(protection.IsProtected("Zero"));
    EXPECT_TRUE(protection.IsProtected("BigGuard"));
    EXPECT_FALSE(protection.IsProtected("stranger"));
}

// A star in the first word turns the command into a search of the roster, which passes over
// operators, users above level 10 and safelisted names. Without a star there, the text goes out as
// typed. For "j* go  away " the names Joe, Jim, Jake, Jill and Jen fit; Jake is an operator, Jill
// has level 11 and Jen is safelisted, so Joe and Jim are banned.
TEST_F(ProtectionTest, WildcardBanAndKickSpareProtectedUsersAndOperators) {
    join("TheBot", "0012");
    join("Joe");
    join("Jim");
    join("Jake", "0002");  // operator
    join("Jill");          // level 11
    join("Jen");           // safelisted
    join("Ten");           // level 10
    lists.SetUsers({{11, "jill"}, {10, "ten"}});
    lists.SetSafe({"Jen"});

    struct Case {
        const char* text;
        bool kick;
        Lines expected;
    } cases[] = {
        {"  Joe  being rude ", false, {"/ban Joe  being rude"}},  // no star: the trimmed text as typed
        {"Joe", true, {"/kick Joe"}},
        {"*", false, {"/ban Joe ", "/ban Jim ", "/ban Ten "}},
        {"j* go  away ", false, {"/ban Joe go  away", "/ban Jim go  away"}},
        {"*M", true, {"/kick Jim "}},
        {"*e*", false, {"/ban Joe ", "/ban Ten "}},
        {"Joe *sorry*", false, {}},  // a star only in the reason
        {"J*e", false, {}},          // a star inside the target
        {"*nobody", false, {}},
    };
    // The roster stays the same through the loop: a queued ban does not remove the user, so Joe
    // can be hit again in a later case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.kick) protection.KickMatching(c.text);
        else protection.BanMatching(c.text);
        EXPECT_EQ(sent(), c.expected);
    }
}

}  // namespace
