#pragma once
#include <functional>
#include <string>

#include "ui/View.h"

namespace session {
class BotSession;
}

namespace felkbotd {

// When a bot without a window connects. It has no Connect button, so it connects at start
// (unless AutoConnect already did) — except while Options.ini still holds the shipped
// placeholder account or server: then it says once, in red, which file and keys to set, and
// waits until a reload finds them real.
class DaemonConnect {
public:
    using Notice = std::function<void(const std::string&, ui::Rgb)>;
    DaemonConnect(session::BotSession& session, Notice notice);

    // The load sequence, and the connection when the settings are real.
    void Start();
    // After the settings were read again: connects when the bot was waiting and they are real now.
    void Reloaded();

private:
    bool checkPlaceholders();

    session::BotSession& session_;
    Notice notice_;
    bool waiting_ = false;
};

}  // namespace felkbotd
