/*
 * Applies font, size and colour choices to the screen, remembers them for the fonts dialog and
 * stores them under [Options]. A size, colour or list font that is refused when set brings an
 * error box and leaves both the remembered and the stored value alone. The Load methods go the
 * other way, from stored values to the screen, and write nothing back.
 */
#include "ui/Appearance.h"

#include "text/Text.h"

#include <optional>

namespace ui {

namespace {

constexpr const char* kRgbError = "Error in formating RGB values.";
constexpr const char* kSizeError = "Font size not supported";
constexpr const char* kFontError = "Font either doesn't exist or is not supported";

// A colour part as stored: a whole number 0..255 (a fraction rounds, halves to even).
std::optional<std::uint8_t> ParseByte(const std::string& s) {
    return text::ParseRoundedByte(s);
}

}  // namespace

void Appearance::StartFont(const std::string& family) {
    paneFont_ = family;
    settings_.WriteSetting("Options", "Font", family);
    screen_.setPaneFont(family);
}

void Appearance::SaveFont(const std::string& family) {
    paneFont_ = family;
    settings_.WriteSetting("Options", "Font", family);
    screen_.setPaneFont(family);  // the text appended from now on
}

// The screen has the last word: points is remembered and stored only after setPaneFontSize has
// accepted it.
bool Appearance::SetSize(int points) {
    // The size is a byte; 0 points shows nothing.
    if (points < 1 || points > 255 || !screen_.setPaneFontSize(points)) {
        questions_.showMessage(MessageIcon::Error, "Error", kSizeError);
        return false;
    }
    paneSize_ = points;
    settings_.WriteSetting("Options", "FontSize", text::ToDecimal(points));
    return true;
}

bool Appearance::SaveColors(int red, int green, int blue) {
    // Checked before the casts below, which would turn 256 into 0.
    if (!IsColourPart(red) || !IsColourPart(green) || !IsColourPart(blue)) {
        questions_.showMessage(MessageIcon::Error, "Error", kRgbError);
        return false;
    }
    listColour_ = Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
    screen_.setListTextColour(listColour_);
    bool ok = settings_.WriteSetting("Options", "ListRed", text::ToDecimal(red));
    // The write stands left of && so that it runs even after an earlier one failed. A false result
    // then means that not all three parts were stored, though the list already shows the colour.
    ok = settings_.WriteSetting("Options", "ListGreen", text::ToDecimal(green)) && ok;
    ok = settings_.WriteSetting("Options", "ListBlue", text::ToDecimal(blue)) && ok;
    return ok;
}

void Appearance::LoadListColor() {
    auto r = ParseByte(settings_.ReadSetting("Options", "ListRed", settings::kShortRead));
    auto g = ParseByte(settings_.ReadSetting("Options", "ListGreen", settings::kShortRead));
    auto b = ParseByte(settings_.ReadSetting("Options", "ListBlue", settings::kShortRead));
    // All three parts or none: one unreadable part keeps the current colour, so the list never
    // gets a mix of old and new.
    if (!r || !g || !b) {
        questions_.showMessage(MessageIcon::Error, "Error", kRgbError);
        return;
    }
    listColour_ = Rgb{*r, *g, *b};
    screen_.setListTextColour(listColour_);
}

bool Appearance::SetListFont(const std::string& name) {
    if (!screen_.setListFont(name)) {
        questions_.showMessage(MessageIcon::Error, "Error", kFontError);
        return false;
    }
    listFont_ = name;
    settings_.WriteSetting("Options", "ListFont", name);
    return true;
}

// The list takes its stored font at start-up; the fonts dialog then shows that name.
void Appearance::LoadListFont(const std::string& name) {
    // A refused name raises no message here, unlike in SetListFont; listFont_ keeps the name it
    // had.
    if (screen_.setListFont(name)) listFont_ = name;
}

}  // namespace ui
