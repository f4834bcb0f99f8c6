#include "ui/PaneLines.h"

namespace ui {

namespace {
// Bytes that would steer a terminal: C0 controls but the tab, DEL, and the five bytes the code
// page leaves undefined (they stand for C1 controls).
bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}
}  // namespace

void PaneLines::put(PaneLine& line, std::string_view part, Rgb colour) {
    const std::size_t begin = line.text.size();
    // Copied in one go and mended in place: a burst puts every byte of every line through here.
    line.text.resize(begin + part.size());
    char* out = line.text.data() + begin;
    for (char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\r') continue;
        *out++ = IsControl(c) ? '?' : ch;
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
