/*
 * Checks the roster, the icon rules and the shown channel list one at a time, without event lines.
 * The roster is an ordered store whose names match without regard to case and whose empty state is
 * one blank element. The list tests work through a presenter on a recording view, so they check
 * what is shown: the order, the icons and the count in the label. A view that throws on removal
 * covers the failure path.
 */
#include <gtest/gtest.h>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "presenter/Presenter.h"
#include "support/RecordingView.h"

namespace {

using chat::ChannelRoster;

std::vector<std::string> Names(const ChannelRoster& r) {
    std::vector<std::string> out;
    for (const auto& e : r.entries()) out.push_back(e.name);
    return out;
}

TEST(ChannelRosterTest, FirstEntryFillsTheBlankElementAndTheSecondGrows) {
    ChannelRoster r;
    // A new roster already counts one element, the blank one, so size() alone cannot tell an empty
    // roster from a roster of one user.
    ASSERT_EQ(r.size(), 1);
    r.AddRoster("Alice", "STAR", "0010", false, 5);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"Alice"}));
    r.AddRoster("Bob", "CHAT", "0000", false, 6);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"Alice", "Bob"}));
}

// Both fields are four characters wide: "W2" gains two spaces and "0010123" keeps its first four.
TEST(ChannelRosterTest, FixedFieldsArePaddedOrCut) {
    ChannelRoster r;
    r.AddRoster("A", "W2", "0010123", false, 0);
    EXPECT_EQ(r.at(0).product, "W2  ");
    EXPECT_EQ(r.at(0).flags, "0010");
    r.AddRoster("B", "", "", false, 0);
    EXPECT_EQ(r.at(1).product, "    ");
}

TEST(ChannelRosterTest, StoringANameInOtherCaseReplacesItAtTheEnd) {
    ChannelRoster r;
    r.AddRoster("Alice", "STAR", "0010", false, 1);
    r.AddRoster("Bob", "CHAT", "0000", false, 2);
    // Alice at index 0 goes and ALICE is appended, so Bob moves to 0 and the new entry, with its
    // own product, flags and tick, is at 1.
    r.AddRoster("ALICE", "W2BN", "0002", false, 3);
    ASSERT_EQ(Names(r), (std::vector<std::string>{"Bob", "ALICE"}));
    EXPECT_EQ(r.at(1).product, "W2BN");
    EXPECT_EQ(r.at(1).flags, "0002");
    EXPECT_EQ(r.at(1).joinTick, 3u);
    EXPECT_EQ(r.GetRosterIndex("alice"), 1);
    EXPECT_EQ(r.GetRosterIndex("Carol"), -1);
}

TEST(ChannelRosterTest, RemovingKeepsOrderAndEachEntrysOwnFields) {
    ChannelRoster r;
    r.AddRoster("A", "STAR", "0010", false, 10);
    r.AddRoster("B", "CHAT", "0010", false, 20);
    r.AddRoster("C", "D2DV", "0010", false, 30);
    // Set on the entry itself so that the move from index 2 to 1 shows whether the whole entry
    // travels, not only the name.
    r.at(2).isBot = true;
    r.DelRoster("b");
    ASSERT_EQ(Names(r), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(r.at(0).joinTick, 10u);
    EXPECT_EQ(r.at(1).joinTick, 30u);
    EXPECT_TRUE(r.at(1).isBot);
    EXPECT_EQ(r.at(1).product, "D2DV");

    r.DelRosterAt(-1);
    EXPECT_EQ(r.size(), 2);
    r.DelRosterAt(0);
    r.DelRoster("C");
    // The empty roster is one blank element, and stays usable.
    EXPECT_EQ(Names(r), (std::vector<std::string>{""}));
    r.AddRoster("D", "CHAT", "0010", false, 40);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"D"}));
    r.ClearRoster();
    EXPECT_EQ(Names(r), (std::vector<std::string>{""}));
}

