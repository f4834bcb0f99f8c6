// The number and case helpers every part of the program reads outside text with.
#include <gtest/gtest.h>

#include "text/Text.h"
#include "support/CommaLocale.h"

namespace {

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
    fake::CommaDecimalNumbers comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made here";
    EXPECT_EQ(text::ParseRounded("100.6"), 101);
    EXPECT_EQ(text::ParseRounded("50,6"), std::nullopt);
}

TEST(TextTest, CaseFoldingCoversTheWindows1252Capitals) {
    EXPECT_TRUE(text::IEquals("\xC9LAN", "\xE9lan"));    // É / é
    EXPECT_TRUE(text::IEquals("\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"));  // Š Œ Ž Ÿ
    EXPECT_FALSE(text::IEquals("\xD7", "\xF7"));          // × and ÷ are no pair
    EXPECT_EQ(text::Lower("[ABC]Joe"), "[abc]joe");
}

TEST(TextTest, LeadingNumberReadsOnlyTheLeadingDigits) {
    EXPECT_EQ(text::LeadingNumber(""), 0);
    EXPECT_EQ(text::LeadingNumber("  300 seconds"), 300);
    EXPECT_EQ(text::LeadingNumber("-5x"), -5);
    EXPECT_EQ(text::LeadingNumber("x5"), 0);
}

}  // namespace
