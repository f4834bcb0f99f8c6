#pragma once
#include <vector>
#include <cstdint>

#include "settings/CommandRequirements.h"

namespace settings { class SettingsStore; }

namespace commands {

// One [Commands] key: its field, its default, and whether the file carries it.
struct RequirementKey {
    const char* key;
    std::uint8_t settings::CommandRequirements::*field;
    std::uint8_t defaultLevel;
    bool inFile;  // SetPass and SetPrivs live in memory only
};

// Every field, in the order of the record: the keyed rows of the command table.
const std::vector<RequirementKey>& RequirementKeys();

// Reads every key that the file carries; a value that is not a whole number 0..255 takes the default.
void LoadRequirements(settings::CommandRequirements& reqs, settings::SettingsStore& settings);

}  // namespace commands
