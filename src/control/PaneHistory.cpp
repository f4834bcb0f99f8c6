#include "control/PaneHistory.h"

namespace control {

void PaneHistory::add(output::Pane pane, std::string_view text, output::Rgb colour,
                      const std::function<void(const TimedLine&)>& finished) {
    pieces_.add(pane, text, colour, [&](const ui::PaneLine& line) {
        if (kept_ == 0) return;
        TimedLine& slot = nextSlot(rings_[Index(line.pane)]);
        slot.number = ++count_;
        slot.time = time_.now().time;
        slot.line.pane = line.pane;
        // A copy into the slot's own storage: a full ring's slots keep what they were first
        // given, so a burst leaves none of its passing buffers held by the history.
        slot.line.text.assign(line.text);
        slot.line.spans.assign(line.spans.begin(), line.spans.end());
        if (finished) finished(slot);
    });
}

TimedLine& PaneHistory::nextSlot(Ring& ring) {
    if (ring.entries.size() < kept_) {
        // Room for every line at once: filling the ring never moves the lines it holds.
        if (ring.entries.empty()) ring.entries.reserve(kept_);
        return ring.entries.emplace_back();
    }
    TimedLine& slot = ring.entries[ring.oldest];
    ring.oldest = (ring.oldest + 1) % ring.entries.size();
    return slot;
}

void PaneHistory::clear(output::Pane pane) {
    pieces_.drop(pane);
    rings_[Index(pane)] = Ring{};
}

std::deque<const TimedLine*> PaneHistory::newest(std::size_t count) const {
    std::deque<const TimedLine*> picked;
    const Ring& log = rings_[0];
    const Ring& whisper = rings_[1];
    std::size_t l = 0;
    std::size_t w = 0;
    while (picked.size() < count && (l < log.entries.size() || w < whisper.entries.size())) {
        const bool takeLog = w == whisper.entries.size() ||
                             (l < log.entries.size() && log.fromNewest(l).number > whisper.fromNewest(w).number);
        picked.push_front(takeLog ? &log.fromNewest(l++) : &whisper.fromNewest(w++));
    }
    return picked;
}

}  // namespace control
