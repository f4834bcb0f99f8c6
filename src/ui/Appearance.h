#pragma once
#include <cstdint>
#include <string>

#include "core/SessionState.h"
#include "settings/SettingsStore.h"
#include "ui/View.h"

namespace ui {

// The look of the panes and the channel list: applied to the View and stored in Options.ini.
class Appearance {
public:
    Appearance(View& view, settings::SettingsStore& settings, core::SessionState& state)
        : view_(view), settings_(settings), state_(state) {}

    void StartFont(const std::string& nFont);  // sFont, "Font", both panes
    void SaveFont(const std::string& nFont);   // sFont, "Font"; later appends use it
    bool SetSize(int nSize);                   // re-sizes both panes, "FontSize"; "Font size not supported"
    bool SaveColors(int nRed, int nGreen, int nBlue);  // list colour, ListRed/Green/Blue
    void LoadListColor();
    bool SetListFont(const std::string& name);  // list font, "ListFont"
    void LoadListFont(const std::string& name);  // the stored "ListFont" at start-up
    Rgb listColour() const { return listColour_; }
    const std::string& listFont() const { return listFont_; }

private:
    View& view_;
    settings::SettingsStore& settings_;
    core::SessionState& state_;
    Rgb listColour_{255, 255, 0};
    std::string listFont_ = "MS Sans Serif";
};

}  // namespace ui
