#include "control/PaneHistory.h"

namespace control {

void PaneHistory::add(output::Pane pane, std::string_view text, output::Rgb colour,
                      const std::function<void(const TimedLine&)>& finished) {
    pieces_.add(pane, text, colour, [&](ui::PaneLine& line) {
        if (kept_ == 0) return;
        Ring& ring = rings_[Index(line.pane)];
        const bool filling = ring.entries.size() < kept_;
        TimedLine& slot = nextSlot(ring);
        slot.number = ++count_;
        slot.time = time_.now().time;
        slot.line.pane = line.pane;
        if (filling) {
            // A new slot takes a copy the size of the line: handing it the line's own storage
            // would give every new slot the room of the longest line yet.
            slot.line.text.assign(line.text);
            slot.line.spans.assign(line.spans.begin(), line.spans.end());
        } else {
            // The finished line moves into the slot, and the oldest line's storage takes the next.
            slot.line.text.swap(line.text);
            slot.line.spans.swap(line.spans);
        }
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
