#pragma once
#include "ui/View.h"

// How readable a text colour is on a background, by the WCAG contrast ratio, and the nearest
// colour of the same hue that reaches a wanted ratio.
namespace ui {

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b);

// The colour itself when it already reaches minimumRatio on the background; otherwise the
// least change of it that does, keeping its hue: on a dark background it is first brightened
// at its own saturation, then mixed with white; on a light one it is darkened.
Rgb ReadableOn(Rgb colour, Rgb background, double minimumRatio);

// The smallest ratio at which the panes show text: the usual one for body text.
inline constexpr double kReadableRatio = 4.5;

}  // namespace ui
