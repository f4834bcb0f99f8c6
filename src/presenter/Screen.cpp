#include "presenter/Screen.h"

#include "ui/View.h"

namespace presenter {

namespace {

using Kind = ScreenChange::Kind;

settings::Switch SwitchAt(int index) { return static_cast<settings::Switch>(index); }

bool ValidPanel(int panel) { return panel >= 1 && panel <= 4; }

}  // namespace

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::BotNameLabel: return "BotNameLabel";
        case Kind::ChannelLabel: return "ChannelLabel";
        case Kind::StatusPanel: return "StatusPanel";
        case Kind::ConnectButton: return "ConnectButton";
        case Kind::ConnectMenu: return "ConnectMenu";
        case Kind::DisconnectMenu: return "DisconnectMenu";
        case Kind::ListInsert: return "ListInsert";
        case Kind::ListRemove: return "ListRemove";
        case Kind::ListIcon: return "ListIcon";
        case Kind::ListClear: return "ListClear";
        case Kind::ListColour: return "ListColour";
        case Kind::ListFont: return "ListFont";
        case Kind::Box: return "Box";
        case Kind::InputHistory: return "InputHistory";
        case Kind::PaneFont: return "PaneFont";
        case Kind::PaneFontSize: return "PaneFontSize";
    }
    return "";
}

void Apply(Screen& s, const ScreenChange& c) {
    const auto at = static_cast<std::size_t>(c.index - 1);
    switch (c.kind) {
        case Kind::BotNameLabel: s.botNameLabel = c.text; break;
        case Kind::ChannelLabel: s.channelLabel = c.text; break;
        case Kind::StatusPanel:
            if (ValidPanel(c.index)) s.statusPanels[at] = c.text;
            break;
        case Kind::ConnectButton: s.connectButton = c.on; break;
        case Kind::ConnectMenu: s.connectMenu = c.on; break;
        case Kind::DisconnectMenu: s.disconnectMenu = c.on; break;
        case Kind::ListInsert:
            if (c.index >= 1 && at <= s.list.size())
                s.list.insert(s.list.begin() + static_cast<std::ptrdiff_t>(at), ListItem{c.text, c.icon});
            break;
        case Kind::ListRemove:
            if (c.index >= 1 && at < s.list.size()) s.list.erase(s.list.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case Kind::ListIcon:
            if (c.index >= 1 && at < s.list.size()) s.list[at].icon = c.icon;
            break;
        case Kind::ListClear: s.list.clear(); break;
        case Kind::ListColour: s.listColour = c.colour; break;
        case Kind::ListFont: s.listFont = c.text; break;
        case Kind::Box:
            if (c.index >= 0 && c.index < static_cast<int>(s.boxes.size())) s.boxes[static_cast<std::size_t>(c.index)] = c.on;
            break;
        case Kind::InputHistory: s.inputHistory = c.entries; break;
        case Kind::PaneFont: s.paneFont = c.text; break;
        case Kind::PaneFontSize: s.paneFontSize = c.index; break;
    }
}

void Show(ui::View& v, const ScreenChange& c) {
    switch (c.kind) {
        case Kind::BotNameLabel: v.setBotNameLabel(c.text); break;
        case Kind::ChannelLabel: v.setChannelLabel(c.text); break;
        case Kind::StatusPanel: v.setStatusPanel(c.index, c.text); break;
        case Kind::ConnectButton: v.setConnectButtonVisible(c.on); break;
        case Kind::ConnectMenu: v.setConnectMenuEnabled(c.on); break;
        case Kind::DisconnectMenu: v.setDisconnectMenuEnabled(c.on); break;
        case Kind::ListInsert: v.listInsert(c.index, c.text, c.icon); break;
        case Kind::ListRemove: v.listRemove(c.index); break;
        case Kind::ListIcon: v.listSetIcon(c.index, c.icon); break;
        case Kind::ListClear: v.listClear(); break;
        case Kind::ListColour: v.setListTextColour(c.colour); break;
        case Kind::ListFont: v.setListFont(c.text); break;
        case Kind::Box: v.setBox(SwitchAt(c.index), c.on); break;
        case Kind::InputHistory: v.setInputHistory(c.entries); break;
        case Kind::PaneFont: v.setPaneFont(c.text); break;
        case Kind::PaneFontSize: v.setPaneFontSize(c.index); break;
    }
}

void Draw(ui::View& v, const Screen& s) {
    v.setBotNameLabel(s.botNameLabel);
    v.setChannelLabel(s.channelLabel);
    for (int panel = 1; panel <= 4; ++panel) v.setStatusPanel(panel, s.statusPanels[static_cast<std::size_t>(panel - 1)]);
    v.setConnectButtonVisible(s.connectButton);
    v.setConnectMenuEnabled(s.connectMenu);
    v.setDisconnectMenuEnabled(s.disconnectMenu);
    v.listClear();
    int position = 0;
    for (const ListItem& item : s.list) v.listInsert(++position, item.text, item.icon);
    v.setListTextColour(s.listColour);
    if (!s.listFont.empty()) v.setListFont(s.listFont);
    for (int i = 0; i < static_cast<int>(s.boxes.size()); ++i) v.setBox(SwitchAt(i), s.boxes[static_cast<std::size_t>(i)]);
    v.setInputHistory(s.inputHistory);
    v.setPaneFont(s.paneFont);
    if (s.paneFontSize > 0) v.setPaneFontSize(s.paneFontSize);
}

}  // namespace presenter
