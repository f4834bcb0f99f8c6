#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The screen as the logic sees it. Every text is Windows-1252 bytes; the implementation
// converts at its edge. Calls come on the event-loop thread and never wait for painting.
namespace ui {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colour {
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kDeepGreen{0, 128, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{224, 224, 224};
inline constexpr Rgb kSilver{192, 192, 192};
}  // namespace colour

enum class Pane { Log, Whisper };

// The main window's four option boxes.
enum class Box { AntiIdle, DebugView, Protection, InterBot };

enum class MessageIcon { Information, Warning, Error };

class View {
public:
    virtual ~View() = default;

    // Output panes: append one piece of text in one colour, in the current pane font.
    virtual void append(Pane pane, std::string_view text, Rgb colour) = 0;
    virtual void clearPane(Pane pane) = 0;
    virtual void setPaneFont(const std::string& family) = 0;
    // Re-sizes the text already in both panes and what follows; false when the size cannot be used.
    virtual bool setPaneFontSize(int points) = 0;
    virtual void scrollLogToEnd() = 0;

    // The channel list, told each change of the list that chat::ChannelList keeps; positions are
    // 1-based, icon 0 is no picture. The View is never asked what it shows.
    virtual void listInsert(int position, const std::string& text, int icon) = 0;  // count+1 appends
    virtual void listRemove(int position) = 0;
    virtual void listSetIcon(int position, int icon) = 0;
    virtual void listClear() = 0;
    virtual void setListTextColour(Rgb colour) = 0;
    virtual bool setListFont(const std::string& family) = 0;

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
    // A message with OK.
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text) = 0;
    // A question is shown and the call returns; the answer comes later through the continuation,
    // once, on the event-loop thread (a front-end that answers by itself may answer before the
    // call returns). The continuation looks at the state as it is when the answer comes. When
    // the program ends first, it is never called. An empty title is the program's name.
    using Choice = std::function<void(bool)>;
    using TextAnswer = std::function<void(std::optional<std::string>)>;  // nullopt: cancelled
    virtual void askOkCancel(const std::string& title, const std::string& text, Choice answered) = 0;     // true = OK
    virtual void askYesNo(const std::string& title, const std::string& text, Choice answered) = 0;        // true = Yes
    virtual void askRetryCancel(const std::string& title, const std::string& text, Choice answered) = 0;  // true = Retry
    // A text prompt.
    virtual void prompt(const std::string& title, const std::string& text, TextAnswer answered) = 0;

    // Ends the program: hides and unloads every window, then leaves the event loop.
    virtual void unloadAllForms() = 0;
};

}  // namespace ui
