/*
 * Checks the conversion between code page 1252 bytes and `QString` both ways, including bytes the
 * code page leaves undefined and characters it cannot hold.
 */
#include "ui/qt/Encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodingTest, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Byte 0 is among them, so a conversion that stopped at a terminator would fail the size
    // check.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    QString text = ui::qt::FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ui::qt::ToCp1252(text), all);
}

TEST(EncodingTest, MapsTheCodePagesOwnCharacters) {
    struct Case { unsigned char byte; char16_t code; } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0x96, 0x2013}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (auto c : cases) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(ui::qt::FromCp1252(byte), QString(QChar(c.code))) << int(c.byte);
        EXPECT_EQ(ui::qt::ToCp1252(QString(QChar(c.code))), byte) << int(c.byte);
    }
}

TEST(EncodingTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The emoji takes two UTF-16 units in a `QString` but must give a single question mark.
    EXPECT_EQ(ui::qt::ToCp1252(QString::fromUtf8("a\u4e2db\U0001F600c")), "a?b?c");
}

}  // namespace
