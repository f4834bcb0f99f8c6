// Whether others can change the program directory's settings.
#include "platform/posix/ProgramFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

TEST(ProgramFolderTest, AFolderOrOptionsFileOthersCanWriteIsNamedWithTheReason) {
    struct Case {
        const char* name;
        mode_t dirMode, fileMode;
        std::vector<std::string> reasons;
    };
    const Case cases[] = {
        {"Private", 0700, 0600, {}},
        {"ReadableByAll", 0755, 0644, {}},
        {"FolderWritableByOthers", 0777, 0600, {"the program directory can be written by others (mode 0777)"}},
        {"StickyFolderWritableByOthers", 01777, 0600, {"the program directory can be written by others (mode 1777)"}},
        {"FileWritableByItsGroup", 0700, 0660, {"Options.ini can be written by its group (mode 0660)"}},
        {"Both", 0770, 0666,
         {"the program directory can be written by its group (mode 0770)", "Options.ini can be written by others (mode 0666)"}},
    };
    for (const Case& c : cases) {
        fake::TempDir dir;
        dir.write("Options.ini", "[Options]\r\n");
        ASSERT_EQ(::chmod(dir.file("Options.ini").c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), c.dirMode), 0);
        EXPECT_EQ(platform::posix::SharedFolderReasons(dir.path()), c.reasons) << c.name;
        ::chmod(dir.path().c_str(), 0700);
    }
}

TEST(ProgramFolderTest, AFolderOfAnotherUserIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user takes root";
    fake::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), 4321, 4321), 0);
    EXPECT_EQ(platform::posix::SharedFolderReasons(dir.path()),
              std::vector<std::string>{"the program directory belongs to another user (uid 4321)"});
}

}  // namespace
