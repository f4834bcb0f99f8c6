#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui::qt {

class MainWindow;

// The screen of the logic, carried out on the main window's widgets.
class QtView : public ui::View {
public:
    explicit QtView(MainWindow& window) : w_(window) {}

    void append(Pane pane, std::string_view text, Rgb colour) override;
    void clearPane(Pane pane) override;
    void setPaneFont(const std::string& family) override;
    bool setPaneFontSize(int points) override;
    void scrollLogToEnd() override;

    int listCount() const override;
    std::string listText(int position) const override;
    int listIcon(int position) const override;
    void listInsert(int position, const std::string& text, int icon) override;
    void listRemove(int position) override;
    void listSetIcon(int position, int icon) override;
    void listClear() override;
    void setListTextColour(Rgb colour) override;
    bool setListFont(const std::string& family) override;

    void setBotNameLabel(const std::string& text) override;
    void setChannelLabel(const std::string& text) override;
    void setStatusPanel(int panel, const std::string& text) override;
    void setConnectButtonVisible(bool connectVisible) override;
    void setConnectMenuEnabled(bool enabled) override;
    void setDisconnectMenuEnabled(bool enabled) override;
    void setBox(Box box, bool checked) override;
    void showMainWindow() override;

    std::string inputText() const override;
    void setInputText(const std::string& text) override;
    void setInputHistory(const std::vector<std::string>& entries) override;
    void focusInputAtEnd() override;

    void showSettingsWarning(const std::string& text) override;
    bool askOkCancel(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    bool askRetryCancel(const std::string& title, const std::string& text) override;
    std::optional<std::string> prompt(const std::string& title, const std::string& text) override;
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;

    void unloadAllForms() override;

private:
    MainWindow& w_;
    std::vector<QString> warnings_;  // gathered in this pass of the event loop
    bool warningArmed_ = false;
};

}  // namespace ui::qt
