// The number and case helpers every part of the program reads outside text with.
#include <gtest/gtest.h>

#include "text/Text.h"
#include "support/CommaLocale.h"

namespace {

// Halves go to the even neighbour: 50.5 gives 50, 51.5 gives 52 and .5 gives 0. Blanks around the
// number, leading zeros, one sign and a missing digit on either side of the point are accepted. A
// second sign, a second point, an exponent or a trailing letter makes the whole text no number,
// rather than a number read up to that place.
TEST(TextTest, ParseRoundedTakesWholeNumbersAndRoundsHalvesToEven) {
    struct Case {
        const char* in;
        std::optional<long long> out;
    };
    const Case cases[] = {
        {"50", 50},     {" 50 ", 50},   {"050", 50},      {"50.4", 50},  {"50.5", 50},    {"51.5", 52},
        {"50.6", 51},   {"-1", -1},     {"+7", 7},        {".5", 0},     {"1.", 1},       {"100.4", 100},
        {"", std::nullopt}, {"abc", std::nullopt}, {"5a", std::nullopt}, {"1.2.3", std::nullopt},
        {"-", std::nullopt}, {"1e3", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(text::ParseRounded(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextTest, ParseRoundedIgnoresTheDesktopsNumberFormat) {
    // While this object lives the process should use a decimal comma, so a parser built on the C
    // locale would stop at the point in "100.6". Where no such locale can be made, the checks
    // below would prove nothing, hence the skip.
    fake::CommaDecimalNumbers comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made here";
    EXPECT_EQ(text::ParseRounded("100.6"), 101);
    EXPECT_EQ(text::ParseRounded("50,6"), std::nullopt);
}

TEST(TextTest, CaseFoldingCoversTheWindows1252Capitals) {
    EXPECT_TRUE(text::IEquals("\xC9LAN", "\xE9lan"));    // É / é
    // The distance between capital and small letter varies: 0x8A to 0x9A is 0x10, 0x9F to 0xFF is
    // 0x60, while 0xC9 to 0xE9 above is 0x20. One fixed offset can't cover them.
    EXPECT_TRUE(text::IEquals("\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"));  // Š Œ Ž Ÿ
    // These two are also 0x20 apart, so folding the whole range by that offset would wrongly join
    // them.
    EXPECT_FALSE(text::IEquals("\xD7", "\xF7"));          // × and ÷ are no pair
    EXPECT_EQ(text::Lower("[ABC]Joe"), "[abc]joe");
}

// Text without a leading number gives 0, so a caller can't tell "x5" from "0".
TEST(TextTest, LeadingNumberReadsOnlyTheLeadingDigits) {
    EXPECT_EQ(text::LeadingNumber(""), 0);
    EXPECT_EQ(text::LeadingNumber("  300 seconds"), 300);
    EXPECT_EQ(text::LeadingNumber("-5x"), -5);
    EXPECT_EQ(text::LeadingNumber("x5"), 0);
}

TEST(TextTest, TheTwoByteRulesDifferOnlyWhereTheirNamesSay) {
    struct Case {
        const char* in;
        std::optional<int> rounded, decimal;
    };
    const Case cases[] = {
        {"0", 0, 0},     {" 255 ", 255, 255}, {"007", 7, 7},  {"256", std::nullopt, std::nullopt},
        {"7.6", 8, std::nullopt}, {"+5", 5, std::nullopt}, {"-0", 0, std::nullopt}, {"-1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt}, {"4x", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    // Streams print uint8_t as a character; widened to int, a failure shows the number.
    auto asInt = [](std::optional<std::uint8_t> v) { return v ? std::optional<int>(*v) : std::nullopt; };
    for (const auto& c : cases) {
        EXPECT_EQ(asInt(text::ParseRoundedByte(c.in)), c.rounded) << '"' << c.in << '"';
        EXPECT_EQ(asInt(text::DecimalByte(c.in)), c.decimal) << '"' << c.in << '"';
    }
}

TEST(TextTest, HexDigitsOfEitherCase) {
    EXPECT_EQ(text::HexDigit('0'), 0);
    EXPECT_EQ(text::HexDigit('9'), 9);
    EXPECT_EQ(text::HexDigit('a'), 10);
    EXPECT_EQ(text::HexDigit('F'), 15);
    EXPECT_EQ(text::HexDigit('g'), -1);
    EXPECT_EQ(text::HexDigit(' '), -1);
}

TEST(TextTest, ALineEndsAtItsFirstCrLfOrNul) {
    EXPECT_EQ(text::CutAtLineBreak("say hi\r\n/ban x"), "say hi");
    EXPECT_EQ(text::CutAtLineBreak("a\nb"), "a");
    // The length is given because a view made from the bare literal would already end at the NUL:
    // 2 + 1 + 7 = 10 bytes.
    EXPECT_EQ(text::CutAtLineBreak(std::string_view("ok\0/kick y", 10)), "ok");
    EXPECT_EQ(text::CutAtLineBreak("whole"), "whole");
    EXPECT_TRUE(text::HasLineBreak("x\ry"));
    EXPECT_FALSE(text::HasLineBreak("x y"));
}

TEST(TextTest, PrintableShowsControlCharactersEscaped) {
    EXPECT_EQ(text::Printable("/home/a b/\xe9t\xe9"), "/home/a b/\xe9t\xe9");
    EXPECT_EQ(text::Printable(std::string("a\nb\rc\td\x1b[31m\x7f\0", 14)), "a\\nb\\rc\\td\\x1b[31m\\x7f\\x00");
}

TEST(TextTest, SplitBlanksKeepsEmptyPieces) {
    using V = std::vector<std::string_view>;
    // Each blank separates, so two in a row enclose an empty piece, and empty input still yields
    // one piece.
    EXPECT_EQ(text::SplitBlanks("int  300"), (V{"int", "", "300"}));
    EXPECT_EQ(text::SplitBlanks("one"), (V{"one"}));
    EXPECT_EQ(text::SplitBlanks(""), (V{""}));
    EXPECT_EQ(text::SplitBlanks("a "), (V{"a", ""}));
}

}  // namespace
