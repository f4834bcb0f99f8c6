#include "control/PaneHistory.h"

namespace control {

void PaneHistory::add(output::Pane pane, std::string_view text, output::Rgb colour,
                      const std::function<void(const TimedLine&)>& finished) {
    pieces_.add(pane, text, colour, [&](const ui::PaneLine& line) {
        std::deque<TimedLine>& kept = lines_[Index(line.pane)];
        if (kept_ == 0) return;
        if (kept.size() >= kept_) kept.pop_front();
        kept.push_back(TimedLine{++count_, time_.now().time, line});
        if (finished) finished(kept.back());
    });
}

void PaneHistory::clear(output::Pane pane) {
    pieces_.drop(pane);
    lines_[Index(pane)].clear();
}

std::deque<const TimedLine*> PaneHistory::newest(std::size_t count) const {
    std::deque<const TimedLine*> picked;
    auto l = lines_[0].rbegin();
    auto w = lines_[1].rbegin();
    while (picked.size() < count && (l != lines_[0].rend() || w != lines_[1].rend())) {
        if (w == lines_[1].rend() || (l != lines_[0].rend() && l->number > w->number)) picked.push_front(&*l++);
        else picked.push_front(&*w++);
    }
    return picked;
}

}  // namespace control
