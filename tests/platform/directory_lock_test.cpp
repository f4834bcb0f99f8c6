#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/posix/DirectoryLock.h"
#include "support/TempDir.h"

namespace {

using platform::posix::DirectoryLock;

TEST(DirectoryLockTest, OneHolderAtATimeAndTheFileNamesIt) {
    fake::TempDir dir;
    DirectoryLock::Attempt first = DirectoryLock::Acquire(dir.path());
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_EQ(dir.read(DirectoryLock::kFileName), std::to_string(::getpid()) + "\n");

    // A second open of the same file is refused, and told who holds it.
    DirectoryLock::Attempt second = DirectoryLock::Acquire(dir.path());
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(second.holder, ::getpid());

    first.lock.reset();
    EXPECT_EQ(dir.read(DirectoryLock::kFileName), "") << "no pid is left behind";
    DirectoryLock::Attempt third = DirectoryLock::Acquire(dir.path());
    EXPECT_TRUE(third.lock) << third.error;
}

TEST(DirectoryLockTest, APlantedLinkOrAFolderIsNotTakenForTheLockFile) {
    fake::TempDir dir;
    dir.write("elsewhere", "keep");
    std::filesystem::create_symlink(dir.file("elsewhere"), dir.file(DirectoryLock::kFileName));
    DirectoryLock::Attempt linked = DirectoryLock::Acquire(dir.path());
    EXPECT_FALSE(linked.lock);
    EXPECT_NE(linked.error.find(DirectoryLock::kFileName), std::string::npos) << linked.error;
    EXPECT_EQ(dir.read("elsewhere"), "keep");

    fake::TempDir other;
    std::filesystem::create_directory(other.file(DirectoryLock::kFileName));
    DirectoryLock::Attempt folder = DirectoryLock::Acquire(other.path());
    EXPECT_FALSE(folder.lock);
    EXPECT_FALSE(folder.error.empty());
}

}  // namespace
