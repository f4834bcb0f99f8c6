#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "commands/RequirementKeys.h"

// The remote commands, one row each: the [Commands] key with its default level, the
// requirements dialog's field, and the words the interpreter answers with what each does.
// The requirement keys, the dialog's fields and the interpreter's order are all read from it.
namespace commands {

class CommandInterpreter;
struct CommandParts;

// One remote command being carried out.
struct CommandCall {
    CommandInterpreter& self;
    CommandParts& p;
    const std::string& user;  // the speaker
    std::string_view arg;     // the text after the command word
    int level;                // the speaker's access level
    // The bot-name form sets this to the command text to run next.
    std::string_view next = {};
    bool runNext = false;

    // Queues "/w " + user + reply (every reply begins with its own blank).
    void Whisper(std::string_view reply) const;
};

using CommandHandler = void (*)(CommandCall&);

// How the speaker's level is compared with the command's level.
enum class Need : std::uint8_t { AtLeast, Above, Exactly, Anyone };

// One word form: its spellings (lowercased; a trailing blank means it takes an argument), its
// place in the interpreter's order (the first form whose word matches is the only one tried;
// the bot-name form has no spelling and matches the bot's name and a blank).
struct CommandWord {
    std::array<std::string_view, 3> spellings{};
    int order = 0;
    Need need = Need::AtLeast;
    bool needsOps = false;
    bool botName = false;
    CommandHandler run = nullptr;

    constexpr bool used() const { return run != nullptr; }
};

// The command's field in the requirements dialog; place 0 is no field.
struct DialogPlace {
    const char* caption = nullptr;
    int place = 0;
    bool saved = false;  // written to the file on closing
};

struct CommandRow {
    const char* key;  // the [Commands] key; null for a command with a fixed level
    std::uint8_t settings::CommandRequirements::*field;  // the level it feeds; null exactly when key is
    std::uint8_t defaultLevel;  // for a key that is missing or unusable; else the fixed level
    bool inFile;                // false: the level lives in memory only (SetPass, SetPrivs)
    DialogPlace dialog;
    std::array<CommandWord, 2> words;
};

// Every row: first the keys in the order of the record, then the commands with a fixed level.
std::span<const CommandRow> CommandTable();

}  // namespace commands
