#pragma once
#include <string>

namespace settings {

class SettingsStore;

// A bot without a window must not connect with the account or server of the shipped
// Options.ini: those reach no real server. True while Botname, Password or Server still hold
// the value they have in the default file (compared as stored, so a sealed password is real).
bool HoldsShippedPlaceholders(SettingsStore& store);

// The one line that says which file and which keys to set.
std::string PlaceholderNotice(const std::string& iniPath);

}  // namespace settings
