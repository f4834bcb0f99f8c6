#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "ui/Actions.h"
#include "ui/PaneLines.h"
#include "ui/View.h"

namespace ui::terminal {

// The screen of a bot without a window: every pane line goes to one text stream (standard
// output) as one UTF-8 line with the local time in front (or its priority, for the journal); whisper-pane lines carry
// "[whisper]". Pane colours become ANSI colours when asked for. A line typed on standard input
// goes through the same input line the window has. A question gets its stated answer without
// waiting, and the log says which answer was taken.
// The line that says how many lines standard output lost while its reader did not read, in the
// format of the other lines.
std::function<std::string(std::uint64_t lost)> LostLinesNote(const platform::LocalTime& time, bool colour,
                                                            bool journal = false);

class TerminalView : public View {
public:
    struct Options {
        bool colour = false;                          // ANSI colours
        std::function<void(std::string_view)> write;  // the output stream
        std::function<void()> quit;                   // leaves the event loop
        // The stream is the journal: no time (it keeps its own) and no colours; each line starts
        // with its syslog priority, <3> for red text, <4> for yellow, <6> for the rest.
        bool journal = false;
        // Told the connection's state and channel (UTF-8) when they change, for a service manager.
        std::function<void(const std::string&)> status = {};
    };

    TerminalView(Options options, const platform::LocalTime& time, platform::TimerFactory& timers);
    ~TerminalView() override;

    // The running bot, for the typed lines.
    void attach(Actions& actions) { actions_ = &actions; }
    // One typed line (UTF-8, without its line end), as if entered in the window's input line.
    void submitLine(std::string_view utf8);
    // A line of the front-end itself (signals, end of input), in the log pane's colour for it.
    void notice(const std::string& text, Rgb colour);
    // Writes out what has gathered.
    void flush();

    void append(Pane pane, std::string_view text, Rgb colour) override;
    void clearPane(Pane pane) override { lines_.drop(pane); }
    void setPaneFont(const std::string&) override {}
    bool setPaneFontSize(int) override { return true; }
    void scrollLogToEnd() override {}

    // The channel list is not shown.
    void listInsert(int, const std::string&, int) override {}
    void listRemove(int) override {}
    void listSetIcon(int, int) override {}
    void listClear() override {}
    void setListTextColour(Rgb) override {}
    bool setListFont(const std::string& family) override { return !family.empty(); }

    void setBotNameLabel(const std::string&) override {}
    void setChannelLabel(const std::string& text) override;
    void setStatusPanel(int panel, const std::string& text) override;
    void setConnectButtonVisible(bool) override {}
    void setConnectMenuEnabled(bool) override {}
    void setDisconnectMenuEnabled(bool) override {}
    void setBox(Box, bool) override {}
    void showMainWindow() override {}

    std::string inputText() const override { return input_; }
    void setInputText(const std::string& text) override { input_ = text; }
    void setInputHistory(const std::vector<std::string>&) override {}
    void focusInputAtEnd() override {}

    void showSettingsWarning(const std::string& text) override;
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    // Each question is answered before the call returns.
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override;
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override;
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override;
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override;
    // Every question is answered at once: none is left to close.
    void keyNextQuestion(std::uint64_t) override {}
    void withdrawQuestion(std::uint64_t) override {}

    void unloadAllForms() override;

private:
    void writeLine(const PaneLine& line);
    void tellAnswer(const std::string& text, const char* answer);
    void reportStatus();

    Options options_;
    const platform::LocalTime& time_;
    std::unique_ptr<platform::Timer> timer_;
    Actions* actions_ = nullptr;
    PaneLines lines_;
    std::string buffer_;
    std::string input_;
    std::string connection_, channel_, reported_;  // status panel 2, the channel label, the last status told
    std::vector<std::string> warnings_;  // told since the last write, each once
};

}  // namespace ui::terminal
