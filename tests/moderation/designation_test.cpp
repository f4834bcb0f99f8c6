#include "moderation/Designation.h"

#include "ModerationFixture.h"

namespace {

struct DesignationTest : ModerationFixture {
    settings::CommandRequirements reqs;  // the level of the designate command
    moderation::Designation designation{lists, roster, queue, channel, reqs};
    static Lines designated(const std::string& name) {
        return {"/designate " + name, "/w " + name + " You have been designated."};
    }
};

TEST_F(DesignationTest, JoiningUserIsDesignatedFromTheListOrAboveTheLevel) {
    reqs.Designate = 50;
    lists.SetUsers({{60, "Sixty"}, {50, "Fifty"}, {0, "Heir"}});
    lists.SetDes({"heir"});
    struct Case {
        const char* name;
        Lines expected;
    } cases[] = {
        {"SIXTY", designated("SIXTY")},
        {"Fifty", {}},  // strictly greater than the requirement
        {"hEIR", designated("hEIR")},  // the list, ignoring case, whatever the level
        {"Stranger", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        designation.AutoDesignate(c.name);
        EXPECT_EQ(sent(), c.expected);
    }
}

TEST_F(DesignationTest, DesignateNextPrefersTheListAndNeverPicksAnOperator) {
    reqs.Designate = 50;
    join("TheBot", "0012");
    join("HighLevel");
    join("ListedOp", "0002");
    join("LISTED");
    lists.SetUsers({{200, "TheBot"}, {70, "HighLevel"}, {200, "ListedOp"}});
    lists.SetDes({"listedop", "Listed"});

    designation.DesignateNext();
    EXPECT_EQ(sent(), designated("LISTED"));

    roster.DelRoster("LISTED");
    designation.DesignateNext();
    EXPECT_EQ(sent(), designated("HighLevel"));

    lists.ReplaceAccess(1, {50, "HighLevel"});  // no longer strictly greater
    designation.DesignateNext();
    EXPECT_EQ(sent(), Lines{});
}

TEST_F(DesignationTest, ModeratorItemsOnlyWhileHoldingOps) {
    auto all = [&](const std::string& selected) {
        designation.BanUser(selected);
        designation.KickUser(selected);
        designation.DesignateUser(selected);
        designation.Resign();
        return sent();
    };
    channel.SetOps(false);
    EXPECT_EQ(all("Joe"), Lines{});
    channel.SetOps(true);
    EXPECT_EQ(all("Joe"), (Lines{"/ban Joe", "/kick Joe", "/designate Joe", "/resign"}));
    EXPECT_EQ(all(""), Lines{"/resign"});
}

}  // namespace
