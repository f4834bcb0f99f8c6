#pragma once
#include <memory>
#include <string>

#include "platform/AppendFile.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "ui/ForwardingView.h"
#include "ui/PaneLines.h"

namespace settings { class SettingsStore; }

namespace ui {

// A View in front of a front-end's View: passes every call on and, while the chat log is on,
// also appends every pane line with its date and time to logs/YYYY-MM-DD.log in the program
// directory (UTF-8, LF). Lines are gathered and written at most a second later, when a lot has
// gathered, and when the program ends. A failed write is told once in red in the log pane; the
// lines that could not be written are dropped and the next ones are tried again. A day's file
// that is a symbolic link or not a regular file is never written: one red line, no log that day.
class ChatLogView : public ForwardingView {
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

    // The program ends: what has gathered is written first.
    void unloadAllForms() override;

private:
    void writeLine(const PaneLine& line);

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
