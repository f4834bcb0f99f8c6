#pragma once

// Conversion between the logic's Windows-1252 byte strings and Qt's QString.
// Exact for all 256 byte values: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters U+0081 etc.,
// so any byte string survives a round trip through a widget unchanged.

#include <QString>
#include <string>
#include <string_view>

namespace ui::qt {

// Windows-1252 bytes to text.
QString FromCp1252(std::string_view bytes);

// Text to Windows-1252 bytes. A character with no Windows-1252 byte becomes '?'.
std::string ToCp1252(const QString& text);

}  // namespace ui::qt
