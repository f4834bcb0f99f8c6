/*
 * Checks the window geometry, kept in twips, as plain arithmetic without a window. A resize falls
 * into one of three cases: the default size, larger in both directions, or anything else, which
 * moves nothing. The splitter and the debug view then share out the height between the log and
 * whisper panes, and each builds on the heights left by the step before. The last test covers the
 * conversion to pixels.
 */
#include "ui/Layout.h"

#include <gtest/gtest.h>

namespace {

using ui::Layout;
using ui::ResizeCase;
using ui::TwipRect;

TEST(LayoutTest, DefaultSizeKeepsTheDesignPlaces) {
    Layout design;
    Layout l;
    EXPECT_EQ(l.Resize(9495, 7500), ResizeCase::Default);
    EXPECT_EQ(l.list, design.list);
    EXPECT_EQ(l.input, design.input);
    EXPECT_EQ(l.log, design.log);
    EXPECT_EQ(l.whisper, design.whisper);
    EXPECT_EQ(l.channelLabelLeft, 5400);
    // The same places follow from the enlarged formulas at the default height: 7500 - 1380 = 6120
    // for the input and 7500 - 3285 = 4215 for the log height.
    EXPECT_EQ(l.checksTop, 6120 - 315);
    EXPECT_EQ(l.paneBottom, 4215 + 360 + 1215);
}

TEST(LayoutTest, EnlargedAppliesEveryFormula) {
    Layout l;
    // One twip more in both directions is enough to leave the default case.
    EXPECT_EQ(l.Resize(9496, 7501), ResizeCase::Enlarged);
    EXPECT_EQ(l.list, (TwipRect{9496 - 2655, 360, 2475, 7501 - 1410}));
    EXPECT_EQ(l.input, (TwipRect{900, 7501 - 1380, 9496 - 3600, 315}));
    EXPECT_EQ(l.checksTop, 7501 - 1380 - 315);
    EXPECT_EQ(l.channelLabelLeft, 9496 - 4095);
    EXPECT_EQ(l.log, (TwipRect{900, 360, 9496 - 3600, 7501 - 3285}));
    EXPECT_EQ(l.whisper, (TwipRect{900, 7501 - 3285 + 390, 9496 - 3600, 1215}));
    EXPECT_EQ(l.paneBottom, 7501 - 3285 + 360 + 1215);
}

TEST(LayoutTest, LargerInOnlyOneDirectionOrSmallerMovesNothing) {
    // Wider only, taller only, narrower at the default height, and smaller both ways.
    struct Case { int w, h; } cases[] = {{12000, 7000}, {9495, 9000}, {9000, 7500}, {5000, 4000}};
    for (auto c : cases) {
        Layout l;
        l.Resize(12000, 9000);  // somewhere else first, so "nothing moved" is visible
        Layout before = l;
        EXPECT_EQ(l.Resize(c.w, c.h), ResizeCase::Other) << c.w << "x" << c.h;
        EXPECT_EQ(l.list, before.list);
        EXPECT_EQ(l.input, before.input);
        EXPECT_EQ(l.log, before.log);
        EXPECT_EQ(l.whisper, before.whisper);
        EXPECT_EQ(l.paneBottom, before.paneBottom);
    }
}

TEST(LayoutTest, SplitterDragKeepsTheWhisperPaneEnd) {
    Layout l;
    int end = l.whisper.bottom();
    ASSERT_TRUE(l.DragSplitter(2000, 2000));
    // The log pane starts at 360, so a drag to 2000 leaves it 2000 - 360 = 1640 high. The whisper
    // pane starts 30 below the splitter and gives up or gains height so that its end stays put.
    EXPECT_EQ(l.log.height, 1640);
    EXPECT_EQ(l.whisper.top, 2030);
    EXPECT_EQ(l.whisper.bottom(), end);
}

TEST(LayoutTest, SplitterRegionBounds) {
    Layout l;  // log pane 5895 wide, paneBottom 5790
    // Both limits are exclusive. Across, the region lies between 900 and 900 + 5895 = 6795; down,
    // it keeps 255 from either end: 360 + 255 = 615 and 5790 - 255 = 5535.
    struct Case { int x, y; bool inside; } cases[] = {
        {901, 616, true},   {900, 2000, false}, {6795, 2000, false}, {6794, 2000, true},
        {2000, 615, false}, {2000, 5534, true}, {2000, 5535, false},
    };
    for (auto c : cases) EXPECT_EQ(l.inSplitter(c.x, c.y), c.inside) << c.x << "," << c.y;
    Layout before = l;
    EXPECT_FALSE(l.DragSplitter(2000, 600));
    EXPECT_EQ(l.log, before.log);
    EXPECT_EQ(l.whisper, before.whisper);
}

TEST(LayoutTest, DebugViewCoversTheWhisperPaneAndRestoresTheHeight) {
    Layout l;
    l.DragSplitter(2000, 3000);  // a height other than the design one
    l.SetDebugView(true);
    EXPECT_FALSE(l.whisperVisible);
    EXPECT_EQ(l.log.height, l.paneBottom - 360);
    l.SetDebugView(false);
    EXPECT_TRUE(l.whisperVisible);
    // 3000 - 360, the height from the drag, not the design height.
    EXPECT_EQ(l.log.height, 2640);
}

TEST(LayoutTest, TwipsAndPixels) {
    EXPECT_EQ(ui::TwipsToPx(1440, 96), 96);
    EXPECT_EQ(ui::TwipsToPx(9495, 96), 633);
    EXPECT_EQ(ui::TwipsToPx(9495, 144), 950);  // 949.5 rounds up
    EXPECT_EQ(ui::PxToTwips(633, 96), 9495);
    // At 120 dpi 9495 twips is no whole pixel count; its pixel size still counts as the default.
    EXPECT_EQ(ui::OuterTwips(ui::TwipsToPx(9495, 120), 120, 9495), 9495);
    // One pixel more is converted plainly, 792 * 12 = 9504. The default width is 791.25 pixels,
    // shown as 791, which would come back as 9492 and miss the default case if it weren't
    // recognised.
    EXPECT_EQ(ui::OuterTwips(792, 120, 9495), 9504);
}

}  // namespace
