#pragma once
#include <string_view>

namespace settings {

// The complete default Options.ini, written beside the executable at a first start.
std::string_view DefaultOptionsIni();

}  // namespace settings
