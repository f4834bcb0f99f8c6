#include "commands/RequirementKeys.h"

#include <string>
#include <string_view>

#include "commands/CommandTable.h"
#include "settings/SettingsStore.h"
#include "text/Text.h"

namespace commands {

const std::vector<RequirementKey>& RequirementKeys() {
    static const std::vector<RequirementKey> keys = [] {
        std::vector<RequirementKey> v;
        for (const CommandRow& row : CommandTable())
            if (row.key) v.push_back({row.key, row.field, row.defaultLevel, row.inFile});
        return v;
    }();
    return keys;
}

void LoadRequirements(settings::CommandRequirements& reqs, settings::SettingsStore& settings) {
    for (const RequirementKey& k : RequirementKeys()) {
        if (!k.inFile) continue;
        // Read with the level capacity of three characters, as the requirements dialog shows
        // it: a hand-edited 1000 is the level 100. An empty value warns through the store.
        const std::string value = settings.GetSetting("Commands", k.key);
        // A level is plain decimal digits worth 0..255; anything else takes the default.
        reqs.*(k.field) = text::DecimalByte(value).value_or(k.defaultLevel);
    }
}

}  // namespace commands
