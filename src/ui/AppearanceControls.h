#pragma once
#include <string>

#include "output/Colour.h"

namespace ui {

// What the fonts dialog reads and changes of a bot's look: the panes' font and size and the
// channel list's colour and font. The bot's own Appearance is one; a window attached to a bot
// elsewhere works on a copy that has the bot make each change.
class AppearanceControls {
public:
    virtual ~AppearanceControls() = default;

    virtual std::string paneFont() const = 0;
    virtual int paneSize() const = 0;
    virtual output::Rgb listColour() const = 0;
    virtual std::string listFont() const = 0;

    // Each change tells the operator with a message what it cannot use; false when it refused.
    virtual void SaveFont(const std::string& family) = 0;
    virtual bool SetSize(int points) = 0;
    virtual bool SaveColors(int red, int green, int blue) = 0;
    virtual bool SetListFont(const std::string& name) = 0;
};

// A part of the list colour that SaveColors takes.
constexpr bool IsColourPart(int value) { return value >= 0 && value <= 255; }

}  // namespace ui
