// The pane operations: which pane, which colour, and exactly what each appends.
#include <gtest/gtest.h>

#include <functional>

#include "support/RecordingView.h"
#include "output/Output.h"

namespace {

using ui::Pane;
using Piece = fake::RecordingView::Piece;

// One row of the table: the operation, the only pane it may touch, and the exact pieces it must
// append there, in order.
struct Case {
    const char* name;
    std::function<void(output::Output&)> call;
    Pane pane;
    std::vector<Piece> pieces;
};

TEST(OutputTest, EachOperationAppendsItsTextInItsColour) {
    namespace c = ui::colour;
    // The Show operations with a colour name pass their text on unchanged, without adding a line
    // end, whereas the Say operations add CR LF themselves. UserSay and ShowSay split the line
    // into a coloured name and white text, and empty text still yields the second piece, so the
    // line is ended. Text starting with a slash is a command and shows nothing, hence the empty
    // list.
    const std::vector<Case> cases = {
        {"ShowTxt", [](output::Output& o) { o.ShowTxt("a\r\n"); }, Pane::Log, {{"a\r\n", c::kBlue}}},
        {"ShowGreen", [](output::Output& o) { o.ShowGreen("a"); }, Pane::Log, {{"a", c::kGreen}}},
        {"ShowRed", [](output::Output& o) { o.ShowRed("a"); }, Pane::Log, {{"a", c::kRed}}},
        {"ShowYellow", [](output::Output& o) { o.ShowYellow("a"); }, Pane::Log, {{"a", c::kYellow}}},
        {"ShowMagenta", [](output::Output& o) { o.ShowMagenta("a"); }, Pane::Log, {{"a", c::kMagenta}}},
        {"ShowCyan", [](output::Output& o) { o.ShowCyan("a"); }, Pane::Log, {{"a", c::kCyan}}},
        {"ShowDebug", [](output::Output& o) { o.ShowDebug("a"); }, Pane::Log, {{"a", c::kWhite}}},
        {"ShowWhisper", [](output::Output& o) { o.ShowWhisper("a"); }, Pane::Whisper, {{"a", c::kWhite}}},
        {"ShowHex", [](output::Output& o) { o.ShowHex("Hello", "bob"); }, Pane::Log,
         {{"bob says with hex: (Hello )\r\n", c::kDeepGreen}}},
        {"BlizSay", [](output::Output& o) { o.BlizSay("Guide", "hi"); }, Pane::Log, {{"<Guide> hi\r\n", c::kCyan}}},
        {"UserSay", [](output::Output& o) { o.UserSay("bob", "hi"); }, Pane::Log,
         {{"<bob> ", c::kYellow}, {"hi\r\n", c::kWhite}}},
        {"UserSay empty", [](output::Output& o) { o.UserSay("bob", ""); }, Pane::Log,
         {{"<bob> ", c::kYellow}, {"\r\n", c::kWhite}}},
        {"ShowSay", [](output::Output& o) { o.ShowSay("hello"); }, Pane::Log,
         {{"<Relay> ", c::kCyan}, {"hello\r\n", c::kWhite}}},
        {"ShowSay slash", [](output::Output& o) { o.ShowSay("/join x"); }, Pane::Log, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new view for each row, so pieces from one operation can't count for the next.
        fake::RecordingView view;
        std::string botName = "Relay";
        output::Output out(view, botName);
        tc.call(out);
        const auto& got = view.pieces(tc.pane);
        const auto& other = view.pieces(tc.pane == Pane::Log ? Pane::Whisper : Pane::Log);
        EXPECT_TRUE(other.empty());
        // Must stop here on a mismatch, because the loop uses the size of one list to index both.
        ASSERT_EQ(got.size(), tc.pieces.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, tc.pieces[i].text);
            EXPECT_EQ(got[i].colour, tc.pieces[i].colour);
        }
    }
}

TEST(OutputTest, ShowSayFollowsTheAssignedName) {
    fake::RecordingView view;
    std::string botName = "First";
    // The output object refers to the caller's string instead of copying it. That is why the later
    // assignment shows up, and why the string has to outlive the object.
    output::Output out(view, botName);
    botName = "Second";  // the server assigned another name
    out.ShowSay("x");
    EXPECT_EQ(view.log.front().text, "<Second> ");
}

}  // namespace
