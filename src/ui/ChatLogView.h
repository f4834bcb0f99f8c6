#pragma once
#include <memory>
#include <string>

#include "platform/AppendFile.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "ui/PaneLines.h"
#include "ui/View.h"

namespace settings { class SettingsStore; }

namespace ui {

// A View in front of a front-end's View: passes every call on and, while the chat log is on,
// also appends every pane line with its date and time to logs/YYYY-MM-DD.log in the program
// directory (UTF-8, LF). Lines are gathered and written at most a second later, when a lot has
// gathered, and when the program ends. A failed write is told once in red in the log pane; the
// lines that could not be written are dropped and the next ones are tried again. A day's file
// that is a symbolic link or not a regular file is never written: one red line, no log that day.
class ChatLogView : public View {
public:
    ChatLogView(View& screen, const platform::LocalTime& time, platform::AppendFile& files,
                platform::TimerFactory& timers, std::string programDir);
    ~ChatLogView() override;

    void setEnabled(bool on);
    // [Options] ChatLog by the flag rule; an absent key leaves the log as it is.
    void readSetting(settings::SettingsStore& settings);
    bool enabled() const { return enabled_; }
    // Writes what has gathered now.
    void flush();

    void append(Pane pane, std::string_view text, Rgb colour) override;
    void clearPane(Pane pane) override { screen_.clearPane(pane); }
    void setPaneFont(const std::string& family) override { screen_.setPaneFont(family); }
    bool setPaneFontSize(int points) override { return screen_.setPaneFontSize(points); }
    void scrollLogToEnd() override { screen_.scrollLogToEnd(); }

    void listInsert(int position, const std::string& text, int icon) override { screen_.listInsert(position, text, icon); }
    void listRemove(int position) override { screen_.listRemove(position); }
    void listSetIcon(int position, int icon) override { screen_.listSetIcon(position, icon); }
    void listClear() override { screen_.listClear(); }
    void setListTextColour(Rgb colour) override { screen_.setListTextColour(colour); }
    bool setListFont(const std::string& family) override { return screen_.setListFont(family); }

    void setBotNameLabel(const std::string& text) override { screen_.setBotNameLabel(text); }
    void setChannelLabel(const std::string& text) override { screen_.setChannelLabel(text); }
    void setStatusPanel(int panel, const std::string& text) override { screen_.setStatusPanel(panel, text); }
    void setConnectButtonVisible(bool v) override { screen_.setConnectButtonVisible(v); }
    void setConnectMenuEnabled(bool enabled) override { screen_.setConnectMenuEnabled(enabled); }
    void setDisconnectMenuEnabled(bool enabled) override { screen_.setDisconnectMenuEnabled(enabled); }
    void setBox(Box box, bool checked) override { screen_.setBox(box, checked); }
    void showMainWindow() override { screen_.showMainWindow(); }

    std::string inputText() const override { return screen_.inputText(); }
    void setInputText(const std::string& text) override { screen_.setInputText(text); }
    void setInputHistory(const std::vector<std::string>& entries) override { screen_.setInputHistory(entries); }
    void focusInputAtEnd() override { screen_.focusInputAtEnd(); }

    void showSettingsWarning(const std::string& text) override { screen_.showSettingsWarning(text); }
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override {
        screen_.showMessage(icon, title, text);
    }
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askOkCancel(title, text, std::move(answered));
    }
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askYesNo(title, text, std::move(answered));
    }
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askRetryCancel(title, text, std::move(answered));
    }
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override {
        screen_.prompt(title, text, std::move(answered));
    }

    // The program ends: what has gathered is written first.
    void unloadAllForms() override;

private:
    void writeLine(const PaneLine& line);

    View& screen_;
    const platform::LocalTime& time_;
    platform::AppendFile& files_;
    std::unique_ptr<platform::Timer> timer_;
    std::string logsDir_;
    bool enabled_ = false;
    bool failed_ = false;  // a failure has been told; cleared by the next write that succeeds
    PaneLines lines_;
    std::string day_;         // the date of what is in buffer_
    std::string refusedDay_;  // the day's file was a link or not a regular file: no log that day
    std::string buffer_;
};

}  // namespace ui
