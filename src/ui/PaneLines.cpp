#include "ui/PaneLines.h"

#include <array>

namespace ui {

namespace {

// What put does with each byte: keeps it, drops it (a CR) or shows it as '?'.
enum Mend : unsigned char { kKeep, kDrop, kMask };

constexpr std::array<unsigned char, 256> MakeMends() {
    std::array<unsigned char, 256> mends{};
    for (int c = 0; c < 256; ++c)
        mends[static_cast<std::size_t>(c)] = c == '\r'                                           ? kDrop
                                             : IsTerminalControl(static_cast<unsigned char>(c)) ? kMask
                                                                                               : kKeep;
    return mends;
}

constexpr std::array<unsigned char, 256> kMends = MakeMends();

}  // namespace

void PaneLines::put(PaneLine& line, std::string_view part, Rgb colour) {
    const std::size_t begin = line.text.size();
    // The bytes up to the first one to mend are copied in one go: most pieces have none.
    std::size_t clean = 0;
    while (clean < part.size() && kMends[static_cast<unsigned char>(part[clean])] == kKeep) ++clean;
    line.text.append(part.data(), clean);
    for (std::size_t i = clean; i < part.size(); ++i) {
        const unsigned char mend = kMends[static_cast<unsigned char>(part[i])];
        if (mend != kDrop) line.text.push_back(mend == kMask ? '?' : part[i]);
    }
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
