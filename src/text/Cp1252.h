#pragma once
#include <array>
#include <string>
#include <string_view>

// The Windows-1252 code page as Unicode, for the edges where text leaves or enters the
// program as Unicode (the window's widgets, a UTF-8 terminal, the chat log files). The five
// bytes the code page leaves undefined map to the control characters of the same number,
// so every byte string survives a round trip.
namespace text {

// Code points of the bytes 0x80..0x9F; the undefined ones map to themselves.
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Inline: the screen's edge converts every character of every line.
inline char32_t Cp1252ToUnicode(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b; }

// The byte of a code point; '?' for a code point the code page lacks.
inline char Cp1252FromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

std::string Cp1252ToUtf8(std::string_view bytes);
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
// UTF-8 to Windows-1252; a malformed sequence is one '?' per byte.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace text
