#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    fake::TempDir dir;
    std::vector<std::string> warnings;
    settings::SettingsStore store{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};

    void file(const std::string& bytes) { dir.write("Options.ini", bytes); }
    std::string file() const { return dir.read("Options.ini"); }
};

TEST_F(SettingsStoreTest, AFileSavedInUtf8IsReadAsSuchSaidOnceAndWrittenBackInUtf8) {
    std::vector<std::string> notes;
    store.setNote([&](const std::string& n) { notes.push_back(n); });
    file("\xef\xbb\xbf[Options]\r\nHomechannel=Caf\xc3\xa9" "6\r\nBotname=\xe4\xb8\xad\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Homechannel", settings::kShortRead), "Caf\xe9" "6");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "?");
    ASSERT_TRUE(store.WriteSetting("Options", "Trigger", "\xa7"));
    EXPECT_EQ(file(), "\xef\xbb\xbf[Options]\r\nHomechannel=Caf\xc3\xa9" "6\r\nBotname=?\r\nTrigger=\xc2\xa7\r\n");
    // A change on disk is read again, in the encoding it has now.
    file("[Options]\r\nHomechannel=Caf\xe9" "7\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Homechannel", settings::kShortRead), "Caf\xe9" "7");
    ASSERT_TRUE(store.WriteSetting("Options", "Trigger", "\xa7"));
    EXPECT_EQ(file(), "[Options]\r\nHomechannel=Caf\xe9" "7\r\nTrigger=\xa7\r\n");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind(dir.file("Options.ini") + " was saved in UTF-8", 0), 0u) << notes[0];
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, ReadsAreCutToTheirCapacity) {
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    const std::string long300(300, 'x');
    file("[Options]\r\nBotname=" + thirty + "\r\nAnti-Idle=" + long300 + "\r\n[Commands]\r\nSay=1000\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), thirty.substr(0, 24));
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kDialogRead), thirty);
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kModuleRead), thirty.substr(0, 15));
    EXPECT_EQ(store.ReadLongSetting("Options", "Anti-Idle"), std::string(254, 'x'));
    EXPECT_EQ(store.GetSetting("Commands", "Say"), "100");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, ValuesComeBackWithoutSurroundingBlanks) {
    file("[Options]\r\n  Botname   =   spaced name  \r\nTabbed=\tx\t\r\nCut=ab   cd\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "spaced name");
    EXPECT_EQ(store.ReadSetting("Options", "Tabbed", settings::kShortRead), "x");
    // The blanks a cut leaves at the end go too.
    EXPECT_EQ(store.ReadSetting("Options", "Cut", 4), "ab");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, SectionAndKeyNamesIgnoreCase) {
    file("[Options]\r\nBotname=a\r\n[InterBot]\r\nEnabled=0\r\n");
    ASSERT_TRUE(store.WriteSetting("Interbot", "ENABLED", "1"));
    EXPECT_EQ(store.ReadSetting("InterBot", "Enabled", settings::kShortRead), "1");
    EXPECT_EQ(store.ReadSetting("options", "BOTNAME", settings::kShortRead), "a");
    // Changed in place: still one section, one key.
    EXPECT_EQ(file(), "[Options]\r\nBotname=a\r\n[InterBot]\r\nEnabled=1\r\n");
}

TEST_F(SettingsStoreTest, AbsentOrEmptyValuesWarnAndReadEmpty) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file at all
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"no section", "[InterBot]\r\nServer=x\r\n"},
        {"no key", "[Options]\r\nBotname=x\r\n"},
        {"empty value", "[Options]\r\nServer=\r\n"},
        {"only blanks", "[Options]\r\nServer=    \r\n"},
        {"key in another section", "[Options]\r\n[Other]\r\nServer=x\r\n"},
        {"key before any section", "Server=x\r\n[Options]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::TempDir d;
        if (c.bytes) d.write("Options.ini", c.bytes);
        std::vector<std::string> seen;
        settings::SettingsStore s(d.file("Options.ini"), [&](const std::string& w) { seen.push_back(w); });
        EXPECT_EQ(s.ReadSetting("Options", "Server", settings::kShortRead), "");
        EXPECT_EQ(seen, std::vector<std::string>{"An error has occurred while trying to read INI file"});
        EXPECT_EQ(s.ReadQuiet("Options", "Server", settings::kShortRead), "");
        EXPECT_EQ(seen.size(), 1u) << "ReadQuiet must not warn";
    }
}

