#pragma once
#include <array>
#include <cstddef>

#include "ui/View.h"

namespace ui {

// The states of the main window's four option boxes as the logic reads them. The session
// writes them when it runs a box's change action (SetBox, BoxChanged); everybody else holds a
// const reference and asks.
class BoxStates {
public:
    bool checked(Box box) const { return states_[index(box)]; }
    void Set(Box box, bool checked) { states_[index(box)] = checked; }

private:
    static std::size_t index(Box box) { return static_cast<std::size_t>(box); }
    std::array<bool, 4> states_{};
};

}  // namespace ui
