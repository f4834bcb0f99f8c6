/*
 * Computes control positions as plain numbers in twips. Resize sets them from the outer size,
 * while DragSplitter and SetDebugView then share out the height up to paneBottom between the two
 * panes.
 */
#include "ui/Layout.h"

#include <cmath>

namespace ui {

int TwipsToPx(int twips, int dpi) {
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / 1440.0));
}

int PxToTwips(int px, int dpi) {
    if (dpi <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(px) * 1440.0 / dpi));
}

// Rounding loses twips: at 120 dpi the design width 9495 is 791 px, which converts back to 9492,
// and Classify would miss the default case.
int OuterTwips(int px, int dpi, int designTwips) {
    if (px == TwipsToPx(designTwips, dpi)) return designTwips;
    return PxToTwips(px, dpi);
}

ResizeCase Layout::Classify(int W, int H) {
    if (H > kDesignHeight && W > kDesignWidth) return ResizeCase::Enlarged;
    if (H == kDesignHeight && W == kDesignWidth) return ResizeCase::Default;
    return ResizeCase::Other;
}

ResizeCase Layout::Resize(int W, int H) {
    ResizeCase c = Classify(W, H);
    if (c == ResizeCase::Other) return c;
    list.left = W - 2655;
    list.height = H - 1410;
    input.width = W - 3600;
    input.top = H - 1380;
    checksTop = input.top - 315;
    channelLabelLeft = W - 4095;
    log.width = W - 3600;
    log.height = H - 3285;
    whisper.width = W - 3600;
    whisper.top = log.height + 390;
    whisper.height = 1215;
    paneBottom = log.height + 360 + whisper.height;
    return c;
}

bool Layout::inSplitter(int x, int y) const {
    return x > 900 && x < log.width + 900 && y > 615 && y < paneBottom - 255;
}

bool Layout::DragSplitter(int x, int y) {
    if (!inSplitter(x, y)) return false;
    // paneBottom stays fixed, so one pane gains what the other loses: with paneBottom 5790, y =
    // 3000 gives a log height of 2640 and a whisper height of 2790.
    log.height = y - 360;
    whisper.top = y + 30;
    whisper.height = paneBottom - log.height - 360;
    return true;
}

void Layout::SetDebugView(bool on) {
    if (on) {
        whisperVisible = false;
        // Saved before the next line overwrites it.
        savedLogHeight = log.height;
        log.height = paneBottom - 360;
    } else {
        whisperVisible = true;
        log.height = savedLogHeight;
    }
}

}  // namespace ui
