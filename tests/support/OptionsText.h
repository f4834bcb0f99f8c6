#pragma once
#include <stdexcept>
#include <string>

namespace fake {

// Replaces the value of the first key of that name in an Options.ini text; the key must be there.
inline std::string WithValue(std::string ini, const std::string& key, const std::string& value) {
    const auto p = ini.find("\n" + key + "=");
    if (p == std::string::npos) throw std::invalid_argument("no key " + key + " in the options text");
    const auto start = p + 1 + key.size() + 1;
    return ini.replace(start, ini.find("\r\n", start) - start, value);
}

}  // namespace fake
