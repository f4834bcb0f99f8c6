#pragma once
#include <string_view>

// Character tests on the four-digit flags text of the event lines.
namespace chat {

inline bool IsOperator(std::string_view flags) { return flags.size() >= 4 && flags[3] == '2'; }
inline bool IsBlizzard(std::string_view flags) { return flags.size() >= 4 && flags[3] == '1'; }
inline bool IsSquelched(std::string_view flags) {
    return flags.size() >= 3 && (flags[2] == '2' || flags[2] == '3');
}

}  // namespace chat
