// A save that is killed part-way never leaves a truncated list file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "moderation/Lists.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

namespace {

TEST(ListsCrashTest, KilledWhileSavingLeavesAWholeOldOrNewFile) {
    fake::TempDir dir;
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    moderation::Lists lists(dir.path(), out);

    // Two versions of a database large enough that a kill often lands inside a write.
    constexpr int kUsers = 20000;
    auto atLevel = [](int level) {
        std::vector<moderation::AccessEntry> users;
        for (int i = 0; i < kUsers; ++i) users.push_back({level, "user number " + std::to_string(i)});
        return users;
    };
    lists.SetUsers(atLevel(200));
    const std::string versionB = lists.databaseText();
    lists.SetUsers(atLevel(20));
    const std::string versionA = lists.databaseText();
    ASSERT_NE(versionA.size(), versionB.size());
    lists.SafeAccess();
    ASSERT_EQ(dir.read("database.txt"), versionA);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> waitUs(0, 30000);
    std::uniform_int_distribution<int> wholeSaves(1, 3);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 150; ++round) {
        // The child says after each whole save, so the kill falls after a chosen number of saves
        // plus a random moment, however fast this build writes.
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            for (int n = 0;; ++n) {
                lists.SetUsers(atLevel(n % 2 ? 20 : 200));
                lists.SafeAccess();
                [[maybe_unused]] auto w = write(done[1], "s", 1);
            }
        }
        close(done[1]);
        for (int saves = wholeSaves(rng); saves > 0; --saves) {
            char c;
            ASSERT_EQ(read(done[0], &c, 1), 1);
        }
        usleep(static_cast<useconds_t>(waitUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        close(done[0]);

        const std::string onDisk = dir.read("database.txt");
        ASSERT_TRUE(onDisk == versionA || onDisk == versionB)
            << "round " << round << ": a file of " << onDisk.size() << " bytes";
        (onDisk == versionA ? sawA : sawB)++;
    }
    // Both versions turned up, so the kills really fell among the saves.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);

    // The next start removes the temporary files that killed saves left, and only those.
    dir.write("database.txt.tmp-notOurs", "x");
    moderation::Lists next(dir.path(), out);
    next.LoadLists();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"database.txt", "database.txt.tmp-notOurs"}));
    EXPECT_EQ(next.users().size(), static_cast<std::size_t>(kUsers));
}

}  // namespace
