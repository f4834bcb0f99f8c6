#pragma once
#include "settings/Switches.h"

// What the commands may ask of the running session as a whole.
namespace commands {

class SessionControl {
public:
    virtual ~SessionControl() = default;
    // The "&Refresh Settings" action.
    virtual void RefreshSettings() = 0;
    // The shutdown command: stop the anti-idle timer, save the lists, unload and end.
    virtual void Shutdown() = 0;
    // Ticks or clears one of the option boxes and runs its click action, also when the box
    // already was in that state (so "ib on" sends the away line again).
    virtual void ClickBox(settings::Switch box, bool checked) = 0;
};

}  // namespace commands
