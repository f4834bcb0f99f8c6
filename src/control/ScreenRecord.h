#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ui/PaneLines.h"
#include "ui/View.h"

namespace control {

// A finished pane line with the time it was finished ("HH:MM:SS") and its place in the run.
struct TimedLine {
    std::uint64_t number = 0;  // counts every line of both panes from 1
    std::string time;
    ui::PaneLine line;
};

// One entry of the channel list as the screen shows it.
struct ListEntry {
    std::string text;
    int icon = 0;
};

// What the screen shows, kept from the View calls so that a client that comes later is drawn
// at once: the labels, the status bar, the connect controls, the boxes, the input history, the
// channel list and the newest lines of each pane.
struct ScreenRecord {
    std::string botLabel;
    std::string channelLabel;
    std::array<std::string, 4> panels;
    bool connectVisible = true;
    bool connectMenu = true;
    bool disconnectMenu = false;
    std::array<bool, 4> boxes{};
    std::vector<std::string> history;
    std::vector<ListEntry> users;
    std::array<std::deque<TimedLine>, 2> lines;  // log pane, whisper pane; oldest first
};

}  // namespace control
