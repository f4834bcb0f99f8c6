#include "control/ControlView.h"

#include <algorithm>

#include "control/Protocol.h"
#include "json/Json.h"
#include "text/Cp1252.h"

namespace control {

namespace {

std::string Utf8(const std::string& cp1252) { return text::Cp1252ToUtf8(cp1252); }

}  // namespace

ControlView::ControlView(ui::View& screen, const platform::LocalTime& time, std::size_t keptLines)
    : screen_(screen), time_(time), keptLines_(keptLines) {}

void ControlView::append(ui::Pane pane, std::string_view text, ui::Rgb colour) {
    screen_.append(pane, text, colour);
    pieces_.add(pane, text, colour, [this](const ui::PaneLine& l) { finishLine(l); });
}

void ControlView::finishLine(const ui::PaneLine& line) {
    std::deque<TimedLine>& kept = record_.lines[line.pane == ui::Pane::Log ? 0 : 1];
    if (keptLines_ == 0) return;
    if (kept.size() >= keptLines_) kept.pop_front();
    kept.push_back(TimedLine{++lineCount_, time_.now().time, line});
    if (listener_) listener_->onPaneLine(kept.back());
}

void ControlView::clearPane(ui::Pane pane) {
    screen_.clearPane(pane);
    pieces_.drop(pane);
    record_.lines[pane == ui::Pane::Log ? 0 : 1].clear();
    if (telling()) tell(json::Write(json::Object{{"kind", "clear"}, {"pane", PaneName(pane)}}));
}

void ControlView::tell(const std::string& line) { listener_->onScreenChange(line + "\n"); }

void ControlView::listInsert(int position, const std::string& text, int icon) {
    screen_.listInsert(position, text, icon);
    auto& users = record_.users;
    const auto at = position < 1 ? 0 : std::min<std::size_t>(position - 1, users.size());
    users.insert(users.begin() + static_cast<std::ptrdiff_t>(at), ListEntry{text, icon});
    if (telling())
        tell(json::Write(json::Object{{"kind", "listInsert"}, {"position", static_cast<int>(at) + 1},
                                      {"text", Utf8(text)}, {"icon", icon}}));
}

void ControlView::listRemove(int position) {
    screen_.listRemove(position);
    auto& users = record_.users;
    if (position < 1 || static_cast<std::size_t>(position) > users.size()) return;
    users.erase(users.begin() + (position - 1));
    if (telling()) tell(json::Write(json::Object{{"kind", "listRemove"}, {"position", position}}));
}

void ControlView::listSetIcon(int position, int icon) {
    screen_.listSetIcon(position, icon);
    auto& users = record_.users;
    if (position < 1 || static_cast<std::size_t>(position) > users.size()) return;
    users[position - 1].icon = icon;
    if (telling()) tell(json::Write(json::Object{{"kind", "listSetIcon"}, {"position", position}, {"icon", icon}}));
}

void ControlView::listClear() {
    screen_.listClear();
    record_.users.clear();
    if (telling()) tell(json::Write(json::Object{{"kind", "listClear"}}));
}

void ControlView::setBotNameLabel(const std::string& text) {
    screen_.setBotNameLabel(text);
    record_.botLabel = text;
    if (telling()) tell(json::Write(json::Object{{"kind", "label"}, {"label", "bot"}, {"text", Utf8(text)}}));
}

void ControlView::setChannelLabel(const std::string& text) {
    screen_.setChannelLabel(text);
    record_.channelLabel = text;
    if (telling()) tell(json::Write(json::Object{{"kind", "label"}, {"label", "channel"}, {"text", Utf8(text)}}));
}

void ControlView::setStatusPanel(int panel, const std::string& text) {
    screen_.setStatusPanel(panel, text);
    if (panel < 1 || panel > 4) return;
    record_.panels[panel - 1] = text;
    if (telling()) tell(json::Write(json::Object{{"kind", "panel"}, {"panel", panel}, {"text", Utf8(text)}}));
}

void ControlView::tellControls() {
    if (!telling()) return;
    tell(json::Write(json::Object{{"kind", "controls"},
                                  {"connectVisible", record_.connectVisible},
                                  {"connectMenu", record_.connectMenu},
                                  {"disconnectMenu", record_.disconnectMenu}}));
}

void ControlView::setConnectButtonVisible(bool connectVisible) {
    screen_.setConnectButtonVisible(connectVisible);
    record_.connectVisible = connectVisible;
    tellControls();
}

void ControlView::setConnectMenuEnabled(bool enabled) {
    screen_.setConnectMenuEnabled(enabled);
    record_.connectMenu = enabled;
    tellControls();
}

void ControlView::setDisconnectMenuEnabled(bool enabled) {
    screen_.setDisconnectMenuEnabled(enabled);
    record_.disconnectMenu = enabled;
    tellControls();
}

void ControlView::setBox(ui::Box box, bool checked) {
    screen_.setBox(box, checked);
    record_.boxes[static_cast<std::size_t>(box)] = checked;
    if (telling()) tell(json::Write(json::Object{{"kind", "box"}, {"box", BoxName(box)}, {"checked", checked}}));
}

void ControlView::setInputHistory(const std::vector<std::string>& entries) {
    screen_.setInputHistory(entries);
    record_.history = entries;
    if (!telling()) return;
    json::Array list;
    for (const std::string& e : entries) list.emplace_back(Utf8(e));
    tell(json::Write(json::Object{{"kind", "history"}, {"entries", std::move(list)}}));
}

void ControlView::unloadAllForms() {
    pieces_.finish([this](const ui::PaneLine& l) { finishLine(l); });
    screen_.unloadAllForms();
}

}  // namespace control
