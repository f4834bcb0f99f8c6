#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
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

    const std::deque<TimedLine>& lines(output::Pane pane) const { return lines_[Index(pane)]; }
    // The newest count lines of both panes together, oldest first.
    std::deque<const TimedLine*> newest(std::size_t count) const;

private:
    static std::size_t Index(output::Pane pane) { return pane == output::Pane::Log ? 0 : 1; }

    const platform::LocalTime& time_;
    std::size_t kept_;
    ui::PaneLines pieces_;
    std::array<std::deque<TimedLine>, 2> lines_;
    std::uint64_t count_ = 0;
};

}  // namespace control
