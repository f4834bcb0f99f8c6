/*
 * Keeps just enough state for code that drives a view to read it back: the channel list as pairs
 * of text and icon, and the channel label. List positions count from 1 while the vector counts
 * from 0, so every positional call subtracts one. The list calls keep the vector in step, and pane
 * text is reduced to a running byte count.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/View.h"

namespace fake {

// A View for benchmarks and fuzzers: it keeps the channel list and the channel label, which
// the logic reads back, counts what the panes would show, and discards everything else.
class QuietView : public ui::View {
public:
    void append(ui::Pane, std::string_view text, ui::Rgb) override { appended += text.size(); }
    void clearPane(ui::Pane) override {}
    void setPaneFont(const std::string&) override {}
    bool setPaneFontSize(int) override { return true; }
    void scrollLogToEnd() override {}
    int listCount() const override { return static_cast<int>(items.size()); }
    // at() throws std::out_of_range for a position past the end, and for 0 too, because -1 turns
    // into a huge index.
    std::string listText(int position) const override { return items.at(position - 1).first; }
    int listIcon(int position) const override { return items.at(position - 1).second; }
    // The position must lie between 1 and listCount() + 1. With three items, position 1 puts the
    // new one first, and position 4 gives begin() + 3, the end, so it is appended.
    void listInsert(int position, const std::string& text, int icon) override {
        items.insert(items.begin() + (position - 1), {text, icon});
    }
    void listRemove(int position) override { items.erase(items.begin() + (position - 1)); }
    void listSetIcon(int position, int icon) override { items.at(position - 1).second = icon; }
    void listClear() override { items.clear(); }
    void setListTextColour(ui::Rgb) override {}
    bool setListFont(const std::string&) override { return true; }
    void setBotNameLabel(const std::string&) override {}
    void setChannelLabel(const std::string& t) override { label = t; }
    void setStatusPanel(int, const std::string&) override {}
    void setConnectButtonVisible(bool) override {}
    void setConnectMenuEnabled(bool) override {}
    void setDisconnectMenuEnabled(bool) override {}
    void setBox(ui::Box, bool) override {}
    void showMainWindow() override {}
    std::string inputText() const override { return {}; }
    void setInputText(const std::string&) override {}
    void setInputHistory(const std::vector<std::string>&) override {}
    void focusInputAtEnd() override {}
    void showSettingsWarning(const std::string&) override {}
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    bool askRetryCancel(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> prompt(const std::string&, const std::string&) override { return std::nullopt; }
    void showMessage(ui::MessageIcon, const std::string&, const std::string&) override {}
    void unloadAllForms() override {}

    std::vector<std::pair<std::string, int>> items;
    std::string label;
    // Counts bytes over both panes together; clearPane does not reset it.
    std::size_t appended = 0;
};

}  // namespace fake
