// What the targets that print or log check of their text: whether it is well-formed UTF-8, and
// whether it holds a character that steers a terminal.
#pragma once
#include <cstddef>
#include <string_view>

namespace fuzzutf8 {

// The code point at text[at], with its length in n; -1 for a malformed sequence (a stray or
// missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
inline long Decode(std::string_view text, std::size_t at, std::size_t& n) {
    const auto lead = static_cast<unsigned char>(text[at]);
    n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || at + n > text.size()) return -1;
    long c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        if ((b & 0xC0) != 0x80) return -1;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

inline bool Valid(std::string_view text) {
    for (std::size_t at = 0, n = 0; at < text.size(); at += n)
        if (Decode(text, at, n) < 0) return false;
    return true;
}

// A C0 control other than those allowed, DEL, or a C1 control (U+0080 to U+009F).
inline bool HasControl(std::string_view text, std::string_view allowed) {
    for (std::size_t at = 0, n = 0; at < text.size(); at += n) {
        const long c = Decode(text, at, n);
        if (c < 0) return true;
        if ((c < 0x20 && allowed.find(static_cast<char>(c)) == std::string_view::npos) || (c >= 0x7F && c < 0xA0))
            return true;
    }
    return false;
}

}  // namespace fuzzutf8
