#include "commands/RequirementsForm.h"

#include "settings/SettingsStore.h"
#include "text/Text.h"

namespace commands {

namespace {
using R = commands::CommandRequirements;
constexpr const char* kSection = "Commands";
}  // namespace

const std::array<RequirementField, kRequirementFieldCount>& RequirementFields() {
    static const std::array<RequirementField, kRequirementFieldCount> fields = {{
        {"Say", "Say", &R::Say, true, 80},
        {"Join", "Join", &R::Join, true, 80},
        {"Ban", "Ban", &R::Ban, true, 70},
        {"Unban", "Unban", &R::Unban, true, 70},
        {"Kick", "Kick", &R::Kick, true, 60},
        {"Server", "Server", &R::Server, true, 30},
        {"DelDes", "DelDes", &R::DelDes, true, 80},
        {"Designate", "Designate", &R::Designate, true, 60},
        {"D-esed", "Designated", &R::Designated, true, 40},
        {"Resources", "Resources", &R::Resources, true, 40},
        {"Whois", "Whois", &R::Whois, false, 0},
        {"Rejoin", "Rejoin", &R::Rejoin, true, 80},
        {"ShowIdle", "ShowIdle", &R::ShowIdle, false, 0},
        {"Lag/Ping", "Lag", &R::Lag, false, 0},
        {"ListRank", "ListRank", &R::ListRank, false, 0},
        {"ListShit", "ListShit", &R::ListShit, false, 0},
        {"ListDes", "ListDes", &R::ListDes, true, 40},
        {"ListUsers", "ListUsers", &R::ListUsers, false, 0},
        {"ListSafe", "ListSafe", &R::ListSafe, false, 0},
        {"DelQueue", "DelQueue", &R::DelQueue, false, 0},
        {"DelUser", "DelUser", &R::DelUser, true, 100},
        {"SetServer", "SetServer", &R::SetServer, false, 0},
        {"SetName", "SetName", &R::SetName, false, 0},
        {"SetPass", nullptr, &R::SetPass, false, 0},
        {"SetPrivs", nullptr, &R::SetPrivs, false, 0},
        {"DelSafe", "DelSafe", &R::DelSafe, true, 70},
        {"Squelch", "Squelch", &R::Squelch, true, 80},
        {"UnSquelch", "Unsquelch", &R::Unsquelch, true, 70},
        {"AddSafe", "AddSafe", &R::AddSafe, true, 70},
        {"AddShit", "AddShit", &R::AddShit, true, 80},
        {"AddDes", "AddDes", &R::AddDes, true, 80},
        {"AddUser", "AddUser", &R::AddUser, true, 100},
        {"DelShit", "DelShit", &R::DelShit, true, 70},
        {"Dnd", "Dnd", &R::Dnd, true, 85},
        {"Seen", "Seen", &R::Seen, true, 40},
        {"Shutdown", "Shutdown", &R::Shutdown, true, 100},
        {"Disconnect", "Disconnect", &R::Disconnect, true, 100},
        {"Idle", "Idle", &R::Idle, true, 70},
        {"Protect", "Protect", &R::Protect, true, 80},
        {"IB", "IB", &R::IB, true, 80},
        {"Reload", "Reload", &R::Reload, true, 80},
        {"ClearLog", "ClearLog", &R::ClearLog, true, 90},
    }};
    return fields;
}

std::optional<std::uint8_t> RequirementLevel(std::string_view text) {
    return text::ParseRoundedByte(text);
}

RequirementTexts LoadRequirementTexts(settings::SettingsStore& settings, const commands::CommandRequirements& reqs) {
    RequirementTexts texts;
    const auto& fields = RequirementFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (!f.key) {
            texts[i] = text::ToDecimal(reqs.*f.level);
        } else if (f.saved) {
            // An empty value warns through the store; the field then shows the default.
            std::string value = settings.GetSetting(kSection, f.key);
            texts[i] = value.empty() ? text::ToDecimal(f.defaultLevel) : value;
        } else {
            // Levels this dialog never writes: a file without the key is not an error here.
            texts[i] = settings.ReadQuiet(kSection, f.key, settings::kLevelRead);
        }
    }
    return texts;
}

void CloseRequirementTexts(const RequirementTexts& texts, settings::SettingsStore& settings,
                           commands::CommandRequirements& reqs) {
    const auto& fields = RequirementFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        auto level = RequirementLevel(texts[i]);
        if (f.saved) {
            // A failed write warns through the store; the other fields are still handled.
            settings.WriteSetting(kSection, f.key, text::ToDecimal(level ? *level : f.defaultLevel));
        }
        if (level) reqs.*f.level = *level;
    }
}

}  // namespace commands
