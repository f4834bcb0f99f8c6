#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text {

// A word with the top bit of each byte set, and one with a 1 in each byte.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// How many leading bytes of s pass keeps(byte). Chat text is mostly plain ASCII, so the bytes are
// tried eight at a time: maybeFails(word) must be true of every word with a byte that fails
// keeps (it may also be true of a word without one; such a word is tried byte by byte).
template <class WordTest, class ByteTest>
std::size_t KeptPrefix(std::string_view s, WordTest maybeFails, ByteTest keeps) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        if (!maybeFails(word)) continue;
        for (std::size_t j = i; j < i + 8; ++j)
            if (!keeps(static_cast<unsigned char>(s[j]))) return j;
    }
    for (; i < s.size(); ++i)
        if (!keeps(static_cast<unsigned char>(s[i]))) return i;
    return s.size();
}

// How many leading bytes of s are ASCII (below 0x80).
inline std::size_t AsciiPrefix(std::string_view s) {
    return KeptPrefix(s, [](std::uint64_t w) { return (w & kHighBits) != 0; },
                      [](unsigned char c) { return c < 0x80; });
}

}  // namespace text
