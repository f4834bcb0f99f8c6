#pragma once
#include <string>

#include "core/SessionState.h"
#include "settings/SettingsStore.h"

// How the start and the refresh turn Options.ini values into session state. Each function
// applies one key's value by its own rule; the callers keep the order of the reads.
namespace session {

// Idle-Int: seconds in the file, milliseconds in memory; an empty value counts as 0.
void ApplyIdleInterval(const std::string& value, core::SessionState& s);
// Commands: "1" turns remote commands off, "0" on, anything else leaves them.
void ApplyCommandsFlag(const std::string& value, core::SessionState& s);
// HideIB: "1" hides interbot whispers; any other value shows them.
void ApplyHideIB(const std::string& value, core::SessionState& s);
// Disable…: a request kind is enabled by "0", disabled by "1", else unchanged.
void ApplyDisableFlag(const std::string& value, bool& enabled);
// An access level: empty counts as 0; a value that is not a whole number 0..255 guards the
// request from everybody (255) rather than opening it to everybody.
int ParseLevel(const std::string& value);
// core::ConnectionType: 0, 1 or 2; anything else keeps the current type.
void ApplyConnectionType(const std::string& value, core::SessionState& s);
// SOCKS4Wait: seconds; 0 or empty means no time-out.
void ApplyProxyWait(const std::string& value, core::SessionState& s);
// Trigger: the first character.
void ApplyTrigger(const std::string& value, core::SessionState& s);

}  // namespace session