// The order matters where flags combine: "0032" gives 1 although it also has the bit of "0020",
// and "0021" gives 10 although it also has the bit of "0001". The product counts only when none of
// the three applies, and its match is case-sensitive: "CHAT" gives 3, "chat" gives 0.
TEST(GetIconTest, FollowsItsRuleOrder) {
    struct Case {
        const char* flags;
        const char* product;
        int icon;
    } cases[] = {
        {"0002", "CHAT", 1},  {"0032", "NONE", 1},  {"0020", "STAR", 10}, {"0030", "STAR", 10},
        {"0021", "STAR", 10}, {"0001", "STAR", 21}, {"0011", "W2BN", 21}, {"0010", "W2BN", 7},
        {"0010", "NONE", 0},  {"0000", "DRTL", 2},  {"0000", "CHAT", 3},  {"0000", "D2DV", 4},
        {"0000", "SEXP", 5},  {"0000", "SSHR", 8},  {"0000", "DSHR", 9},  {"", "CHAT", 3},
        {"0000", "chat", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(chat::GetIcon(c.flags, c.product), c.icon) << c.flags << " " << c.product;
}

class ChannelListTest : public ::testing::Test {
protected:
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    chat::ChannelState channel;
    presenter::Presenter shown{view};
    chat::ChannelList list{shown, out, channel};
};

TEST_F(ChannelListTest, JoinFamilyPlacesItemsAndKeepsTheLabelCount) {
    channel.SetCurrentChannel("Op Test");
    // OpsJoin and BlizJoin insert at the top, so the later call stands higher; the other joins
    // append. Carl, A, B, Rep thus gives Rep, B, A, Carl.
    list.StarJoin("Carl");
    list.OpsJoin("A");
    list.OpsJoin("B");
    list.BlizJoin("Rep");
    list.ChatJoin("Dan");
    list.MeJoin("Me");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"Rep", "B", "A", "Carl", "Dan", "Me"}));
    std::vector<int> icons;
    for (const auto& i : view.items) icons.push_back(i.icon);
    EXPECT_EQ(icons, (std::vector<int>{21, 1, 1, 6, 3, 20}));
    EXPECT_EQ(view.channelLabel, "Op Test  (6)");

    // Joining again moves the user: the old item goes first.
    list.OpsJoin("Carl");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"Carl", "Rep", "B", "A", "Dan", "Me"}));
    EXPECT_EQ(view.channelLabel, "Op Test  (6)");
}

TEST_F(ChannelListTest, DelUserIsExactWhileFindNameIgnoresCase) {
    list.ChatJoin("Bob");
    list.ChatJoin("Eve");
    list.DelUser("BOB");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"Bob", "Eve"}));
    // Positions count from 1, which leaves 0 free for a name not found.
    EXPECT_EQ(list.FindName("BOB"), 1);
    EXPECT_EQ(list.FindName("eve"), 2);
    EXPECT_EQ(list.FindName("Mallory"), 0);
    // The item of exactly that text goes (a join removes the old item first, so the list never
    // holds one text twice).
    list.DelUser("Eve");
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"Bob"}));
}

TEST_F(ChannelListTest, ChangeIconOutsideTheListDoesNothing) {
    list.ChatJoin("Bob");
    for (int pos : {-1, 0, 2}) list.ChangeIcon(pos, 1);
    EXPECT_EQ(view.items.at(0).icon, 3);
    list.ChangeIcon(1, 10);
    EXPECT_EQ(view.items.at(0).icon, 10);
}

// A list that fails inside DelUser: the failure is reported in red and the list is unchanged.
struct FailingView : fake::RecordingView {
    void listRemove(int) override { throw std::runtime_error("Index out of bounds"); }
};

TEST(ChannelListFailureTest, DelUserReportsAFailingList) {
    FailingView view;
    std::string botName;
    output::Output out{view, botName};
    chat::ChannelState channel;
    presenter::Presenter shown{view};
    chat::ChannelList list{shown, out, channel};
    list.ChatJoin("Bob");
    list.DelUser("Bob");
    EXPECT_EQ(view.items.size(), 1u);
    // The list's own lookup must still agree with the view: had it dropped Bob before the view
    // threw, the positions of the two would no longer match.
    EXPECT_EQ(list.FindName("Bob"), 1);
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_EQ(view.log[0].text,
              "Error Occured while processing userlist, Error Number is: 5, Description is: Index out of bounds\r\n");
    EXPECT_EQ(view.log[0].colour, ui::colour::kRed);

    list.OpsJoin("Bob");  // its old item cannot go, so the list stays as it was
    EXPECT_EQ(view.items.size(), 1u);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(view.log.size(), 2u);
}

}  // namespace
