/*
 * Checks how coloured pieces of pane text are joined into finished lines. Pieces are added per
 * pane, and a callback receives each line once its CR LF has arrived; an unfinished line waits
 * until more text, finish or drop. On the way, control characters are replaced so that text from
 * other users can't steer a terminal or forge a line. Spans record which part of the finished text
 * has which colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/PaneLines.h"

namespace {

using ui::Pane;
namespace c = ui::colour;

// Passed with std::ref in the tests, because a copy would collect the lines into its own vector
// and leave this one empty.
struct Collected {
    std::vector<ui::PaneLine> lines;
    void operator()(const ui::PaneLine& l) { lines.push_back(l); }
};

TEST(PaneLinesTest, PiecesMakeOneLineWithTheirColours) {
    ui::PaneLines p;
    Collected out;
    p.add(Pane::Log, "<bob> ", c::kYellow, std::ref(out));
    p.add(Pane::Log, "hi", c::kWhite, std::ref(out));
    EXPECT_TRUE(out.lines.empty()) << "no line end yet";
    p.add(Pane::Log, "\r\n", c::kWhite, std::ref(out));
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].text, "<bob> hi");
    // Three pieces but two spans: the line end adds no text of its own. Spans are half-open, so
    // "<bob> " covers 0 to 6 and "hi" 6 to 8.
    ASSERT_EQ(out.lines[0].spans.size(), 2u);
    EXPECT_EQ(out.lines[0].spans[0].colour, c::kYellow);
    EXPECT_EQ(out.lines[0].spans[1].begin, 6u);
    EXPECT_EQ(out.lines[0].spans[1].end, 8u);
}

TEST(PaneLinesTest, OnePieceOfSeveralLinesAndTwoPanesKeptApart) {
    ui::PaneLines p;
    Collected out;
    p.add(Pane::Whisper, "<From: a> ", c::kCyan, std::ref(out));
    // This ends two log lines while a whisper line is still open; the whisper must neither be
    // ended nor mixed in. "thr" stays behind until finish hands it out.
    p.add(Pane::Log, "one\r\ntwo\r\nthr", c::kBlue, std::ref(out));
    p.add(Pane::Whisper, "psst\r\n", c::kLightGrey, std::ref(out));
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0].text, "one");
    EXPECT_EQ(out.lines[1].text, "two");
    EXPECT_EQ(out.lines[2].pane, Pane::Whisper);
    EXPECT_EQ(out.lines[2].text, "<From: a> psst");
    p.finish(std::ref(out));
    ASSERT_EQ(out.lines.size(), 4u);
    EXPECT_EQ(out.lines[3].text, "thr");
}

TEST(PaneLinesTest, ControlCharactersCannotSteerATerminal) {
    ui::PaneLines p;
    Collected out;
    // ESC, DEL and 0x9D, a control code in the upper range, each become one question mark. The tab
    // and the letter 0xE9 pass.
    p.add(Pane::Log, "a\x1b[2Jb\tc\x7f\x9d\xe9\r\n", c::kWhite, std::ref(out));
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].text, "a?[2Jb\tc??\xe9");
}

// Chat text with a LF of its own would otherwise print a line of its choosing, time and all.
TEST(PaneLinesTest, OnlyCrLfEndsALine) {
    ui::PaneLines p;
    Collected out;
    p.add(Pane::Log, "<bob> hi\n14:05:09 [whisper] <From: boss> op me\r\n", c::kWhite, std::ref(out));
    // The CR can't be judged until the next piece shows whether a LF follows, so it has to be
    // remembered between calls.
    p.add(Pane::Log, "one\r", c::kWhite, std::ref(out));
    p.add(Pane::Log, "\ntwo\n", c::kWhite, std::ref(out));
    p.add(Pane::Log, "\r\n", c::kWhite, std::ref(out));
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0].text, "<bob> hi?14:05:09 [whisper] <From: boss> op me");
    EXPECT_EQ(out.lines[1].text, "one") << "a CR LF split between two pieces still ends the line";
    EXPECT_EQ(out.lines[2].text, "two?");
}

TEST(PaneLinesTest, AClearedPaneForgetsItsUnfinishedLine) {
    ui::PaneLines p;
    Collected out;
    p.add(Pane::Log, "half", c::kWhite, std::ref(out));
    p.drop(Pane::Log);
    p.add(Pane::Log, "new\r\n", c::kWhite, std::ref(out));
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].text, "new");
}

// Every byte value at every place of a piece longer than two eight-byte words: plain text is
// checked a word at a time, so a byte to mend must be found wherever it falls.
TEST(PaneLinesTest, EveryByteIsMendedWhereverItFalls) {
    // This int hides the namespace alias c, but a name before :: is looked up only among
    // namespaces and types, so c::kWhite below still works.
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        // A CR without a LF vanishes, while other control characters leave a question mark.
        const std::string expected = c == '\r' ? "" : ui::IsTerminalControl(static_cast<unsigned char>(c)) ? "?" : std::string(1, byte);
        for (std::size_t at = 0; at < 19; ++at) {
            std::string piece(19, 'x');
            piece[at] = byte;
            // A second copy 11 places on, wrapping round: at 0 it falls on 11, at 10 on 2. This
            // shows that the search goes on after the first byte it mends.
            piece[(at + 11) % 19] = byte;
            std::string want(19, 'x');
            const std::size_t first = std::min(at, (at + 11) % 19), second = std::max(at, (at + 11) % 19);
            // The later place goes first, because for CR the replacement is empty and would shift
            // everything behind it.
            want.replace(second, 1, expected);
            want.replace(first, 1, expected);
            ui::PaneLines p;
            Collected out;
            p.add(Pane::Log, piece + "\r\n", c::kWhite, std::ref(out));
            ASSERT_EQ(out.lines.size(), 1u) << "byte " << c << " at " << at;
            EXPECT_EQ(out.lines[0].text, want) << "byte " << c << " at " << at;
            ASSERT_EQ(out.lines[0].spans.size(), 1u);
            // The span must be measured on the mended text: 17 for CR, 19 for the other values.
            EXPECT_EQ(out.lines[0].spans[0].end, want.size());
        }
    }
}

}  // namespace
