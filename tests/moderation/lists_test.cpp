/*
 * Exercises moderation::Lists against real files in a temporary directory, with a recording view
 * standing in for the log window. Most tests write list files by hand, load them, and compare both
 * the lists in memory and the exact bytes on disk after a save. The shared fixture builds Lists
 * without a clock, so an add reaches its file at once; the one-pass test passes a virtual clock
 * and sees the write wait for the end of the pass. Tests about files that must stay untouched take
 * a PathSnapshot before the action and compare it afterwards. Log colours and texts are checked
 * too, because they are how a user learns of a failed load or save.
 */
#include "moderation/Lists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>

#include "support/RecordingView.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

namespace {

using moderation::Lists;

// What a save must not change about a path: its kind, mode, inode and (for a file) its bytes.
struct PathSnapshot {
    bool isDirectory = false;
    unsigned mode = 0;
    unsigned long inode = 0;
    std::string bytes;
    // Compares the four members in order. Timestamps are not among them, so Snapshot may read a
    // file without making two snapshots differ.
    bool operator==(const PathSnapshot&) const = default;
};

// Takes the metadata first and the bytes second, so the mode in the result is the one found on
// entry even though the file may be made readable for a moment. A path that does not exist gives a
// default snapshot, which equals that of another missing path.
PathSnapshot Snapshot(const std::string& path) {
    struct stat st {};
    // lstat describes a symbolic link itself, so a link replaced by a regular file would show up
    // as a change of mode and inode.
    if (::lstat(path.c_str(), &st) != 0) return {};
    PathSnapshot s{S_ISDIR(st.st_mode), static_cast<unsigned>(st.st_mode), static_cast<unsigned long>(st.st_ino), {}};
    if (S_ISREG(st.st_mode)) {
        // A test may have set the mode to 000, and the owner could not open the file then. The
        // read bit is added just for the read, and the chmod below puts back the permission bits
        // saved in st.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
        std::ifstream in(path, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), {});
        ::chmod(path.c_str(), st.st_mode & 07777);
    }
    return s;
}

// Members are built in the order they are declared, and the later ones use the earlier: out needs
// view and botName, and lists needs dir and out. Moving lists up would hand it references to
// objects not yet constructed.
struct ListsTest : ::testing::Test {
    fake::TempDir dir;
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    // No clock is passed here, so AddAccess and the other adds write their file before they
    // return.
    Lists lists{dir.path(), out};

    // Joins level and name as "50:bob", so that one vector comparison checks order, levels and
    // spelling together.
    std::vector<std::string> userNames() const {
        std::vector<std::string> v;
        for (const auto& e : lists.users()) v.push_back(std::to_string(e.level) + ":" + e.name);
        return v;
    }
};

// Loads four files that are already in the form the savers write, then saves them, so any byte
// that changes is a fault in reading or writing and not a tidying of the input.
TEST_F(ListsTest, FourFilesRoundTripByteForByte) {
    // Windows-1252 bytes (é, ¦) and the record forms the savers write, an empty reason included.
    const std::string database = "100 Owner\r\n0 zero\r\n255 Caf\xE9 Man\r\n10 [ABC]Joe\r\n";
    // "Owner" and "owner" both have to survive, because this list compares names exactly. In the
    // database the second would have replaced the first.
    const std::string safe = "Owner\r\n*bot\r\n[abc]*\r\nowner\r\n";
    const std::string autodes = "Heir\r\nheir\r\n";
    const std::string shit = "*lamer* Go away now\r\n\xA6x Tagbanned.\r\nbare \r\n";
    dir.write("database.txt", database);
    dir.write("safelist.txt", safe);
    dir.write("autodes.txt", autodes);
    dir.write("shitlist.txt", shit);

    lists.LoadLists();
    // An empty log shows that neither a missing file nor a change of encoding was reported for
    // these bytes, the lone \xE9 included.
    EXPECT_EQ(view.logText(), "");
    ASSERT_EQ(lists.users().size(), 4u);
    EXPECT_EQ(lists.users()[2].name, "Caf\xE9 Man");
    EXPECT_EQ(lists.safe().size(), 4u);
    ASSERT_EQ(lists.shit().size(), 3u);
    EXPECT_EQ(lists.shit()[0].reason, "Go away now");
    EXPECT_EQ(lists.shit()[2].reason, "");
    // Loading leaves the files as they were.
    EXPECT_EQ(dir.read("database.txt"), database);

    lists.SafeLists();
    EXPECT_EQ(dir.read("database.txt"), database);
    EXPECT_EQ(dir.read("safelist.txt"), safe);
    EXPECT_EQ(dir.read("autodes.txt"), autodes);
    EXPECT_EQ(dir.read("shitlist.txt"), shit);
}

