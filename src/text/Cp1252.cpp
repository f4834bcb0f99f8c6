/*
 * Converts text between Windows-1252 bytes and UTF-8, in both directions. Going out,
 * AppendCp1252AsUtf8 copies ASCII runs and encodes the byte that stops each run; Cp1252ToUtf8
 * gives it a fresh string to append to. Coming in, Utf8ToCp1252 decodes one sequence at a time and
 * looks up its code point in the code page.
 */
#include "text/Cp1252.h"

#include "text/ByteRuns.h"

namespace text {
namespace {

// Three bytes are enough here, as Cp1252ToUnicode yields nothing above U+FFFF: byte 0x80 is U+20AC
// and goes out as E2 82 AC.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Length of the sequence that starts with lead, 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

void AppendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    // Runs of ASCII, the most of every line, are copied whole.
    for (;;) {
        const std::size_t ascii = AsciiPrefix(bytes);
        out.append(bytes.substr(0, ascii));
        if (ascii == bytes.size()) return;
        PutUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(bytes[ascii])));
        bytes.remove_prefix(ascii + 1);
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    AppendCp1252AsUtf8(out, bytes);
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t n = SequenceLength(lead);
        bool whole = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: for E2 82 AC, n is 3, 0xE2 & 0x0F gives 2,
        // and the loop builds 0x82, then 0x20AC, which becomes byte 0x80.
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(Cp1252FromUnicode(c));
        i += n;
    }
    return out;
}

}  // namespace text
