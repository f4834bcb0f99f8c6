#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "output/Colour.h"
#include "output/PaneSink.h"

// The output operations: each appends one text in one fixed colour to the log pane or the
// whisper pane, through the pane port. Line ends are part of the caller's text.
namespace output {

class Output {
public:
    // botName is the bot's assigned name that ShowSay puts in its tag.
    Output(PaneSink& panes, const std::string& botName) : panes_(panes), botName_(botName) {}

    void ShowTxt(std::string_view s) { log(s, colour::kBlue); }
    void ShowGreen(std::string_view s) { log(s, colour::kGreen); }
    void ShowRed(std::string_view s) { log(s, colour::kRed); }
    void ShowYellow(std::string_view s) { log(s, colour::kYellow); }
    void ShowMagenta(std::string_view s) { log(s, colour::kMagenta); }
    void ShowCyan(std::string_view s) { log(s, colour::kCyan); }
    void ShowDebug(std::string_view s) { log(s, colour::kWhite); }
    void ShowWhisper(std::string_view s) { panes_.append(Pane::Whisper, s, colour::kWhite); }
    void ShowHex(std::string_view text, std::string_view user);
    void BlizSay(std::string_view user, std::string_view text);
    void UserSay(std::string_view user, std::string_view text);
    void ShowSay(std::string_view text);
    // A piece of the whisper pane in a colour of its own (whisper tags and texts).
    void WhisperPiece(std::string_view s, Rgb c) { panes_.append(Pane::Whisper, s, c); }
    void ClearLog() { panes_.clearPane(Pane::Log); }

private:
    void log(std::string_view s, Rgb c) { panes_.append(Pane::Log, s, c); }
    // Shows the parts joined as one piece of the log pane, built in a buffer kept from call to
    // call so that a talk line costs no allocation; a call made while that buffer is being
    // shown (a pane write that writes again) builds its own.
    void logJoined(std::initializer_list<std::string_view> parts, Rgb c);
    // "<name> " in the tag's colour, then the text and its line end in white.
    void tagged(std::string_view name, Rgb tagColour, std::string_view text);
    PaneSink& panes_;
    const std::string& botName_;
    std::string joined_;
    bool joinedInUse_ = false;
};

}  // namespace output
