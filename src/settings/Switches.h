#pragma once
#include <array>
#include <cstddef>

// The bot's four feature switches (the main window's option boxes show them). The session owns
// them and changes them when it runs a switch's change action; every other part holds a const
// reference and asks.
namespace settings {

enum class Switch { AntiIdle, DebugView, Protection, InterBot };

class Switches {
public:
    bool on(Switch which) const { return states_[index(which)]; }
    void Set(Switch which, bool on) { states_[index(which)] = on; }

private:
    static std::size_t index(Switch which) { return static_cast<std::size_t>(which); }
    std::array<bool, 4> states_{};
};

}  // namespace settings
