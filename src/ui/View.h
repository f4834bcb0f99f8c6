#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/Colour.h"
#include "output/PaneSink.h"
#include "output/Questions.h"
#include "settings/Switches.h"

// The screen a front-end implements: the two ports the logic writes through (panes and
// questions) and what the session's presenter shows (labels, panels, controls, the list, the
// boxes, the input line, fonts). Every text is Windows-1252 bytes; the implementation converts
// at its edge. Calls come on the event-loop thread and never wait for painting.
namespace ui {

using output::Rgb;
namespace colour = output::colour;
using output::Pane;
using output::MessageIcon;
// A main-window option box shows one of the bot's switches.
using Box = settings::Switch;

// The fonts and the list colour, as Appearance sets them.
class FontScreen {
public:
    virtual ~FontScreen() = default;
    virtual void setPaneFont(const std::string& family) = 0;
    // Re-sizes the text already in both panes and what follows; false when the size cannot be used.
    virtual bool setPaneFontSize(int points) = 0;
    virtual void setListTextColour(Rgb colour) = 0;
    virtual bool setListFont(const std::string& family) = 0;
};

class View : public output::PaneSink, public output::Questions, public FontScreen {
public:
    ~View() override = default;

    // Output panes (the pane port): append() and clearPane(), in the current pane font set
    // through FontScreen.
    virtual void scrollLogToEnd() = 0;

    // The channel list, told each change of the list that chat::ChannelList keeps; positions are
    // 1-based, icon 0 is no picture. The View is never asked what it shows.
    virtual void listInsert(int position, const std::string& text, int icon) = 0;  // count+1 appends
    virtual void listRemove(int position) = 0;
    virtual void listSetIcon(int position, int icon) = 0;
    virtual void listClear() = 0;

    // Labels, status bar (panels 1..4) and the connect controls.
    virtual void setBotNameLabel(const std::string& text) = 0;  // Label1
    virtual void setChannelLabel(const std::string& text) = 0;  // lblChannel
    virtual void setStatusPanel(int panel, const std::string& text) = 0;
    virtual void setConnectButtonVisible(bool connectVisible) = 0;  // otherwise the disconnect button shows
    virtual void setConnectMenuEnabled(bool enabled) = 0;
    virtual void setDisconnectMenuEnabled(bool enabled) = 0;
    // Shows a box's state without running its change action.
    virtual void setBox(Box box, bool checked) = 0;
    virtual void showMainWindow() = 0;

    // The input line and its drop-down history (newest first).
    virtual std::string inputText() const = 0;
    virtual void setInputText(const std::string& text) = 0;
    virtual void setInputHistory(const std::vector<std::string>& entries) = 0;
    virtual void focusInputAtEnd() = 0;

    // Messages and questions. Nothing here holds up the caller.
    // The settings warning; several in one sequence are one box.
    virtual void showSettingsWarning(const std::string& text) = 0;
    // The question port: showMessage(), askOkCancel(), askYesNo(), askRetryCancel(), prompt().
    using Choice = output::Questions::Choice;
    using TextAnswer = output::Questions::TextAnswer;
    // Questions asked for someone who may take them back (the bot that an attached window
    // shows, or a question an attached window is asked beside the bot's own screen): the
    // question asked next is known by key (not 0), and withdrawQuestion(key) closes it
    // unanswered, so that its continuation is never called. A screen that answers at once has
    // nothing to close.
    virtual void keyNextQuestion(std::uint64_t key) = 0;
    virtual void withdrawQuestion(std::uint64_t key) = 0;

    // Ends the program: hides and unloads every window, then leaves the event loop.
    virtual void unloadAllForms() = 0;
};

}  // namespace ui
