#pragma once

#include <QRgb>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ui::qt {

// What an output pane holds, packed so that a line costs little more than its bytes: the
// text of every line as Windows-1252 bytes (one byte a character) in large shared blocks,
// and for each line its runs of one style (colour and font face). Nothing about the screen
// is kept here; the pane lays out only the lines it shows.
class PaneText {
public:
    // Past this a line goes on as a line of its own that continues it (no line end between),
    // so no single line is ever too long to lay out at once.
    static constexpr std::size_t kMaxLineBytes = 16384;

    struct Style {
        QRgb colour;
        std::uint16_t face;  // index into the faces; 0 is the pane's own
    };
    // A run starts at this byte of its line and ends where the next one starts.
    struct Run {
        std::uint16_t start;
        std::uint16_t style;
    };

    PaneText();

    // Adds the bytes at the end, in one style; CR LF, a lone CR and a lone LF end a line.
    void append(std::string_view bytes, std::uint16_t style);
    void clear();

    std::uint16_t styleOf(QRgb colour, std::uint16_t face);
    std::uint16_t faceOf(const QString& family);
    // Every style in face `from` takes face `to`: the text already there changes its face.
    void changeFace(std::uint16_t from, std::uint16_t to);
    const Style& style(std::uint16_t index) const { return styles_[index]; }
    const QString& face(std::uint16_t index) const { return faces_[index]; }

    // There is always at least one line: the last one, still open.
    std::size_t lineCount() const { return lines_.size(); }
    std::string_view bytes(std::size_t line) const;
    std::span<const Run> runs(std::size_t line) const;
    // True when the line follows the one before it without a line end (a line cut at kMaxLineBytes).
    bool continues(std::size_t line) const { return lines_[line].size & kContinues; }

private:
    static constexpr std::uint32_t kContinues = 0x80000000u;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    struct Line {
        std::uint64_t at;     // block number * kBlockBytes + offset in the block
        std::uint32_t size;   // bytes, with kContinues
        std::uint32_t firstRun;
    };

    std::size_t openSize() const { return lines_.back().size & ~kContinues; }
    void addToOpenLine(std::string_view bytes, std::uint16_t style);
    void endLine(bool continued);
    char* reserve(std::size_t bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;  // bytes used in the last block
    std::vector<Line> lines_;
    std::vector<Run> runs_;
    std::vector<Style> styles_;
    std::vector<QString> faces_;
};

}  // namespace ui::qt
