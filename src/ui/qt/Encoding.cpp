/*
 * Converts one character at a time in both directions, leaving the mapping itself to the text
 * functions.
 */
#include "ui/qt/Encoding.h"

#include "text/Cp1252.h"

namespace ui::qt {
namespace {
char16_t ToUnicode(unsigned char b) { return static_cast<char16_t>(text::Cp1252ToUnicode(b)); }
char FromUnicode(char16_t c) { return text::Cp1252FromUnicode(c); }
}  // namespace

QString FromCp1252(std::string_view bytes) {
    // One QChar per byte, so the size is known beforehand and the loop fills each uninitialised
    // place.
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
        // For a pair, c still holds the high surrogate, which has no Windows-1252 byte and so
        // becomes the single '?'.
        out.push_back(FromUnicode(c));
    }
    return out;
}

}  // namespace ui::qt
