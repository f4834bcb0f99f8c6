#include "presenter/Presenter.h"

#include <algorithm>

#include "text/Text.h"

namespace presenter {

using Kind = ScreenChange::Kind;

void Presenter::subscribe(ScreenObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) observers_.push_back(&observer);
}

void Presenter::unsubscribe(ScreenObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

template <class Told>
void Presenter::tellEach(Told&& told) {
    for (std::size_t i = 0; i < observers_.size(); ++i) told(*observers_[i]);
}

void Presenter::tell(const ScreenChange& c) {
    tellEach([&](ScreenObserver& o) { o.screenChanged(c); });
}

void Presenter::change(ScreenChange c) {
    Apply(screen_, c);
    Show(view_, c);
    if (!observers_.empty()) tell(c);
}

// The labels change with every join and leave: shown and kept without a change record unless
// someone follows.
void Presenter::label(Kind kind, std::string text) {
    std::string& kept = kind == Kind::BotNameLabel ? screen_.botNameLabel : screen_.channelLabel;
    if (kind == Kind::BotNameLabel) view_.setBotNameLabel(text);
    else view_.setChannelLabel(text);
    if (!observers_.empty()) {
        ScreenChange c = ScreenChange::Of(kind);
        c.text = text;
        tell(c);
    }
    kept = std::move(text);
}

void Presenter::control(Kind kind, bool on) {
    ScreenChange c = ScreenChange::Of(kind);
    c.on = on;
    change(std::move(c));
}

void Presenter::ShowStatusPanel(int panel, const std::string& text) {
    ScreenChange c = ScreenChange::Of(Kind::StatusPanel, panel);
    c.text = text;
    change(std::move(c));
}

void Presenter::ShowBox(settings::Switch which, bool on) {
    ScreenChange c = ScreenChange::Of(Kind::Box, static_cast<int>(which));
    c.on = on;
    change(std::move(c));
}

void Presenter::FillInput(const std::string& text) {
    view_.setInputText(text);
    view_.focusInputAtEnd();
}

// Only the controls that changed are shown: a fresh front-end starts as Screen's defaults say.
void Presenter::connectionChanged(const net::ConnectionStatus& status) {
    if (status.connectMenu != screen_.connectMenu) control(Kind::ConnectMenu, status.connectMenu);
    if (status.disconnectMenu != screen_.disconnectMenu) control(Kind::DisconnectMenu, status.disconnectMenu);
    if (status.connectButton != screen_.connectButton) control(Kind::ConnectButton, status.connectButton);
}

void Presenter::connectionEnded() {
    label(Kind::BotNameLabel, "");
    label(Kind::ChannelLabel, "");
}

void Presenter::historyChanged(const std::vector<std::string>& history) {
    ScreenChange c = ScreenChange::Of(Kind::InputHistory);
    c.entries = history;
    change(std::move(c));
}

void Presenter::inputTaken() {
    view_.scrollLogToEnd();
    view_.setInputText("");
    view_.focusInputAtEnd();
}

void Presenter::listInserted(int position, const std::string& name, int icon) {
    view_.listInsert(position, name, icon);
    const auto at = static_cast<std::size_t>(position - 1);
    if (position >= 1 && at <= screen_.list.size())
        screen_.list.insert(screen_.list.begin() + static_cast<std::ptrdiff_t>(at), ListItem{name, icon});
    if (observers_.empty()) return;
    ScreenChange c = ScreenChange::Of(Kind::ListInsert, position);
    c.text = name;
    c.icon = icon;
    tell(c);
}

// The View is told before the snapshot: when it cannot remove the item, neither does the model.
void Presenter::listRemoved(int position) {
    ScreenChange c = ScreenChange::Of(Kind::ListRemove, position);
    view_.listRemove(position);
    Apply(screen_, c);
    if (!observers_.empty()) tell(c);
}

void Presenter::listIconChanged(int position, int icon) {
    ScreenChange c = ScreenChange::Of(Kind::ListIcon, position);
    c.icon = icon;
    change(std::move(c));
}

void Presenter::listCleared() { change(ScreenChange::Of(Kind::ListClear)); }

void Presenter::channelCounted(const std::string& channel, int users) {
    label(Kind::ChannelLabel, channel + "  (" + text::ToDecimal(users) + ")");
}

void Presenter::botNamed(const std::string& name) { label(Kind::BotNameLabel, name); }

void Presenter::setPaneFont(const std::string& family) {
    ScreenChange c = ScreenChange::Of(Kind::PaneFont);
    c.text = family;
    change(std::move(c));
}

bool Presenter::setPaneFontSize(int points) {
    if (!view_.setPaneFontSize(points)) return false;
    ScreenChange c = ScreenChange::Of(Kind::PaneFontSize, points);
    Apply(screen_, c);
    if (!observers_.empty()) tell(c);
    return true;
}

void Presenter::setListTextColour(output::Rgb colour) {
    ScreenChange c = ScreenChange::Of(Kind::ListColour);
    c.colour = colour;
    change(std::move(c));
}

bool Presenter::setListFont(const std::string& family) {
    if (!view_.setListFont(family)) return false;
    ScreenChange c = ScreenChange::Of(Kind::ListFont);
    c.text = family;
    Apply(screen_, c);
    if (!observers_.empty()) tell(c);
    return true;
}

void Presenter::append(output::Pane pane, std::string_view text, output::Rgb colour) {
    view_.append(pane, text, colour);
    tellEach([&](ScreenObserver& o) { o.paneAppended(pane, text, colour); });
}

void Presenter::clearPane(output::Pane pane) {
    view_.clearPane(pane);
    tellEach([&](ScreenObserver& o) { o.paneCleared(pane); });
}

}  // namespace presenter
