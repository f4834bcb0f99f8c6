// The one table of remote commands that the keys, the dialog and the interpreter read.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commands/CommandTable.h"

namespace {

TEST(CommandTableTest, EverySpellingBelongsToOneWordForm) {
    // A word spelled twice would leave the later form unreachable.
    std::map<std::string, int> times;
    for (const commands::CommandRow& row : commands::CommandTable())
        for (const commands::CommandWord& w : row.words)
            for (std::string_view s : w.spellings)
                if (!s.empty()) ++times[std::string(s)];
    for (const auto& [spelling, n] : times) EXPECT_EQ(n, 1) << spelling;
    EXPECT_TRUE(times.count("say "));
    EXPECT_TRUE(times.count("clearsend"));
}

}  // namespace