TEST_F(SettingsStoreTest, ZeroIsAValueNotAnEmptyRead) {
    file("[Idles]\r\nNumbers=0\r\n");
    EXPECT_EQ(store.ReadSetting("Idles", "Numbers", settings::kModuleRead), "0");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, FileWithBareLineFeedsReads) {
    file("[Options]\nBotname=lf\n[InterBot]\nLeave=90");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "lf");
    EXPECT_EQ(store.ReadSetting("InterBot", "Leave", settings::kShortRead), "90");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, WriteInPlaceKeepsEveryOtherByte) {
    const std::string before =
        "; settings of the bot\r\n"
        "stray line before any section\r\n"
        "\r\n"
        "[Options]\r\n"
        "Botname = old name\r\n"
        "Unknown=kept\r\n"
        "\r\n"
        "   \r\n"
        "Server=1.2.3.4\n"          // a bare line feed stays as it is
        "Odd\xE9line without equals\r\n"
        "[InterBot]\r\n"
        "Botname=other section\r\n";
    file(before);
    ASSERT_TRUE(store.WriteSetting("Options", "botname", "new"));
    std::string expected = before;
    expected.replace(expected.find("old name"), 8, "new");
    EXPECT_EQ(file(), expected);

    ASSERT_TRUE(store.WriteSetting("Options", "Server", ""));
    expected.replace(expected.find("1.2.3.4"), 7, "");
    EXPECT_EQ(file(), expected);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, NewKeysAndSectionsGoWhereTheyBelong) {
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"after the last key of its section, before the blank line",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "[A]\r\nx=1\r\nz=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"in the last section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n", "b", "z",
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\nz=v\r\n\r\n"},
        {"right after a header with no keys", "[A]\r\n; note\r\n[B]\r\n", "A", "z",
         "[A]\r\nz=v\r\n; note\r\n[B]\r\n"},
        {"a new section at the end", "[A]\r\nx=1\r\n", "New", "z", "[A]\r\nx=1\r\n\r\n[New]\r\nz=v\r\n"},
        {"a new section after a last line without its end", "[A]\r\nx=1", "New", "z",
         "[A]\r\nx=1\r\n\r\n[New]\r\nz=v\r\n"},
        {"a key after a last line without its end", "[A]\r\nx=1", "A", "z", "[A]\r\nx=1\r\nz=v\r\n"},
        {"an empty file", "", "A", "z", "[A]\r\nz=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file(c.before);
        ASSERT_TRUE(store.WriteSetting(c.section, c.key, "v"));
        EXPECT_EQ(file(), c.after);
    }
}

