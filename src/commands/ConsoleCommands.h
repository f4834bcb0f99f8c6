#pragma once
#include <string_view>

#include "commands/CommandInterpreter.h"

namespace commands {

// The operator's "/" lines at the input line: local commands answered in the log pane, and
// every other line sent to the server as typed.
class ConsoleCommands {
public:
    ConsoleCommands(CommandParts parts, CommandInterpreter& interpreter) : p_(parts), interpreter_(interpreter) {}

    void ConsoleCommand(std::string_view text);

private:
    CommandParts p_;
    CommandInterpreter& interpreter_;
};

}  // namespace commands
