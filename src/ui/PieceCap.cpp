#include "ui/PieceCap.h"

namespace ui {

// A short text comes back as the caller's own view; a cut one is a view of buffer, which must then
// outlive it unchanged.
std::string_view CapPiece(std::string_view text, std::string& buffer) {
    if (text.size() <= kMaxPieceBytes) return text;
    // CR LF is tested first, because such a text also ends with LF.
    const std::string_view ending = text.ends_with("\r\n") ? "\r\n"
                                    : text.ends_with('\n') ? "\n"
                                    : text.ends_with('\r') ? "\r"
                                                           : "";
    const std::size_t left = text.size() - kMaxPieceBytes - ending.size();
    buffer.assign(text.substr(0, kMaxPieceBytes));
    buffer += "\x85 (" + std::to_string(left) + " more bytes)";  // "…" in Windows-1252
    buffer += ending;
    return buffer;
}

}  // namespace ui
