#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/posix/UnixSocket.h"
#include "support/StaleSocket.h"
#include "support/TempDir.h"

namespace {

using platform::posix::ListenUnixSocket;
using platform::posix::PreparePrivateFolder;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

TEST(PrivateFolderTest, MadePrivateAndRefusedWhenOpenLinkedOrAFile) {
    fake::TempDir dir;
    const std::string made = dir.path() + "/felkbot-1000";
    std::string error;
    ASSERT_TRUE(PreparePrivateFolder(made, &error)) << error;
    EXPECT_EQ(ModeOf(made) & 0777, 0700u);
    EXPECT_TRUE(PreparePrivateFolder(made, &error)) << "a folder already ours is used again: " << error;

    ::chmod(made.c_str(), 0755);
    EXPECT_FALSE(PreparePrivateFolder(made, &error));
    EXPECT_EQ(error, made + " is open to other users");

    const std::string link = dir.path() + "/link";
    ::chmod(made.c_str(), 0700);
    ASSERT_EQ(::symlink(made.c_str(), link.c_str()), 0);
    EXPECT_FALSE(PreparePrivateFolder(link, &error));
    EXPECT_EQ(error, link + " is a symbolic link");

    const std::string file = dir.path() + "/file";
    dir.write("file", "x");
    EXPECT_FALSE(PreparePrivateFolder(file, &error));
    EXPECT_EQ(error, file + " is not a folder");
}

TEST(ListenUnixSocketTest, PrivateReplacesAStaleSocketAndLeavesALiveOneAndOtherFilesAlone) {
    fake::TempDir dir;
    const std::string path = dir.path() + "/bot.sock";
    fake::LeaveStaleSocket(path);
    platform::posix::SocketFile made;
    std::string error;
    const int fd = ListenUnixSocket(path, &made, &error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_TRUE(S_ISSOCK(ModeOf(path)));
    EXPECT_EQ(ModeOf(path) & 0777, 0600u);

    EXPECT_LT(ListenUnixSocket(path, nullptr, &error), 0) << "a second server on a live socket";
    EXPECT_EQ(error, path + " is served by another running program");

    ::close(fd);
    platform::posix::RemoveSocketFile(made);
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "removed at the end";

    dir.write("bot.sock", "not a socket");
    EXPECT_LT(ListenUnixSocket(path, nullptr, &error), 0);
    EXPECT_EQ(error, path + " exists and is not a socket");
    EXPECT_EQ(dir.read("bot.sock"), "not a socket");
}

}  // namespace
