#pragma once
#include <cstdint>
#include <string>

#include "settings/SettingsStore.h"
#include "ui/AppearanceControls.h"
#include "ui/View.h"

namespace ui {

// The look of the panes and the channel list: applied to the View and stored in Options.ini.
class Appearance final : public AppearanceControls {
public:
    Appearance(FontScreen& screen, output::Questions& questions, settings::SettingsStore& settings)
        : screen_(screen), questions_(questions), settings_(settings) {}

    void StartFont(const std::string& family);  // the pane font, "Font", both panes
    void SaveFont(const std::string& family) override;  // the pane font, "Font"; later appends use it
    bool SetSize(int points) override;  // re-sizes both panes, "FontSize"; "Font size not supported"
    bool SaveColors(int red, int green, int blue) override;  // list colour, ListRed/Green/Blue
    void LoadListColor();
    bool SetListFont(const std::string& name) override;  // list font, "ListFont"
    void LoadListFont(const std::string& name);  // the stored "ListFont" at start-up
    // The panes' font and size (sFont, sSize).
    std::string paneFont() const override { return paneFont_; }
    int paneSize() const override { return paneSize_; }
    Rgb listColour() const override { return listColour_; }
    std::string listFont() const override { return listFont_; }

private:
    FontScreen& screen_;
    output::Questions& questions_;
    settings::SettingsStore& settings_;
    std::string paneFont_;
    int paneSize_ = 9;
    Rgb listColour_{255, 255, 0};
    std::string listFont_ = "MS Sans Serif";
};

}  // namespace ui