// The encoding is found per file and remembered for the save: names are Windows-1252 in memory
// whichever way the file was written, and SafeLists turns them back. The byte-order mark has to
// come back too.
TEST_F(ListsTest, AListSavedInUtf8ByHandIsReadAsSuchAndSavedSo) {
    dir.write("safelist.txt", "Caf\xc3\xa9\r\n\xe4\xb8\xad\r\n");                    // UTF-8
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows it; written as one, \xbf would swallow the 100.
    dir.write("database.txt", "\xef\xbb\xbf" "100 J\xc3\xb6rg\r\n");                 // with a byte-order mark
    dir.write("autodes.txt", "Caf\xe9\r\n");                                      // Windows-1252
    lists.LoadLists();
    ASSERT_EQ(lists.safe().size(), 2u);
    EXPECT_EQ(lists.safe()[0], "Caf\xe9");
    EXPECT_EQ(lists.safe()[1], "?") << "what Windows-1252 lacks";
    EXPECT_EQ(userNames(), std::vector<std::string>{"100:J\xf6rg"});
    EXPECT_NE(view.logText().find("safelist.txt was saved in UTF-8"), std::string::npos) << view.logText();
    EXPECT_NE(view.logText().find("database.txt was saved in UTF-8"), std::string::npos) << view.logText();
    EXPECT_EQ(view.logText().find("autodes.txt was saved"), std::string::npos) << view.logText();

    lists.SafeLists();
    // The character that became "?" on loading stays "?" in the file, so this load and save loses
    // it for good.
    EXPECT_EQ(dir.read("safelist.txt"), "Caf\xc3\xa9\r\n?\r\n");
    EXPECT_EQ(dir.read("database.txt"), "\xef\xbb\xbf" "100 J\xc3\xb6rg\r\n");
    EXPECT_EQ(dir.read("autodes.txt"), "Caf\xe9\r\n");
}

// Feeds the loader the kinds of line a person might type. A bad record is dropped by itself, and
// the records after it are still read.
TEST_F(ListsTest, LoadingTrimsCollapsesDuplicatesAndSkipsBadLines) {
    dir.write("database.txt",
              "  10 Bob  \r\n"
              "\r\n"
              "nospace\r\n"       // no name: skipped
              "abc Carl\r\n"      // level not a number: skipped
              "256 Dave\r\n"      // above 255: skipped
              "-1 Eve\r\n"        // below 0: skipped
              "7 \r\n"            // trimmed to "7": no name, skipped
              "50.4 Frank\r\n"    // a fraction is rounded
              "050 bOB\r\n"       // same name in other case: replaces, moves to the end
              "20 two  words \n"  // a lone LF also ends a line; the rest of the line is the name
              "30 last");         // no line end after the last record
    // The first run of spaces ends the tag. After trimming, the second line splits into "spaced"
    // and "tag   with reason", and the spaces inside the reason are kept.
    dir.write("shitlist.txt", "lonely\r\n  spaced   tag   with reason  \r\n");
    // Trimming gives a, A, a. The third line repeats the first exactly, so it moves to the end and
    // the result is A, a.
    dir.write("safelist.txt", "  a  \r\nA\r\na\r\n");
    dir.write("autodes.txt", "\r\n");
    lists.LoadLists();

    // Bob at level 10 is gone: "050 bOB" reads as level 50, replaces him, and lands after Frank,
    // whose 50.4 was rounded to 50. The double space inside "two  words" stays because it belongs
    // to the name.
    EXPECT_EQ(userNames(), (std::vector<std::string>{"50:Frank", "50:bOB", "20:two  words", "30:last"}));
    ASSERT_EQ(lists.shit().size(), 2u);
    EXPECT_EQ(lists.shit()[0].tag, "lonely");
    EXPECT_EQ(lists.shit()[0].reason, "");
    EXPECT_EQ(lists.shit()[1].tag, "spaced");
    EXPECT_EQ(lists.shit()[1].reason, "tag   with reason");
    EXPECT_EQ(lists.safe(), (std::vector<std::string>{"A", "a"}));
    EXPECT_TRUE(lists.autodes().empty());
}

