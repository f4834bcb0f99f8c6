#pragma once

// The main window's geometry rules, in twips (1/1440 inch): the resize rule, the pane
// splitter and the Debug View switch. Plain arithmetic; the Qt window applies the result.
namespace ui {

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// Twips and pixels at a logical DPI (px = twips × dpi / 1440), rounded to the nearest.
int TwipsToPx(int twips, int dpi);
int PxToTwips(int px, int dpi);
// The window's outer extent in twips: exactly the design extent when the pixel size is the
// design extent's pixel size, so the default case is reachable at any DPI.
int OuterTwips(int px, int dpi, int designTwips);

enum class ResizeCase { Enlarged, Default, Other };

class Layout {
public:
    static constexpr int kDesignWidth = 9495;
    static constexpr int kDesignHeight = 7500;

    // The controls the rule moves, at their design places.
    TwipRect list{6840, 360, 2475, 6090};
    TwipRect input{900, 6120, 5895, 315};
    int checksTop = 5800;  // the four check boxes
    int channelLabelLeft = 5400;
    TwipRect log{900, 360, 5895, 4215};
    TwipRect whisper{900, 4605, 5895, 1215};
    bool whisperVisible = true;
    // The two panes' vertical extent: log height + 360 + whisper height (PaneBottom).
    int paneBottom = 4215 + 360 + 1215;
    int savedLogHeight = 4215;  // the log height to restore with the whisper pane (SavedLogHeight)

    static ResizeCase Classify(int W, int H);
    // Applies the rule for an outer size W × H; controls move only in the enlarged and
    // default cases.
    ResizeCase Resize(int W, int H);

    // The splitter strip between the panes, in window-surface twips.
    bool inSplitter(int x, int y) const;
    // A drag with the left button held at height y; false (nothing changed) outside the strip.
    bool DragSplitter(int x, int y);

    // Check2: checked hides the whisper pane and stretches the log pane over its place;
    // unchecked brings back the whisper pane and the log pane's height from before.
    void SetDebugView(bool on);
};

}  // namespace ui
