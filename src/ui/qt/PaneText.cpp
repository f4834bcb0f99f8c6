/*
 * Stores the text of an output pane as raw bytes in blocks of 1 << 20 bytes, with an index of
 * lines and style runs beside them. append() cuts the input at line ends, addToOpenLine() puts
 * each part on the open last line, and reserve() finds the room for it. Lines lie one after
 * another, so a line is found again from its place, its size and its first run.
 */
#include "ui/qt/PaneText.h"

#include "text/Text.h"

#include <algorithm>
#include <cstring>

namespace ui::qt {

PaneText::PaneText() : faces_{QString()} { clear(); }

// styles_ and faces_ stay as they are, so style numbers handed out before a clear still hold after
// it.
void PaneText::clear() {
    blocks_.clear();
    used_ = 0;
    // Given back to the system, not only emptied: a cleared pane holds nothing.
    std::vector<Line>{Line{0, 0, 0}}.swap(lines_);
    std::vector<Run>().swap(runs_);
}

void PaneText::append(std::string_view bytes, std::uint16_t style) {
    for (std::size_t at = 0; at < bytes.size();) {
        const text::TextLine line = text::NextLine(bytes, at);
        addToOpenLine(line.text, style);
        if (line.end.empty()) return;
        endLine(false);
    }
}

void PaneText::addToOpenLine(std::string_view bytes, std::uint16_t style) {
    while (!bytes.empty()) {
        // Room is looked at only while bytes are left, so a line of exactly 16,384 bytes gets no
        // empty line after it. On an empty line, 40,000 bytes without a line end become lines of
        // 16,384, 16,384 and 7,232.
        std::size_t room = kMaxLineBytes - openSize();
        if (room == 0) {
            endLine(true);
            continue;
        }
        std::size_t take = std::min(room, bytes.size());
        Line& line = lines_.back();
        std::memcpy(reserve(take), bytes.data(), take);
        if (runs_.size() == line.firstRun || runs_.back().style != style)
            runs_.push_back({static_cast<std::uint16_t>(openSize()), style});
        // The size grows last: reserve() and the new run both read openSize() as the place where
        // these bytes begin.
        line.size += static_cast<std::uint32_t>(take);
        bytes.remove_prefix(take);
    }
}

// Room for more bytes of the open line, which always ends where the last block's used part
// ends; when the block is full the open line moves to a new block, so a line never spans two.
char* PaneText::reserve(std::size_t bytes) {
    Line& line = lines_.back();
    std::size_t size = openSize();
    if (blocks_.empty() || used_ + bytes > kBlockBytes) {
        auto block = std::make_unique_for_overwrite<char[]>(kBlockBytes);
        if (size > 0) std::memcpy(block.get(), this->bytes(lines_.size() - 1).data(), size);
        line.at = blocks_.size() * kBlockBytes;
        blocks_.push_back(std::move(block));
        used_ = size;
    }
    char* at = blocks_.back().get() + used_;
    used_ += bytes;
    return at;
}

void PaneText::endLine(bool continued) {
    // When the last block is exactly full this names offset 0 of a block not yet made. reserve()
    // makes that block before the first byte goes in, and bytes() returns early for an empty line.
    std::uint64_t at = blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockBytes + used_;
    lines_.push_back({at, continued ? kContinues : 0, static_cast<std::uint32_t>(runs_.size())});
}

std::string_view PaneText::bytes(std::size_t line) const {
    const Line& l = lines_[line];
    std::size_t size = l.size & ~kContinues;
    if (size == 0) return {};
    return {blocks_[l.at / kBlockBytes].get() + l.at % kBlockBytes, size};
}

std::span<const PaneText::Run> PaneText::runs(std::size_t line) const {
    std::size_t first = lines_[line].firstRun;
    std::size_t end = line + 1 < lines_.size() ? lines_[line + 1].firstRun : runs_.size();
    return {runs_.data() + first, end - first};
}

std::uint16_t PaneText::styleOf(QRgb colour, std::uint16_t face) {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].colour == colour && styles_[i].face == face) return static_cast<std::uint16_t>(i);
    if (styles_.size() > 0xFFFF) return 0;  // past 65,536 styles the rest show in the first
    styles_.push_back({colour, face});
    return static_cast<std::uint16_t>(styles_.size() - 1);
}

std::uint16_t PaneText::faceOf(const QString& family) {
    auto it = std::find(faces_.begin(), faces_.end(), family);
    if (it != faces_.end()) return static_cast<std::uint16_t>(it - faces_.begin());
    if (faces_.size() > 0xFFFF) return 0;
    faces_.push_back(family);
    return static_cast<std::uint16_t>(faces_.size() - 1);
}

void PaneText::changeFace(std::uint16_t from, std::uint16_t to) {
    // Runs hold only the number of a style, so the change reaches every run that uses it without a
    // walk through the text.
    for (Style& s : styles_)
        if (s.face == from) s.face = to;
}

}  // namespace ui::qt
