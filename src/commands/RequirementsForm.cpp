#include "commands/RequirementsForm.h"

#include <cassert>

#include "commands/CommandTable.h"
#include "settings/SettingsStore.h"
#include "text/Text.h"

namespace commands {

namespace {
constexpr const char* kSection = "Commands";
}  // namespace

const std::vector<RequirementField>& RequirementFields() {
    static const std::vector<RequirementField> fields = [] {
        std::vector<RequirementField> v;
        for (const CommandRow& row : CommandTable())
            if (row.dialog.place > 0) v.push_back({});
        for (const CommandRow& row : CommandTable()) {
            if (row.dialog.place <= 0) continue;
            // A level without a key in the file has no key here either.
            v[static_cast<std::size_t>(row.dialog.place - 1)] = {row.dialog.caption, row.inFile ? row.key : nullptr,
                                                                 row.field, row.dialog.saved, row.defaultLevel};
        }
        return v;
    }();
    return fields;
}

std::optional<std::uint8_t> RequirementLevel(std::string_view text) {
    return text::ParseRoundedByte(text);
}

RequirementTexts LoadRequirementTexts(settings::SettingsStore& settings, const settings::CommandRequirements& reqs) {
    const auto& fields = RequirementFields();
    RequirementTexts texts(fields.size());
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
                           settings::CommandRequirements& reqs) {
    const auto& fields = RequirementFields();
    assert(texts.size() == fields.size());  // one text per field, in the fields' order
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
