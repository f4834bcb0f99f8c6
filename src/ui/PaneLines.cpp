#include "ui/PaneLines.h"

#include <array>
#include <cstdint>

#include "text/ByteRuns.h"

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

// Some byte of w is below 0x20 or above 0x7E, that is, not printable ASCII; no such byte is
// missed, as KeptPrefix needs.
constexpr bool NotAllPrintableAscii(std::uint64_t w) {
    const std::uint64_t below = (w - text::kEachByte * 0x20) & ~w;
    const std::uint64_t above = (w + text::kEachByte * (0x7F - 0x7E)) | w;  // a byte above 0x7E reaches 0x80
    return ((below | above) & text::kHighBits) != 0;
}

// How many leading bytes of s need no mending.
std::size_t CleanPrefix(std::string_view s) {
    return text::KeptPrefix(s, NotAllPrintableAscii, [](unsigned char c) { return kMends[c] == kKeep; });
}

}  // namespace

void PaneLines::put(PaneLine& line, std::string_view part, Rgb colour) {
    const std::size_t begin = line.text.size();
    // Runs of bytes that need no mending are copied in one go: most pieces are one such run.
    for (;;) {
        const std::size_t clean = CleanPrefix(part);
        line.text.append(part.data(), clean);
        if (clean == part.size()) break;
        if (kMends[static_cast<unsigned char>(part[clean])] == kMask) line.text.push_back('?');
        part.remove_prefix(clean + 1);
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
