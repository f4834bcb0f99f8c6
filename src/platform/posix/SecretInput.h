#pragma once
#include <optional>
#include <string>

namespace platform::posix {

// One line of standard input without its line end, for a secret: on a terminal the prompt goes
// to standard error and what is typed is not echoed (the terminal is restored afterwards); from a
// pipe or a file the first line is taken as it is. nullopt at the end of input before any byte.
std::optional<std::string> ReadSecretLine(const std::string& prompt);

}  // namespace platform::posix
