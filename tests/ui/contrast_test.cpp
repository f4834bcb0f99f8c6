// Readable pane colours: the contrast ratio, and the nearest colour of the same hue that is readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/Contrast.h"

namespace {

using ui::Rgb;
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// The hue in degrees; -1 for a grey.
double Hue(Rgb c) {
    // Hue from the largest part. For {0, 128, 0} green is on top, giving 0 + 2 = 2, times 60 = 120
    // degrees. For {255, 0, 255} red wins the tie, giving -1, so -60, which is moved to 300.
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double top = std::max({r, g, b}), bottom = std::min({r, g, b}), d = top - bottom;
    // Also keeps the divisions below from dividing by zero. White and its result both give -1, so
    // the hue comparison works for greys too.
    if (d == 0) return -1;
    double h = top == r ? std::fmod((g - b) / d, 6.0) : top == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

TEST(ContrastTest, RatiosOfKnownPairs) {
    EXPECT_NEAR(ui::ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    // The order of the two colours must not matter.
    EXPECT_NEAR(ui::ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ui::ContrastRatio(Rgb{0, 0, 255}, kBlack), 2.44, 0.01);
    EXPECT_NEAR(ui::ContrastRatio(Rgb{0, 128, 0}, kBlack), 4.09, 0.01);
    EXPECT_NEAR(ui::ContrastRatio(Rgb{119, 119, 119}, kWhite), 4.48, 0.01);
}

struct Case {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique.
    const char* name;
    Rgb colour, background;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReadableOnTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReadableOnTest, ReachesTheRatioWithTheSameHueAndTheLeastChange) {
    const Case& c = GetParam();
    Rgb shown = ui::ReadableOn(c.colour, c.background, ui::kReadableRatio);
    EXPECT_GE(ui::ContrastRatio(shown, c.background), ui::kReadableRatio);
    // One degree of slack, because parts are whole bytes and rounding them shifts the hue
    // slightly.
    EXPECT_NEAR(Hue(shown), Hue(c.colour), 1.0);
    // A colour that is already readable, such as white on black at 21, must come back unchanged.
    if (ui::ContrastRatio(c.colour, c.background) >= ui::kReadableRatio) {
        EXPECT_EQ(shown, c.colour);
    } else {
        // No further than needed: the ratio lands just above the wanted one.
        EXPECT_LT(ui::ContrastRatio(shown, c.background), ui::kReadableRatio + 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PaneColours, ReadableOnTest,
    ::testing::Values(Case{"BlueOnBlack", {0, 0, 255}, kBlack}, Case{"DeepGreenOnBlack", {0, 128, 0}, kBlack},
                      Case{"RedOnBlack", {255, 0, 0}, kBlack}, Case{"DarkRedOnBlack", {90, 10, 10}, kBlack},
                      Case{"YellowOnWhite", {255, 255, 0}, kWhite}, Case{"CyanOnWhite", {0, 255, 255}, kWhite},
                      Case{"WhiteOnBlack", {255, 255, 255}, kBlack}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
