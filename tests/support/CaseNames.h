#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace fake {

// A part of a parameterised test's name made from a text: letters and digits kept, every other
// run of bytes one underscore, so names read well and are the same in every build.
inline std::string NamePart(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "Empty" : out;
}

}  // namespace fake
