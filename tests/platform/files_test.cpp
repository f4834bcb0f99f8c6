// Reading and replacing the program's files on the real disk.
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(FilesTest, AReadTellsMissingFromUnreadable) {
    fake::TempDir dir;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        platform::FileRead::Outcome outcome;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, platform::FileRead::Outcome::Missing, ""},
        {"a file", [&](const std::string& p) { dir.write(fs::path(p).filename(), "a\r\n"); },
         platform::FileRead::Outcome::Read, ""},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, platform::FileRead::Outcome::Unreadable,
         "Is a directory"},
        // A named pipe with no writer would block a plain open for ever.
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
         platform::FileRead::Outcome::Unreadable, "not a regular file"},
        {"a dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); },
         platform::FileRead::Outcome::Missing, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("f" + std::to_string(n++));
        c.make(path);
        const platform::FileRead r = platform::ReadFile(path);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.reason, c.reason);
        if (r.read()) {
            EXPECT_EQ(r.bytes, "a\r\n");
        }
    }
}

TEST(FilesTest, AFileWithoutReadPermissionIsUnreadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    fake::TempDir dir;
    dir.write("closed", "x");
    fs::permissions(dir.file("closed"), fs::perms::none);
    const platform::FileRead r = platform::ReadFile(dir.file("closed"));
    EXPECT_TRUE(r.unreadable());
    EXPECT_EQ(r.reason, "Permission denied");
}

TEST(FilesTest, AReplaceGoesThroughLinksToTheTargetAndKeepsItsMode) {
    fake::TempDir dir;
    fs::create_directories(dir.file("a/b"));
    dir.write("a/b/real.txt", "old");
    ::chmod(dir.file("a/b/real.txt").c_str(), 0640);
    fs::create_symlink("b/real.txt", dir.file("a/hop"));   // relative to its own directory
    fs::create_symlink("a/hop", dir.file("list.txt"));      // a chain of two links
    fs::create_symlink("a/b/new.txt", dir.file("fresh.txt"));  // a link to a file not made yet

    ASSERT_TRUE(platform::WriteFileAtomic(dir.file("list.txt"), "new"));
    ASSERT_TRUE(platform::WriteFileAtomic(dir.file("fresh.txt"), "first"));
    EXPECT_TRUE(fs::is_symlink(dir.file("list.txt")));
    EXPECT_TRUE(fs::is_symlink(dir.file("a/hop")));
    EXPECT_EQ(dir.read("a/b/real.txt"), "new");
    EXPECT_EQ(dir.read("a/b/new.txt"), "first");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("a/b/real.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A file made by the program is private, whatever the umask.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(platform::WriteFileAtomic(dir.file("made.txt"), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(dir.file("a/b/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(dir.file("made.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    fs::remove(dir.file("made.txt"));
    // Nothing was left beside the links or the targets.
    std::size_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator(); ++it)
        ++entries;
    EXPECT_EQ(entries, 7u);  // list.txt, fresh.txt, a, a/hop, a/b, real.txt, new.txt
}

TEST(FilesTest, OnlyOurOwnStaleTemporariesAreRemoved) {
    fake::TempDir dir;
    fs::create_directory(dir.file("target"));
    dir.write("target/database.txt", "x");
    fs::create_symlink("target/database.txt", dir.file("database.txt"));
    const char* ours[] = {"database.txt.tmp-Ab3xY9", "target/database.txt.tmp-000000", "safelist.txt.tmp-zzzzzz"};
    const char* others[] = {"database.txt.tmp-Ab3xY", "database.txt.tmp-Ab3xY9x", "database.txt.tmp-Ab_xY9",
                            "other.txt.tmp-Ab3xY9", "database.txt.bak"};
    for (const char* n : ours) dir.write(n, "partial");
    for (const char* n : others) dir.write(n, "kept");
    fs::create_directory(dir.file("safelist.txt.tmp-dirdir"));  // not a file: not ours

    const auto removed = platform::RemoveStaleTemporaries({dir.file("database.txt"), dir.file("safelist.txt")});
    EXPECT_EQ(removed.size(), 3u);
    for (const char* n : ours) EXPECT_FALSE(dir.exists(n)) << n;
    for (const char* n : others) EXPECT_TRUE(dir.exists(n)) << n;
    EXPECT_TRUE(dir.exists("safelist.txt.tmp-dirdir"));
    EXPECT_EQ(dir.read("target/database.txt"), "x");
}

}  // namespace
