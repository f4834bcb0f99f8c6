#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "output/Colour.h"
#include "output/PaneSink.h"
#include "settings/Switches.h"

namespace ui { class View; }

// What the main window shows besides the panes' text, as plain values: the snapshot a front-end
// is drawn from when it appears (an attached window, a control client), and the changes that
// keep it up to date. Texts are Windows-1252 bytes, as everywhere in the logic.
namespace presenter {

struct ListItem {
    std::string text;
    int icon = 0;  // 0 is no picture
    friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The screen as the presenter last showed it. A fresh front-end shows the defaults.
struct Screen {
    std::string botNameLabel;
    std::string channelLabel;
    std::array<std::string, 4> statusPanels;  // panels 1..4
    bool connectButton = true;    // the Connect button shows (otherwise the disconnect button)
    bool connectMenu = true;      // "&Connect" is enabled
    bool disconnectMenu = false;  // "&Disconnect" is enabled
    std::vector<ListItem> list;   // the channel list, top first
    output::Rgb listColour{};
    std::string listFont;         // empty: not set yet
    std::array<bool, 4> boxes{};  // by settings::Switch
    std::vector<std::string> inputHistory;  // newest first
    std::string paneFont;
    int paneFontSize = 0;  // points; 0: not set yet
    friend bool operator==(const Screen&, const Screen&) = default;
};

// One change of the screen. Which fields carry it depends on the kind.
struct ScreenChange {
    enum class Kind {
        BotNameLabel,    // text
        ChannelLabel,    // text
        StatusPanel,     // index (panel 1..4), text
        ConnectButton,   // on
        ConnectMenu,     // on
        DisconnectMenu,  // on
        ListInsert,      // index (position 1..count+1), text, icon
        ListRemove,      // index (position)
        ListIcon,        // index (position), icon
        ListClear,
        ListColour,      // colour
        ListFont,        // text
        Box,             // index (settings::Switch), on
        InputHistory,    // entries
        PaneFont,        // text
        PaneFontSize,    // index (points)
    };
    Kind kind = Kind::BotNameLabel;
    int index = 0;
    std::string text;
    int icon = 0;
    bool on = false;
    output::Rgb colour{};
    std::vector<std::string> entries;
    friend bool operator==(const ScreenChange&, const ScreenChange&) = default;

    // A change of a kind, with its index; the other fields are filled by the caller.
    static ScreenChange Of(Kind kind, int index = 0) {
        ScreenChange c;
        c.kind = kind;
        c.index = index;
        return c;
    }
};

// The name of a kind, for a written form of the changes ("ListInsert").
std::string_view KindName(ScreenChange::Kind kind);

// A change applied to a snapshot.
void Apply(Screen& screen, const ScreenChange& change);
// A change shown on a View.
void Show(ui::View& view, const ScreenChange& change);
// A whole snapshot shown on a View that has just appeared (its list is empty).
void Draw(ui::View& view, const Screen& screen);

// Someone who follows the screen beyond the local View: told every change after the snapshot
// has it, and every piece of pane text as it is written.
class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;
    virtual void screenChanged(const ScreenChange& change) = 0;
    virtual void paneAppended(output::Pane pane, std::string_view text, output::Rgb colour) = 0;
    virtual void paneCleared(output::Pane pane) = 0;
};

}  // namespace presenter
