#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/RequirementKeys.h"

namespace settings { class SettingsStore; }

// The "Required Privs" dialog's rules without the widgets: its fields (the command table's
// rows that have one), what each shows when the dialog opens, and what closing writes to
// [Commands] and applies in memory.
namespace commands {

struct RequirementField {
    const char* caption;  // the frame's caption
    const char* key;      // the level's [Commands] key
    std::uint8_t settings::CommandRequirements::*level;
    bool saved;                 // written to the file on closing
    std::uint8_t defaultLevel;  // shown for a missing key and written for an unusable text (saved fields)
};

// The fields in the dialog's order.
const std::vector<RequirementField>& RequirementFields();

// One text per field, in the same order.
using RequirementTexts = std::vector<std::string>;

// A field's text as a level: a whole number 0..255 after trimming, a fraction rounded.
std::optional<std::uint8_t> RequirementLevel(std::string_view text);

// What the fields show on opening. Saved fields show their key's value, or the default when
// it holds none; the others show their key's value (empty when none). SetPass and SetPrivs,
// which have no key, show their level in memory.
RequirementTexts LoadRequirementTexts(settings::SettingsStore& settings, const settings::CommandRequirements& reqs);

// Closing: every saved field writes its level (or its default when the text is unusable);
// every field with a usable text sets its level in memory, the others keep theirs.
void CloseRequirementTexts(const RequirementTexts& texts, settings::SettingsStore& settings,
                           settings::CommandRequirements& reqs);

}  // namespace commands
