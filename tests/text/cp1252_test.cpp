#include <gtest/gtest.h>

#include "text/Cp1252.h"

namespace {

TEST(Cp1252Test, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(text::Utf8ToCp1252(text::Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, HighBytesBecomeTheirCharacters) {
    EXPECT_EQ(text::Cp1252ToUtf8("\x80 caf\xe9 \x93q\x94"), "\xe2\x82\xac caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d");
    // Within and after long runs of ASCII, which are passed over eight bytes at a time.
    EXPECT_EQ(text::Cp1252ToUtf8("a line of a channel\xe9 that talks\x85 all day"),
              "a line of a channel\xc3\xa9 that talks\xe2\x80\xa6 all day");
    EXPECT_EQ(text::Cp1252ToUtf8("12345678\x80"), "12345678\xe2\x82\xac");
}

TEST(Cp1252Test, WhatTheCodePageLacksOrBrokenUtf8BecomesAQuestionMark) {
    EXPECT_EQ(text::Utf8ToCp1252("\xe4\xb8\xad"), "?");        // a CJK character
    EXPECT_EQ(text::Utf8ToCp1252("\xf0\x9f\x98\x80!"), "?!");  // an emoji
    EXPECT_EQ(text::Utf8ToCp1252("a\xc3"), "a?");              // cut short
    EXPECT_EQ(text::Utf8ToCp1252("\xff\xfe"), "??");           // never UTF-8
}

}  // namespace
