#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui {

namespace {

double Linear(std::uint8_t channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One step of change, t from 0 (the colour itself) to 2 (white or black).
Rgb Changed(Rgb c, double t, bool lighten) {
    if (!lighten) return {Byte(c.r * (1 - t / 2)), Byte(c.g * (1 - t / 2)), Byte(c.b * (1 - t / 2))};
    int top = std::max({c.r, c.g, c.b});
    if (top == 0) return Changed(Rgb{1, 1, 1}, t, true);  // black has no hue: grey it up
    // Up to t = 1 the channels grow in proportion, so hue and saturation stay.
    double scale = 1 + std::min(t, 1.0) * (255.0 / top - 1);
    Rgb bright{Byte(c.r * scale), Byte(c.g * scale), Byte(c.b * scale)};
    if (t <= 1) return bright;
    // Beyond it the colour is mixed with white, which keeps the hue.
    double w = t - 1;
    return {Byte(bright.r + (255 - bright.r) * w), Byte(bright.g + (255 - bright.g) * w),
            Byte(bright.b + (255 - bright.b) * w)};
}

}  // namespace

double RelativeLuminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double ContrastRatio(Rgb a, Rgb b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableOn(Rgb colour, Rgb background, double minimumRatio) {
    if (ContrastRatio(colour, background) >= minimumRatio) return colour;
    bool lighten = RelativeLuminance(background) < 0.18;  // below mid-grey, text goes lighter
    // The change grows the ratio steadily, so the least one that is enough is found by halving.
    double low = 0, high = 2;
    for (int i = 0; i < 40; ++i) {
        double mid = (low + high) / 2;
        (ContrastRatio(Changed(colour, mid, lighten), background) >= minimumRatio ? high : low) = mid;
    }
    return Changed(colour, high, lighten);
}

}  // namespace ui
