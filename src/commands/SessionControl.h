#pragma once
#include "ui/View.h"

// What the commands may ask of the running session as a whole.
namespace commands {

class SessionControl {
public:
    virtual ~SessionControl() = default;
    // The "&Refresh Settings" action.
    virtual void RefreshSettings() = 0;
    // The shutdown command: stop the anti-idle timer, save the lists, unload and end.
    virtual void Shutdown() = 0;
    // Ticks or clears one of the four option boxes and runs its change action when the state changes.
    virtual void SetBox(ui::Box box, bool checked) = 0;
};

}  // namespace commands