// A missing file is a normal first start and gets one yellow note, unlike an unreadable one, which
// is reported in red. Loading must not create the file either.
TEST_F(ListsTest, MissingFilesStartEmptyWithOneNoteAndNoFileIsCreated) {
    dir.write("database.txt", "60 Bob\r\n");
    dir.write("autodes.txt", "Heir\r\n");
    lists.LoadLists();
    EXPECT_EQ(lists.GetAccess("bob"), 60);
    EXPECT_TRUE(lists.safe().empty());
    EXPECT_TRUE(lists.shit().empty());
    // Two files are missing, yet the log holds one entry that names both.
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_EQ(view.log[0].text, "List files not found, starting with empty lists: safelist.txt, shitlist.txt\r\n");
    EXPECT_EQ(view.log[0].colour, ui::colour::kYellow);
    EXPECT_FALSE(dir.exists("safelist.txt"));
    EXPECT_FALSE(dir.exists("shitlist.txt"));
}

// Each list's own name comparison: ignoring case for the database and the shitlist, exact for
// the safelist and the auto-designate list.
TEST_F(ListsTest, EachListComparesNamesItsOwnWay) {
    struct Case {
        const char* list;
        std::function<void(std::string_view)> add;
        std::function<int(std::string_view)> index;
        std::function<std::size_t()> size;
        bool ignoresCase;
    };
    // Puts the four lists behind the same three calls, so that one loop can check the rules they
    // share and the flag tells where they differ. The lambdas hold the fixture's lists by
    // reference and must not outlive the test.
    std::vector<Case> cases = {
        {"database", [&](std::string_view n) { lists.AddAccess(n, 40); },
         [&](std::string_view n) { return lists.GetAccessIndex(n); }, [&] { return lists.users().size(); }, true},
        {"shitlist", [&](std::string_view n) { lists.AddShitEntry(n, "why"); },
         [&](std::string_view n) { return lists.GetShitIndex(n); }, [&] { return lists.shit().size(); }, true},
        {"safelist", [&](std::string_view n) { lists.AddSafeEntry(n); },
         [&](std::string_view n) { return lists.GetSafeIndex(n); }, [&] { return lists.safe().size(); }, false},
        {"autodes", [&](std::string_view n) { lists.AddDesEntry(n); },
         [&](std::string_view n) { return lists.GetDesIndex(n); }, [&] { return lists.autodes().size(); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.list);
        c.add("Other");
        c.add("[ABC]J\xC9");  // É: Windows-1252 capitals fold too
        EXPECT_EQ(c.index("[ABC]J\xC9"), 1);
        // \xC9 and \xE9 are the capital and small form of one letter. Where case is ignored, the
        // entry is found at 1, after "Other"; where it counts, the result is -1.
        EXPECT_EQ(c.index("[abc]j\xE9"), c.ignoresCase ? 1 : -1);
        EXPECT_EQ(c.index(""), -1);
        EXPECT_EQ(c.index("nobody"), -1);
        c.add("[abc]j\xE9");  // re-add in other case
        // Ignoring case, the second spelling replaces the first and two entries remain. With exact
        // comparison it is a new name, which makes three.
        EXPECT_EQ(c.size(), c.ignoresCase ? 2u : 3u);
        c.add("Other");  // re-add moves to the end
        EXPECT_EQ(c.index("Other"), static_cast<int>(c.size()) - 1);
        c.add("");  // never an empty entry
        c.add("two\r\nlines");  // nor one that would split its record in the file
        EXPECT_EQ(c.size(), c.ignoresCase ? 2u : 3u);
    }
}

// A name that is not listed has level 10, and so has the empty name, so a caller cannot tell an
// unlisted user from one listed at 10 by the level alone.
TEST_F(ListsTest, GetAccessIsTenForUnlistedAndEmptyNames) {
    lists.AddAccess("Boss", 90);
    EXPECT_EQ(lists.GetAccess("boss"), 90);
    EXPECT_EQ(lists.GetAccess("BOSS"), 90);
    EXPECT_EQ(lists.GetAccess("other"), 10);
    EXPECT_EQ(lists.GetAccess(""), 10);
    // A listed level of 0 must come back as 0 and not be mistaken for "not found", which would
    // give 10.
    lists.AddAccess("Low", 0);
    EXPECT_EQ(lists.GetAccess("low"), 0);
}

// An add writes its own list's file and leaves the others alone. A deletion changes just the list
// in memory, so the file keeps the old entry until that list is next saved.
TEST_F(ListsTest, AddsSaveTheirOwnFileAndDeletionsWaitForTheNextSave) {
    lists.AddAccess("Bob", 10);
    lists.AddAccess("Amy", 20);
    // Replaces Bob despite the other case and goes to the end, hence Amy first in the file and the
    // new spelling "bob" after her.
    lists.AddAccess("bob", 50);
    EXPECT_EQ(dir.read("database.txt"), "20 Amy\r\n50 bob\r\n");
    EXPECT_FALSE(dir.exists("safelist.txt"));

    lists.AddShitEntry("tag with space", "the reason");
    EXPECT_EQ(dir.read("shitlist.txt"), "tag with space the reason\r\n");
    lists.AddSafeEntry("S");
    lists.AddDesEntry("D");
    EXPECT_EQ(dir.read("safelist.txt"), "S\r\n");
    EXPECT_EQ(dir.read("autodes.txt"), "D\r\n");

    lists.DeleteAccess(lists.GetAccessIndex("AMY"));
    // An index of -1 is what a failed lookup returns, so it can be passed straight on and must
    // delete nothing. The same holds for 99, which lies past the end.
    lists.DeleteAccess(-1);
    lists.DeleteAccess(99);
    lists.DeleteSafeEntry(0);
    lists.DeleteDesEntry(0);
    lists.DeleteShitEntry(0);
    EXPECT_EQ(dir.read("database.txt"), "20 Amy\r\n50 bob\r\n");
    EXPECT_EQ(dir.read("safelist.txt"), "S\r\n");

    lists.SafeLists();
    EXPECT_EQ(dir.read("database.txt"), "50 bob\r\n");
    // Empty lists are one empty line, and load back empty.
    EXPECT_EQ(dir.read("safelist.txt"), "\r\n");
    EXPECT_EQ(dir.read("autodes.txt"), "\r\n");
    EXPECT_EQ(dir.read("shitlist.txt"), "\r\n");
    EXPECT_EQ(view.logText(), "");
}

// The file parts tag and reason with a space and has no quoting, so a tag that itself holds a
// space cannot come back whole. "bad guy spams" is read as the tag "bad" and the reason "guy
// spams".
TEST_F(ListsTest, ShitTagWithSpaceReloadsAsItsFirstWord) {
    lists.AddShitEntry("bad guy", "spams");
    Lists again(dir.path(), out);
    again.LoadLists();
    ASSERT_EQ(again.shit().size(), 1u);
    EXPECT_EQ(again.shit()[0].tag, "bad");
    EXPECT_EQ(again.shit()[0].reason, "guy spams");
}

TEST_F(ListsTest, FailedSaveSaysSoInRedNamingTheFile) {
    Lists nowhere(dir.file("no-such-dir"), out);
    nowhere.AddAccess("Bob", 50);
    nowhere.SafeLists();
    // AddAccess fails once for its own file and SafeLists then fails for each of the four, which
    // makes five lines, the database named twice.
    ASSERT_EQ(view.log.size(), 5u);
    const char* files[] = {"database.txt", "database.txt", "safelist.txt", "shitlist.txt", "autodes.txt"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(view.log[i].colour, ui::colour::kRed);
        EXPECT_NE(view.log[i].text.find(files[i]), std::string::npos) << view.log[i].text;
        EXPECT_TRUE(view.log[i].text.ends_with("\r\n"));
    }
    // The list in memory is kept.
    EXPECT_EQ(nowhere.GetAccess("bob"), 50);
}

TEST(CheckChrTest, FirstCharacterMustBeADigit) {
    // '/' and ':' are the characters just before '0' and just after '9' in ASCII, so they catch a
    // range check that is off by one at either end. Text after the first character does not
    // matter, as "9x" shows.
    struct Case {
        const char* text;
        bool digit;
    } cases[] = {{"0", true}, {"9x", true}, {"50", true}, {"-1", false}, {"a1", false}, {"/", false},
                 {":", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(moderation::CheckChr(c.text), c.digit) << c.text;
}

}  // namespace

// A list file that exists and cannot be read is never replaced in that run: the load says in
// red which file and why, and every save of it is refused, saying so.
TEST_F(ListsTest, AFileThatCannotBeReadIsKeptAsItIs) {
    struct Case {
        const char* what;
        std::function<void()> make;  // puts an unreadable database.txt in place
        const char* reason;
    };
    const Case cases[] = {
        {"a directory in its place",
         [&] {
             std::filesystem::create_directory(dir.file("database.txt"));
             dir.write("database.txt/inside", "kept\r\n");
         },
         "Is a directory"},
        {"no read permission",
         [&] {
             dir.write("database.txt", "90 Owner\r\n");
             std::filesystem::permissions(dir.file("database.txt"), std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root can open a file whatever its mode, so the load would succeed and the case would
        // prove nothing.
        if (std::string(c.reason) == "Permission denied" && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what << ": root reads a file of mode 000\n";
            continue;
        }
        // Clears away what the previous case left, a directory with a file in it or a file without
        // permissions. In the first round there is nothing to remove, which is not an error.
        std::filesystem::remove_all(dir.file("database.txt"));
        view.log.clear();
        c.make();
        // Taken before the load, so that a change made by loading would be noticed as well as one
        // made by the refused saves.
        const auto before = Snapshot(dir.file("database.txt"));

        Lists kept{dir.path(), out};
        kept.LoadLists();
        ASSERT_FALSE(view.log.empty());
        EXPECT_EQ(view.log[0].colour, ui::colour::kRed);
        EXPECT_NE(view.log[0].text.find("database.txt"), std::string::npos) << view.log[0].text;
        EXPECT_NE(view.log[0].text.find(c.reason), std::string::npos) << view.log[0].text;
        // The file is there, so it must not be counted among the missing ones; a user told that
        // would think the list was merely new.
        EXPECT_EQ(view.logText().find("not found, starting with empty lists: database.txt"), std::string::npos);

        // The add already tries to save and is refused. SafeLists then tries the four lists again
        // and returns one failure, for the database alone.
        kept.AddAccess("Newcomer", 20);
        const auto failures = kept.SafeLists();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].file, "database.txt");
        EXPECT_NE(failures[0].reason.find(c.reason), std::string::npos) << failures[0].reason;
        EXPECT_EQ(view.log.back().colour, ui::colour::kRed);
        EXPECT_NE(view.log.back().text.find("Could not save database.txt"), std::string::npos);
        // For the readable-by-nobody file this covers mode, inode and bytes; for the directory it
        // covers kind, mode and inode, since its bytes are left empty.
        EXPECT_EQ(Snapshot(dir.file("database.txt")), before);
        EXPECT_TRUE(dir.exists("safelist.txt"));  // the other lists are saved as usual
    }
}

// Replacing a file by way of a temporary one could easily lose its mode or put a regular file
// where a link stood. The test holds the save to keeping both.
TEST_F(ListsTest, ASaveKeepsTheFileModeAndGoesThroughALink) {
    dir.write("safelist.txt", "old\r\n");
    std::filesystem::permissions(dir.file("safelist.txt"), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
    std::filesystem::create_directory(dir.file("shared"));
    dir.write("shared/database.txt", "1 old\r\n");
    // The target is relative, so it is resolved from the directory that holds the link and not
    // from the process's working directory.
    std::filesystem::create_symlink("shared/database.txt", dir.file("database.txt"));

    lists.AddSafeEntry("new");
    lists.AddAccess("new", 5);
    EXPECT_EQ(std::filesystem::status(dir.file("safelist.txt")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("database.txt")));
    EXPECT_EQ(dir.read("shared/database.txt"), "5 new\r\n");
}

// With the event loop's timers, the adds of one pass go to disk in one write at its end.
TEST_F(ListsTest, TheAddsOfOnePassAreSavedInOneWriteAtItsEnd) {
    // Declared before coalescing, which keeps a pointer to it, so the clock is destroyed after the
    // lists that use its timers.
    fake::VirtualClock clock;
    dir.write("safelist.txt", "first\r\n");
    Lists coalescing{dir.path(), out, &clock};
    coalescing.LoadLists();
    const auto before = Snapshot(dir.file("safelist.txt"));
    for (int i = 0; i < 1000; ++i) coalescing.AddSafeEntry("name" + std::to_string(i));
    coalescing.AddAccess("Boss", 90);
    // Besides the bytes, the snapshot compares the inode, which can give away a file that was
    // replaced by one with the same content.
    EXPECT_EQ(Snapshot(dir.file("safelist.txt")), before);  // nothing written during the pass
    EXPECT_FALSE(dir.exists("database.txt"));
    EXPECT_TRUE(coalescing.hasPendingSaves());

    // Runs the timers that are due now without moving time on, as the event loop does once a pass
    // is over.
    clock.advance(0);  // the pass ends
    EXPECT_FALSE(coalescing.hasPendingSaves());
    // One name loaded from the file plus the 1000 added.
    EXPECT_EQ(coalescing.safe().size(), 1001u);
    EXPECT_EQ(dir.read("safelist.txt"), coalescing.safeText());
    EXPECT_EQ(dir.read("database.txt"), "90 Boss\r\n");
    EXPECT_FALSE(dir.exists("autodes.txt"));  // an untouched list is not written

    // Saving everything (as every way to end does) takes the adds still waiting.
    coalescing.AddDesEntry("Heir");
    coalescing.SafeLists();
    EXPECT_EQ(dir.read("autodes.txt"), "Heir\r\n");
    // The save just made has covered the waiting add, so its timer must be gone too and not write
    // the file again later.
    EXPECT_EQ(clock.activeTimers(), 0);
}

// Checks the duplicate rules at a size where index bookkeeping matters. Of 50000 users, user0 and
// USER1 are repeated and move to 49998 and 49999, so User2 becomes index 0 and the count stays
// 50000.
TEST_F(ListsTest, LoadingKeepsTheAddRulesWithManyNames) {
    std::string database, safe;
    for (int i = 0; i < 50000; ++i) database += "5 User" + std::to_string(i) + "\r\n";
    database += "7 user0\r\n9 USER1\r\n";
    // Each name comes up twice, and the second run re-adds them in the same order, so n0 is at 0
    // again. N1 differs from n1 by case and becomes entry 25001, at index 25000.
    for (int i = 0; i < 50000; ++i) safe += "n" + std::to_string(i % 25000) + "\r\n";
    dir.write("database.txt", database);
    dir.write("safelist.txt", safe + "N1\r\n");
    lists.LoadLists();
    ASSERT_EQ(lists.users().size(), 50000u);
    EXPECT_EQ(lists.users()[49998].name, "user0");  // a later line of a name moves it to the end
    EXPECT_EQ(lists.users()[49999].level, 9);
    EXPECT_EQ(lists.GetAccess("user2"), 5);
    EXPECT_EQ(lists.GetAccessIndex("USER2"), 0);
    ASSERT_EQ(lists.safe().size(), 25001u);
    EXPECT_EQ(lists.GetSafeIndex("n0"), 0);
    EXPECT_EQ(lists.GetSafeIndex("N1"), 25000);
    // Deleting the first entry moves the others down by one, so a lookup must give the new
    // positions and no longer find n0.
    lists.DeleteSafeEntry(0);
    EXPECT_EQ(lists.GetSafeIndex("n1"), 0);
    EXPECT_EQ(lists.GetSafeIndex("n0"), -1);
}

// The Replace calls return the index where the entry ended up, which may be lower than the one
// passed in, or -1 when the index is out of range.
TEST_F(ListsTest, ReplacingAnEntryKeepsOneEntryPerName) {
    lists.SetUsers({{1, "Amy"}, {2, "Bob"}, {3, "Cid"}});
    // Cid at 2 takes the name AMY, which Amy at 0 already holds ignoring case. Amy is removed, the
    // rest move down, and the renamed entry ends at 1.
    EXPECT_EQ(lists.ReplaceAccess(2, {30, "AMY"}), 1);  // Amy gives way to the renamed Cid
    EXPECT_EQ(userNames(), (std::vector<std::string>{"2:Bob", "30:AMY"}));
    EXPECT_EQ(lists.GetAccessIndex("amy"), 1);
    EXPECT_EQ(lists.GetAccessIndex("cid"), -1);
    // The entry that has the name already is the one being replaced, so it must not be removed as
    // its own duplicate.
    EXPECT_EQ(lists.ReplaceAccess(0, {4, "bob"}), 0);
    EXPECT_EQ(lists.ReplaceAccess(5, {4, "x"}), -1);
    lists.SetSafe({"a", "A"});
    // Case counts in this list, so "a" and "A" stood side by side, and renaming the second leaves
    // the first alone.
    EXPECT_EQ(lists.ReplaceSafe(1, "b"), 1);
    EXPECT_EQ(lists.safe(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists.GetSafeIndex("A"), -1);
}
