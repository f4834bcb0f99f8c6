// The kept pane lines: their storage, as a channel talks for weeks.
#include <gtest/gtest.h>

#include <string>

#include "control/PaneHistory.h"
#include "support/FakeLocalTime.h"

namespace {

// Once full, each new line reuses the oldest line's storage; a long line is no reason for every
// later line to hold as much room, neither while the ring fills nor after.
TEST(PaneHistoryTest, ALongLineLeavesTheRoomOfTheLinesAfterItAsItWas) {
    fake::FakeLocalTime time;
    control::PaneHistory history(time, 20);
    auto say = [&](const std::string& text) { history.add(output::Pane::Log, text + "\r\n", output::colour::kWhite, {}); };
    say(std::string(6000, 'x'));
    for (int i = 0; i < 60; ++i) say("line " + std::to_string(i) + " of a channel that talks all day long");
    std::size_t room = 0;
    for (const control::TimedLine* line : history.newest(20)) {
        EXPECT_EQ(line->line.text.find('x'), std::string::npos);
        room += line->line.text.capacity();
    }
    // Twenty lines of some 40 bytes; of them two hold the long line's room (its copy, and the
    // storage it was made in), as the assembly and the slot it went to would keep it anyway.
    EXPECT_LT(room, 2 * 6000u + 20 * 128u);
}

}  // namespace
