#pragma once
#include <string>

#include "settings/Switches.h"

namespace session { class Controls; }
namespace ui { class AppearanceControls; }

// The running bot as the control server reaches it: what status tells and what clients may do.
namespace control {

class Bot {
public:
    virtual ~Bot() = default;
    virtual std::string botName() const = 0;  // Windows-1252
    virtual std::string phase() const = 0;    // "logged on", "connecting", ...
    virtual std::string channel() const = 0;  // Windows-1252; empty outside a channel
    virtual std::string programDir() const = 0;
    // A line as typed in the input line (Windows-1252): a console command or chat.
    virtual void submit(const std::string& line) = 0;
    // A menu item, button or pop-up action of the window by its protocol name ("connect",
    // "ban", ...), for the selected user where it takes one; false when there is no such action.
    virtual bool act(const std::string& action, const std::string& user) = 0;
    // A box clicked: the switch's change action runs when its state changes.
    virtual void clickBox(settings::Switch box, bool on) = 0;
    // What the settings dialogs and the access-list editor read and change.
    virtual session::Controls& controls() = 0;
    // What the fonts dialog reads and changes: the bot's look, shown and stored by the bot.
    virtual ui::AppearanceControls& appearance() = 0;
    // The line whisper shortcut n (1..6) puts in the input line; empty for no such shortcut.
    virtual std::string whisperLine(int n) = 0;
    virtual void reload() = 0;  // as SIGHUP does to the bot without a window
    virtual void stop() = 0;    // as SIGTERM does
};

}  // namespace control
