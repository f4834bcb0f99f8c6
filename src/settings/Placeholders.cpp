#include "settings/Placeholders.h"

#include "settings/DefaultOptions.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

namespace settings {

bool HoldsShippedPlaceholders(SettingsStore& store) {
    const IniFile shipped(DefaultOptionsIni());
    for (const char* key : {"Botname", "Password", "Server"}) {
        const std::string placeholder = shipped.get("Options", key).value_or("");
        if (!placeholder.empty() && store.ReadQuiet("Options", key, kLongRead) == placeholder) return true;
    }
    return false;
}

std::string PlaceholderNotice(const std::string& iniPath) {
    return iniPath +
           " still holds the shipped placeholders: set Botname, Password, Server and Homechannel "
           "(felkbotd --set-password stores the password sealed), then reload (SIGHUP) to connect.";
}

}  // namespace settings
