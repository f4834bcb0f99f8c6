#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/PieceCap.h"
#include "ui/View.h"

// Turns the pieces the logic appends to a pane into whole lines, for front-ends and files that
// keep text as lines (a terminal, the chat log). A line ends at CR LF; any other CR is dropped,
// and any other control character, a LF alone included, becomes '?', so outside text cannot
// move a terminal's cursor or colours, nor start a line that looks like one of the program's.
// Each piece is cut at kMaxPieceBytes, as the panes cut it.
namespace ui {

// Bytes that would steer a terminal: C0 controls but the tab, DEL, and the five bytes the code
// page leaves undefined (they stand for C1 controls). Shown as '?'.
constexpr bool IsTerminalControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

struct Span {
    std::size_t begin = 0, end = 0;  // byte offsets into the line's text
    Rgb colour;
};

struct PaneLine {
    Pane pane = Pane::Log;
    std::string text;  // Windows-1252, no line end
    std::vector<Span> spans;
};

class PaneLines {
public:
    // Adds a piece; every line it finishes is handed to sink(const PaneLine&), in order.
    template <class Sink>
    void add(Pane pane, std::string_view piece, Rgb colour, Sink&& sink) {
        std::string cut;
        if (piece.size() > kMaxPieceBytes) piece = CapPiece(piece, cut);
        PaneLine& line = open_[Index(pane)];
        line.pane = pane;
        bool& crLast = crLast_[Index(pane)];
        std::size_t from = 0, search = 0;
        for (;;) {
            const std::size_t lf = piece.find('\n', search);
            if (lf == std::string_view::npos) break;
            search = lf + 1;
            if (!(lf > 0 ? piece[lf - 1] == '\r' : crLast)) continue;  // a LF alone is text
            // Up to the CR of the line end (a CR that ended the last piece was dropped there).
            if (lf > from) put(line, piece.substr(from, lf - 1 - from), colour);
            sink(static_cast<const PaneLine&>(line));
            line.text.clear();
            line.spans.clear();
            from = search;
        }
        if (from < piece.size()) put(line, piece.substr(from), colour);
        if (!piece.empty()) crLast = piece.back() == '\r';
    }

    // Hands on the unfinished line of each pane (at the end of the run).
    template <class Sink>
    void finish(Sink&& sink) {
        for (PaneLine& line : open_) {
            if (line.text.empty()) continue;
            sink(static_cast<const PaneLine&>(line));
            line.text.clear();
            line.spans.clear();
        }
    }

    // Forgets the pane's unfinished line (the pane was cleared).
    void drop(Pane pane);

private:
    static std::size_t Index(Pane pane) { return pane == Pane::Log ? 0 : 1; }
    static void put(PaneLine& line, std::string_view part, Rgb colour);
    std::array<PaneLine, 2> open_;
    std::array<bool, 2> crLast_{};  // the pane's last piece ended with CR
};

}  // namespace ui
