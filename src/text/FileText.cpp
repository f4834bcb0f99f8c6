/*
 * Decides which encoding a file's bytes are in, hands out Windows-1252 text, and turns such text
 * back into file bytes. DecodeFileText returns the encoding along with the text; the caller must
 * keep it and pass it to EncodeFileText, or a save changes the file's encoding. IsMultiByteUtf8
 * makes the choice when no byte-order mark does.
 */
#include "text/FileText.h"

#include "text/Cp1252.h"

namespace text {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF) with at least one
// multi-byte sequence: plain ASCII is the same in both encodings.
bool IsMultiByteUtf8(std::string_view s) {
    bool multiByte = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t n;
        // Four leads narrow it: after E0 and F0 a lower byte would be an overlong form, after ED a
        // higher one a surrogate, after F4 a higher one a value past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) n = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else
            return false;
        if (i + n > s.size()) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        // Windows-1252 text such as E9 20 61 (é, a blank, a) ends here: E9 claims three bytes, but
        // 0x20 cannot be the second.
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        multiByte = true;
        i += n;
    }
    return multiByte;
}

}  // namespace

FileText DecodeFileText(std::string_view bytes) {
    // The mark settles it without a validity check, and is cut off here because EncodeFileText
    // puts it back.
    if (bytes.starts_with(kByteOrderMark))
        return {Utf8ToCp1252(bytes.substr(kByteOrderMark.size())), FileEncoding::Utf8WithMark};
    if (IsMultiByteUtf8(bytes)) return {Utf8ToCp1252(bytes), FileEncoding::Utf8};
    return {std::string(bytes), FileEncoding::Cp1252};
}

std::string EncodeFileText(std::string_view cp1252, FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Cp1252: return std::string(cp1252);
        case FileEncoding::Utf8: return Cp1252ToUtf8(cp1252);
        case FileEncoding::Utf8WithMark: return std::string(kByteOrderMark) + Cp1252ToUtf8(cp1252);
    }
    return std::string(cp1252);
}

std::string ReadAsUtf8Note(const std::string& file, FileEncoding encoding) {
    if (encoding == FileEncoding::Cp1252) return {};
    return file + " was saved in UTF-8: it is read as UTF-8 (a character Windows-1252 lacks reads as \"?\") "
                  "and saved in UTF-8 again.";
}

}  // namespace text
