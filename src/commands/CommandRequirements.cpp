/*
 * Holds the list of command levels with their keys and defaults, and fills a CommandRequirements
 * record from the settings. LoadRequirements walks the list and writes each level through the
 * row's member pointer, so a new level needs a row here and no new loading code. A value that
 * cannot be read as a level falls back to the row's default, so one bad entry does not disturb the
 * rest.
 */
#include "commands/CommandRequirements.h"

#include <string>
#include <string_view>

#include "settings/SettingsStore.h"
#include "text/Text.h"

namespace commands {

namespace {
using R = CommandRequirements;
}

// The command table has rows with the same keys, defaults and file flags, so a change here has to
// be made there too. A 45th row would not compile, but a missing one leaves a blank entry at the
// end.
const std::array<RequirementKey, 44>& RequirementKeys() {
    static const std::array<RequirementKey, 44> keys = {{
        {"Rejoin", &R::Rejoin, 80, true},
        {"Say", &R::Say, 80, true},
        {"Join", &R::Join, 80, true},
        {"AddUser", &R::AddUser, 100, true},
        {"DelUser", &R::DelUser, 100, true},
        {"IdleAdd", &R::IdleAdd, 80, true},
        {"Designate", &R::Designate, 60, true},
        {"Designated", &R::Designated, 40, true},
        {"Server", &R::Server, 30, true},
        {"Ban", &R::Ban, 70, true},
        {"Kick", &R::Kick, 60, true},
        {"Unban", &R::Unban, 70, true},
        {"ListDes", &R::ListDes, 40, true},
        {"ListShit", &R::ListShit, 40, true},
        {"ListSafe", &R::ListSafe, 40, true},
        {"ListRank", &R::ListRank, 40, true},
        {"ListUsers", &R::ListUsers, 40, true},
        {"Shutdown", &R::Shutdown, 100, true},
        {"Disconnect", &R::Disconnect, 100, true},
        {"ClearLog", &R::ClearLog, 90, true},
        {"Idle", &R::Idle, 70, true},
        {"IB", &R::IB, 80, true},
        {"Reload", &R::Reload, 80, true},
        {"Protect", &R::Protect, 80, true},
        {"AddSafe", &R::AddSafe, 70, true},
        {"AddShit", &R::AddShit, 80, true},
        {"AddDes", &R::AddDes, 80, true},
        {"Seen", &R::Seen, 40, true},
        {"Dnd", &R::Dnd, 85, true},
        {"Squelch", &R::Squelch, 80, true},
        {"Unsquelch", &R::Unsquelch, 70, true},
        {"SetTrigger", &R::SetTrigger, 100, true},
        {"SetPrivs", &R::SetPrivs, 0, false},
        {"SetName", &R::SetName, 100, true},
        {"SetPass", &R::SetPass, 0, false},
        {"SetServer", &R::SetServer, 100, true},
        {"Lag", &R::Lag, 30, true},
        {"Whois", &R::Whois, 20, true},
        {"ShowIdle", &R::ShowIdle, 40, true},
        {"DelQueue", &R::DelQueue, 70, true},
        {"DelShit", &R::DelShit, 70, true},
        {"DelSafe", &R::DelSafe, 70, true},
        {"DelDes", &R::DelDes, 80, true},
        {"Resources", &R::Resources, 40, true},
    }};
    return keys;
}

namespace {

// A level is plain decimal digits worth 0..255; anything else (sign, fraction, blank inside) is unusable.
bool ParseLevel(std::string_view value, std::uint8_t& out) {
    value = text::Trim(value);
    if (value.empty()) return false;
    unsigned n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<unsigned>(c - '0');
        // Testing after each digit keeps n small: it is at most 255 before the next step, so it
        // cannot pass 2559 and never overflows, however long the value.
        if (n > 255) return false;
    }
    out = static_cast<std::uint8_t>(n);
    return true;
}

}  // namespace

void LoadRequirements(CommandRequirements& reqs, settings::SettingsStore& settings) {
    for (const RequirementKey& k : RequirementKeys()) {
        // Keys that are not in the file (SetPrivs and SetPass) are passed over, so their fields
        // keep what the record already held.
        if (!k.inFile) continue;
        // Read with the level capacity of three characters, as the requirements dialog shows
        // it: a hand-edited 1000 is the level 100. An empty value warns through the store.
        const std::string value = settings.GetSetting("Commands", k.key);
        std::uint8_t level = k.defaultLevel;
        // For Ban, "65" loads as 65, while "abc", "-5" and "256" all load as the default 70.
        if (!ParseLevel(value, level)) level = k.defaultLevel;
        reqs.*(k.field) = level;
    }
}

}  // namespace commands
