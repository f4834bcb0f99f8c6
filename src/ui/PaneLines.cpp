#include "ui/PaneLines.h"

namespace ui {

void PaneLines::put(PaneLine& line, std::string_view part, Rgb colour) {
    const std::size_t begin = line.text.size();
    // Copied in one go and mended in place: a burst puts every byte of every line through here.
    line.text.resize(begin + part.size());
    char* out = line.text.data() + begin;
    for (char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') continue;
        *out++ = IsTerminalControl(c) ? '?' : ch;
    }
    line.text.resize(static_cast<std::size_t>(out - line.text.data()));
    if (line.text.size() == begin) return;
    if (!line.spans.empty() && line.spans.back().colour == colour && line.spans.back().end == begin)
        line.spans.back().end = line.text.size();
    else
        line.spans.push_back(Span{begin, line.text.size(), colour});
}

void PaneLines::drop(Pane pane) {
    PaneLine& line = open_[Index(pane)];
    line.text.clear();
    line.spans.clear();
    crLast_[Index(pane)] = false;
}

}  // namespace ui
