#include "ui/qt/Encoding.h"

#include <array>

namespace ui::qt {
namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ToUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
    return b;
}

char FromUnicode(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = QChar(ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string ToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const QChar* p = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = p[i].unicode();
        // A surrogate pair is one character outside the byte range: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && p[i + 1].isLowSurrogate()) ++i;
        out.push_back(FromUnicode(c));
    }
    return out;
}

}  // namespace ui::qt
