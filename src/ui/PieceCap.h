#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// One append puts at most this many bytes into a pane, standard output or the chat log.
constexpr std::size_t kMaxPieceBytes = 8192;

// The text of one append as it is kept: past kMaxPieceBytes the rest is replaced by a marker
// saying how much was left out; a line end at the very end is kept. buffer holds a cut text.
std::string_view CapPiece(std::string_view text, std::string& buffer);

}  // namespace ui
