#pragma once
#include <cstddef>
#include <string>

#include "control/ScreenRecord.h"
#include "platform/LocalTime.h"
#include "ui/PaneLines.h"
#include "ui/View.h"

namespace control {

// What the control server is told as the screen changes.
class ScreenListener {
public:
    virtual ~ScreenListener() = default;
    virtual void onPaneLine(const TimedLine& line) = 0;
    // Any other change, as one protocol line (a JSON object and its line end); only asked for
    // while wantsChanges() says someone is attached.
    virtual bool wantsChanges() const = 0;
    virtual void onScreenChange(const std::string& line) = 0;
};

// A View in front of a front-end's View: passes every call on and keeps a record of what the
// screen shows (ScreenRecord), with the newest keptLines lines of each pane, and tells the
// listener every change.
class ControlView : public ui::View {
public:
    static constexpr std::size_t kKeptLines = 1000;

    ControlView(ui::View& screen, const platform::LocalTime& time, std::size_t keptLines = kKeptLines);

    void setListener(ScreenListener* listener) { listener_ = listener; }
    const ScreenRecord& record() const { return record_; }
    std::uint64_t linesSoFar() const { return lineCount_; }
    // A line of the front-end itself or of the control server, in the log pane.
    void notice(const std::string& text, ui::Rgb colour) { append(ui::Pane::Log, text + "\r\n", colour); }

    void append(ui::Pane pane, std::string_view text, ui::Rgb colour) override;
    void clearPane(ui::Pane pane) override;
    void setPaneFont(const std::string& family) override { screen_.setPaneFont(family); }
    bool setPaneFontSize(int points) override { return screen_.setPaneFontSize(points); }
    void scrollLogToEnd() override { screen_.scrollLogToEnd(); }

    void listInsert(int position, const std::string& text, int icon) override;
    void listRemove(int position) override;
    void listSetIcon(int position, int icon) override;
    void listClear() override;
    void setListTextColour(ui::Rgb colour) override { screen_.setListTextColour(colour); }
    bool setListFont(const std::string& family) override { return screen_.setListFont(family); }

    void setBotNameLabel(const std::string& text) override;
    void setChannelLabel(const std::string& text) override;
    void setStatusPanel(int panel, const std::string& text) override;
    void setConnectButtonVisible(bool connectVisible) override;
    void setConnectMenuEnabled(bool enabled) override;
    void setDisconnectMenuEnabled(bool enabled) override;
    void setBox(ui::Box box, bool checked) override;
    void showMainWindow() override { screen_.showMainWindow(); }

    std::string inputText() const override { return screen_.inputText(); }
    void setInputText(const std::string& text) override { screen_.setInputText(text); }
    void setInputHistory(const std::vector<std::string>& entries) override;
    void focusInputAtEnd() override { screen_.focusInputAtEnd(); }

    void showSettingsWarning(const std::string& text) override { screen_.showSettingsWarning(text); }
    void showMessage(ui::MessageIcon icon, const std::string& title, const std::string& text) override {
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

    void unloadAllForms() override;

private:
    void finishLine(const ui::PaneLine& line);
    void tell(const std::string& line);
    void tellControls();
    bool telling() const { return listener_ && listener_->wantsChanges(); }

    ui::View& screen_;
    const platform::LocalTime& time_;
    std::size_t keptLines_;
    ScreenListener* listener_ = nullptr;
    ui::PaneLines pieces_;
    ScreenRecord record_;
    std::uint64_t lineCount_ = 0;
};

}  // namespace control
