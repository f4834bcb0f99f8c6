#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>
#include <functional>
#include <string>
#include <string_view>

#include "output/PaneSink.h"
#include "platform/LocalTime.h"
#include "ui/PaneLines.h"

namespace control {

// A finished pane line with the time it was finished ("HH:MM:SS") and its place in the run.
struct TimedLine {
    std::uint64_t number = 0;  // counts every line of both panes from 1
    std::string time;
    ui::PaneLine line;
};

// The newest lines of each pane, made whole from the pieces the logic writes, each with its
// time: what a client that comes later is shown first.
class PaneHistory {
public:
    static constexpr std::size_t kKeptLines = 1000;

    PaneHistory(const platform::LocalTime& time, std::size_t keptLines = kKeptLines) : time_(time), kept_(keptLines) {}

    // Adds a piece; every line it finishes is kept and handed to finished.
    void add(output::Pane pane, std::string_view text, output::Rgb colour,
             const std::function<void(const TimedLine&)>& finished);
    void clear(output::Pane pane);

    // The newest count lines of both panes together, oldest first.
    std::deque<const TimedLine*> newest(std::size_t count) const;

private:
    // One pane's kept lines as a ring: once full, the oldest slot is overwritten in place, so
    // a busy channel reuses the entries' storage instead of allocating for every line.
    struct Ring {
        std::vector<TimedLine> entries;
        std::size_t oldest = 0;  // the slot of the oldest line once the ring is full

        // The i-th newest line (0 is the newest); i < entries.size().
        const TimedLine& fromNewest(std::size_t i) const {
            return entries[(oldest + entries.size() - 1 - i) % entries.size()];
        }
    };

    static std::size_t Index(output::Pane pane) { return pane == output::Pane::Log ? 0 : 1; }
    TimedLine& nextSlot(Ring& ring);

    const platform::LocalTime& time_;
    std::size_t kept_;
    ui::PaneLines pieces_;
    std::array<Ring, 2> rings_;
    std::uint64_t count_ = 0;
};

}  // namespace control
