/*
 * Checks the terminal view byte by byte, with a fake local time and a virtual clock in place of
 * real ones. Text enters through output::Output or the view itself and is held until
 * clock.advance(0) runs the pending pass, which hands it to the write callback that fills written.
 * A test that reads written must therefore advance the clock first, except at the end of the
 * program, where the view writes out what it holds. Connection state and the answers to questions
 * do not wait for the clock: their callbacks run during the call.
 */
#include <gtest/gtest.h>

#include "support/FakeLocalTime.h"
#include "support/NullActions.h"
#include "support/VirtualClock.h"
#include "output/Output.h"
#include "ui/terminal/TerminalView.h"

namespace {

namespace c = ui::colour;

// Records what the view does with a typed line.
struct TypedLines : fake::NullActions {
    explicit TypedLines(ui::View& v) : view(v) {}
    // Held by reference, so the view must outlive this object.
    ui::View& view;
    std::vector<std::string> submitted;
    // The line is read back during the call, so the view must have stored it as its input text
    // before calling here.
    void SubmitInput() override { submitted.push_back(view.inputText()); }
};

class TerminalViewTest : public ::testing::Test {
protected:
    // The callbacks write into the fixture's members, so a view must not outlive the fixture. The
    // last option, the callback for the connection state, is left empty.
    std::unique_ptr<ui::terminal::TerminalView> make(bool colour, bool journal = false) {
        return std::make_unique<ui::terminal::TerminalView>(
            ui::terminal::TerminalView::Options{colour, [this](std::string_view s) { written.emplace_back(s); },
                                                [this] { ++quits; }, journal, {}},
            time, clock);
    }
    std::string all() const {
        std::string s;
        for (const auto& w : written) s += w;
        return s;
    }
    // Lines are stamped 14:05:09 until a test sets another time.
    fake::FakeLocalTime time;
    fake::VirtualClock clock;
    std::vector<std::string> written;
    int quits = 0;
    std::string botName = "bot";
};

TEST_F(TerminalViewTest, EachPaneLineIsOneTimedUtf8LineAndWhispersAreMarked) {
    auto view = make(false);
    output::Output out(*view, botName);
    out.UserSay("alice", "caf\xe9");
    out.WhisperPiece("<From: bob> ", c::kCyan);
    out.WhisperPiece("psst\r\n", c::kLightGrey);
    // Changed before anything is written, yet the earlier lines keep 14:05:09: a line's time is
    // taken when its text arrives, not when it is written.
    time.stamp.time = "14:05:10";
    out.ShowTxt("one\r\ntwo\r\n");
    EXPECT_TRUE(written.empty()) << "written once per pass of the event loop";
    clock.advance(0);
    // Four lines arrive in one write. The two whisper pieces make a single line, because only a
    // line end closes it.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(all(), "14:05:09 <alice> caf\xc3\xa9\n14:05:09 [whisper] <From: bob> psst\n14:05:10 one\n14:05:10 two\n");
}

TEST_F(TerminalViewTest, ColoursBecomeAnsiColoursWhenAskedFor) {
    auto view = make(true);
    output::Output out(*view, botName);
    out.UserSay("alice", "hi");
    out.ShowRed("oops\r\n");
    clock.advance(0);
    // The time stays uncoloured, and each line ends with a reset so that no colour runs into the
    // next.
    EXPECT_EQ(all(), "14:05:09 \x1b[93m<alice> \x1b[0mhi\x1b[0m\n14:05:09 \x1b[91moops\x1b[0m\n");
}

TEST_F(TerminalViewTest, ForTheJournalEachLineCarriesItsPriorityInsteadOfTimeAndColours) {
    // Colour is asked for as well, to show that the journal format overrides it.
    auto view = make(true, true);
    output::Output out(*view, botName);
    out.UserSay("alice", "caf\xe9");
    out.ShowRed("Invalid Password.\r\n");
    out.ShowYellow("a warning\r\n");
    out.ShowTxt("partly ");
    out.ShowRed("red\r\n");
    out.WhisperPiece("<From: bob> ", c::kCyan);
    out.WhisperPiece("psst\r\n", c::kLightGrey);
    clock.advance(0);
    // The priority follows the colour: 3 (error) for red, 4 (warning) for yellow, 6 (information)
    // for the others here. A mixed line takes the most serious one, so "partly red" gets 3
    // although it starts plain.
    EXPECT_EQ(all(), "<6><alice> caf\xc3\xa9\n<3>Invalid Password.\n<4>a warning\n<3>partly red\n"
                     "<6>[whisper] <From: bob> psst\n");
    EXPECT_EQ(ui::terminal::LostLinesNote(time, true, true)(7),
              "<4>7 lines of output were lost: standard output was not read.\n");
}

// Standard output cuts a piece where the panes do; the line about lost output has the format
// of the others.
TEST_F(TerminalViewTest, APieceIsCutWhereThePanesCutItAndTheLossIsOneLine) {
    auto view = make(false);
    output::Output out(*view, botName);
    out.UserSay("alice", std::string(60000, 'x'));
    clock.advance(0);
    // The limit applies to the piece and not to the line: the name is not counted, 8192 bytes are
    // kept, and 60000 - 8192 = 51808 are reported as left out.
    EXPECT_EQ(all(), "14:05:09 <alice> " + std::string(8192, 'x') + "\xe2\x80\xa6 (51808 more bytes)\n");
    EXPECT_EQ(ui::terminal::LostLinesNote(time, false)(12),
              "14:05:09 12 lines of output were lost: standard output was not read.\n");
    // A count of one changes both the noun and the verb.
    EXPECT_EQ(ui::terminal::LostLinesNote(time, true)(1),
              "14:05:09 \x1b[93m1 line of output was lost: standard output was not read.\x1b[0m\n");
}

TEST_F(TerminalViewTest, TheConnectionAndChannelAreToldOnlyWhenTheyChange) {
    std::vector<std::string> told;
    ui::terminal::TerminalView view({false, [](std::string_view) {}, {}, false,
                                     [&told](const std::string& s) { told.push_back(s); }},
                                    time, clock);
    // Eight calls give four reports. Panels 1 and 3, the empty channel and the repeated label add
    // nothing, and losing the connection drops the channel from the text without the label being
    // cleared.
    view.setStatusPanel(1, "Bot Started on 10:00:00");
    view.setStatusPanel(3, "Connecting to: chat.example.net");
    view.setStatusPanel(2, "Not Connected");
    view.setChannelLabel("");
    view.setStatusPanel(2, "Connected to: chat.example.net");
    view.setChannelLabel("Caf\xe9  (3)");
    view.setChannelLabel("Caf\xe9  (3)");
    view.setStatusPanel(2, "Not Connected");
    EXPECT_EQ(told, (std::vector<std::string>{"Not Connected", "Connected to: chat.example.net",
                                              "Connected to: chat.example.net, channel Caf\xc3\xa9  (3)",
                                              "Not Connected"}));
}

// The service manager reads one assignment per line: a channel's name cannot add one.
TEST_F(TerminalViewTest, TheToldStateIsOnePrintableLine) {
    std::vector<std::string> told;
    ui::terminal::TerminalView view({false, [](std::string_view) {}, {}, false,
                                     [&told](const std::string& s) { told.push_back(s); }},
                                    time, clock);
    view.setStatusPanel(2, "Connected to: chat.example.net");
    view.setChannelLabel("Home\nSTOPPING=1\x1b[2J\x9d  (1)");
    ASSERT_EQ(told.size(), 2u);
    // The line feed, the escape and the byte 9D each become one question mark; the printable rest
    // of the escape sequence stays.
    EXPECT_EQ(told[1], "Connected to: chat.example.net, channel Home?STOPPING=1?[2J?  (1)");
}

TEST_F(TerminalViewTest, ATypedLineGoesToTheInputLineAsWindows1252) {
    auto view = make(false);
    TypedLines actions(*view);
    // The actions must be attached before a line is submitted, or SubmitInput would not reach
    // them.
    view->attach(actions);
    // The terminal delivers UTF-8: the two bytes C3 A9 must arrive as the single byte E9.
    view->submitLine("/say caf\xc3\xa9");
    EXPECT_EQ(actions.submitted, std::vector<std::string>{"/say caf\xe9"});
}

TEST_F(TerminalViewTest, QuestionsGetTheirStatedAnswersAndTheLogSaysWhich) {
    auto view = make(false);
    // Each answer comes before the call returns.
    std::vector<bool> choices;
    auto choice = [&](bool c) { choices.push_back(c); };
    view->askOkCancel("FeLK`BoT", "Are you sure you want to quit while still connected?", choice);
    EXPECT_EQ(choices, std::vector<bool>{true});
    view->askYesNo("Disconnect?", "Are you sure you want to disconnect while you have ops?", choice);
    EXPECT_EQ(choices, (std::vector<bool>{true, true}));
    view->askRetryCancel("Error", "Access must be between 0 and 100", choice);
    EXPECT_EQ(choices, (std::vector<bool>{true, true, false}));
    // The outer optional tells whether the callback ran at all, the inner one whether it was given
    // a text. Here it must run and be given none.
    std::optional<std::optional<std::string>> text;
    view->prompt("Access", "Enter ammount of access new user will have", [&](std::optional<std::string> t) { text = t; });
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::nullopt);
    clock.advance(0);
    const std::string s = all();
    EXPECT_NE(s.find("\"Are you sure you want to quit while still connected?\" answered OK"), std::string::npos) << s;
    EXPECT_NE(s.find("while you have ops?\" answered Yes"), std::string::npos) << s;
    EXPECT_NE(s.find("between 0 and 100\" answered Cancel"), std::string::npos) << s;
    EXPECT_NE(s.find("new user will have\" answered with nothing"), std::string::npos) << s;
}

TEST_F(TerminalViewTest, TheSameSettingsWarningIsOneLinePerPass) {
    auto view = make(false);
    view->showSettingsWarning("An error has occurred while trying to read INI file");
    view->showSettingsWarning("An error has occurred while trying to read INI file");
    clock.advance(0);
    // Repeats are merged only within a pass, so the same warning after the first advance is
    // written again: three calls, two lines.
    view->showSettingsWarning("An error has occurred while trying to read INI file");
    clock.advance(0);
    EXPECT_EQ(all(), "14:05:09 An error has occurred while trying to read INI file\n"
                     "14:05:09 An error has occurred while trying to read INI file\n");
}

TEST_F(TerminalViewTest, EndingWritesTheUnfinishedLineThenLeavesTheLoop) {
    auto view = make(false);
    view->append(ui::Pane::Log, "no line end", c::kWhite);
    // The clock is not advanced here. Ending must itself write the line that has no line end, or
    // the text would be lost with the loop.
    view->unloadAllForms();
    EXPECT_EQ(all(), "14:05:09 no line end\n");
    EXPECT_EQ(quits, 1);
}

}  // namespace