TEST_F(SettingsStoreTest, WriteMakesAMissingFile) {
    ASSERT_TRUE(store.WriteSetting("Users", "User1", "Friend"));
    EXPECT_EQ(file(), "[Users]\r\nUser1=Friend\r\n");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, ValuesThatWouldBreakTheFileAreRefused) {
    // A remote command may pass outside text; it must never add a line of its own.
    const std::string before = "[Options]\r\nTrigger=!\r\nPassword=secret\r\n";
    file(before);
    const std::string bad[] = {"x\r\nPassword=stolen", "x\nServer=evil", std::string("x\0y", 3), "x\r"};
    for (const std::string& v : bad) {
        EXPECT_FALSE(store.WriteSetting("Options", "Trigger", v));
        EXPECT_EQ(file(), before);
    }
    EXPECT_FALSE(store.WriteSetting("Options", "Key=x", "1"));
    EXPECT_FALSE(store.WriteSetting("Options", "", "1"));
    EXPECT_FALSE(store.WriteSetting("Op]tions", "Key", "1"));
    EXPECT_EQ(file(), before);
    EXPECT_EQ(warnings.size(), 7u);
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileAndWarns) {
    // The new file cannot be written in full (file size limit), which also holds for root.
    const std::string before = "[Options]\r\nBotname=keep\r\n" + std::string(200, ';') + "\r\n";
    file(before);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = store.WriteSetting("Options", "Botname", "changed");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(ok);
    EXPECT_EQ(file(), before);
    EXPECT_EQ(warnings, std::vector<std::string>{settings::kSettingsWarning});
    // No temporary file is left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNotReplaced) {
    // Options.ini is a directory here: a write must not put a one-key file in its place.
    std::filesystem::create_directory(dir.file("Options.ini"));
    EXPECT_FALSE(store.WriteSetting("Options", "Botname", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Options.ini")));
    EXPECT_EQ(warnings.size(), 1u);
}

// The parsed file stays in memory, but a change made on disk is seen by the next read, also one
// of the same size made at once (within one tick of the file clock), and writes still waiting
// go on top of it.
TEST_F(SettingsStoreTest, AChangeOnDiskIsSeenAndWaitingWritesGoOnTopOfIt) {
    fake::VirtualClock clock;
    store.setWriteTimers(clock);
    file("[Options]\r\nBotname=aaaa\r\nServer=one\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "aaaa");
    file("[Options]\r\nBotname=bbbb\r\nServer=one\r\n");  // same size, same inode
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "bbbb");

    ASSERT_TRUE(store.WriteSetting("Options", "Server", "two"));
    EXPECT_EQ(store.ReadSetting("Options", "Server", settings::kShortRead), "two");
    file("[Options]\r\nBotname=cccc\r\nServer=one\r\nTrigger=!\r\n");  // edited meanwhile
    EXPECT_EQ(store.ReadSetting("Options", "Server", settings::kShortRead), "two");
    clock.advance(0);
    EXPECT_EQ(file(), "[Options]\r\nBotname=cccc\r\nServer=two\r\nTrigger=!\r\n");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, TheWritesOfOnePassAreOneWriteAndAnUnchangedValueNone) {
    fake::VirtualClock clock;
    store.setWriteTimers(clock);
    const std::string before = "[Options]\r\nFont=Arial\r\nFontSize=9 \r\n";
    file(before);
    const auto stamp = platform::StampOf(dir.file("Options.ini"));
    EXPECT_TRUE(store.WriteSetting("Options", "Font", "Arial"));  // as stored: nothing to write
    for (int i = 1; i <= 500; ++i) ASSERT_TRUE(store.WriteSetting("Idles", "IdleNumber" + std::to_string(i), "m"));
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_EQ(platform::StampOf(dir.file("Options.ini")), stamp);  // nothing written during the pass
    EXPECT_EQ(store.ReadSetting("Idles", "IdleNumber500", settings::kShortRead), "m");
    clock.advance(0);
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_NE(platform::StampOf(dir.file("Options.ini")), stamp);
    EXPECT_EQ(file().substr(0, before.size()), before);
    EXPECT_NE(file().find("IdleNumber500=m\r\n"), std::string::npos);
    // "9 " reads as "9", but writing "9" changes the file's bytes: that is a write.
    ASSERT_TRUE(store.WriteSetting("Options", "FontSize", "9"));
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_TRUE(store.Flush());
    EXPECT_NE(file().find("FontSize=9\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsReportedOnceAndKeptThroughEveryWrite) {
    std::vector<std::string> reports;
    store.setReport([&](const std::string& r) { reports.push_back(r); });
    std::filesystem::create_directory(dir.file("Options.ini"));
    store.CreateIfMissing("[Options]\r\n");
    EXPECT_EQ(store.ReadSetting("Options", "Botname", settings::kShortRead), "");
    EXPECT_FALSE(store.WriteSetting("Options", "Botname", "x"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Could not read " + dir.file("Options.ini") + ": Is a directory"), std::string::npos);
    EXPECT_NE(reports[1].find("Not saved to " + dir.file("Options.ini")), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Options.ini")));
}

TEST(ApplyFlagTest, OneSetsZeroClearsAnythingElseKeeps) {
    struct Case {
        const char* value;
        bool from;
        bool to;
    };
    const Case cases[] = {
        {"1", false, true}, {"0", true, false}, {"10", false, true}, {"01", true, false},
        {"", true, true},   {"", false, false}, {"yes", false, false}, {"2", true, true},
    };
    for (const Case& c : cases) {
        bool flag = c.from;
        settings::ApplyFlag(c.value, flag);
        EXPECT_EQ(flag, c.to) << '"' << c.value << "\" from " << c.from;
    }
}

// HideIB hides interbot whispers only when it begins with "1": empty, absent or anything else
// shows them. The trigger is the first character of its value alone.
TEST(ApplySettingTest, HideIBAndTheTrigger) {
    struct HideCase {
        const char* value;
        bool shown;
    };
    for (const HideCase& c : {HideCase{"", true}, HideCase{"0", true}, HideCase{"1", false}, HideCase{"10", false},
                              HideCase{"01", true}, HideCase{"yes", true}}) {
        settings::Options o;
        o.showInterbot = !c.shown;
        settings::ApplyHideIB(c.value, o);
        EXPECT_EQ(o.showInterbot, c.shown) << '"' << c.value << '"';
    }
    struct TriggerCase {
        const char* value;
        const char* trigger;
    };
    for (const TriggerCase& c : {TriggerCase{"!", "!"}, TriggerCase{"?!", "?"}, TriggerCase{"..say", "."},
                                 TriggerCase{"", ""}}) {
        settings::Options o;
        settings::ApplyTrigger(c.value, o);
        EXPECT_EQ(o.trigger, c.trigger) << '"' << c.value << '"';
    }
}

}  // namespace
