#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "platform/posix/SodiumSecretBox.h"
#include "support/TempDir.h"

namespace {

class PasswordTest : public ::testing::Test {
protected:
    fake::TempDir dir;
    std::string keyFile = dir.file("data/felkbot/secret.key");
    platform::SodiumSecretBox box{keyFile};
    std::vector<std::string> warnings;
    int unreadable = 0;
    settings::SettingsStore store{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};

    void SetUp() override {
        store.setSecretBox(&box, [this] { ++unreadable; });
    }
    void file(const std::string& bytes) { dir.write("Options.ini", bytes); }
    std::string file() const { return dir.read("Options.ini"); }
    std::string storedValue() const {
        std::string f = file();
        auto at = f.find("Password=");
        return at == std::string::npos ? "" : f.substr(at + 9, f.find("\r\n", at) - at - 9);
    }
};

TEST_F(PasswordTest, StoredSealedAndReadBackPlain) {
    file("[Options]\r\nBotname=b\r\nPassword=old\r\n");
    ASSERT_TRUE(store.WritePassword("hunter2"));
    EXPECT_EQ(file().find("hunter2"), std::string::npos);
    EXPECT_TRUE(storedValue().starts_with("sealed:"));
    EXPECT_EQ(store.ReadPassword(), "hunter2");

    // A fresh nonce every time: the same password never gives the same stored text.
    std::string first = storedValue();
    ASSERT_TRUE(store.WritePassword("hunter2"));
    EXPECT_NE(storedValue(), first);

    // Another instance with the same key file (a restart) opens it.
    platform::SodiumSecretBox again{keyFile};
    settings::SettingsStore restarted{dir.file("Options.ini"), [](const std::string&) {}};
    restarted.setSecretBox(&again, [] {});
    EXPECT_EQ(restarted.ReadPassword(), "hunter2");
    EXPECT_EQ(unreadable, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PasswordTest, CapacityAppliesToTheOpenedPassword) {
    const std::string thirty(30, 'p');
    ASSERT_TRUE(store.WritePassword(thirty));
    EXPECT_EQ(store.ReadPassword(), std::string(24, 'p'));
    EXPECT_EQ(store.ReadPassword(settings::kDialogRead), thirty);
}

TEST_F(PasswordTest, PlainValueIsAcceptedThenSealedAtTheNextStore) {
    file("[Options]\r\nPassword=  plainpw  \r\n");
    EXPECT_EQ(store.ReadPassword(), "plainpw");
    EXPECT_EQ(unreadable, 0);
    ASSERT_TRUE(store.WritePassword(store.ReadPassword()));
    EXPECT_EQ(file().find("plainpw"), std::string::npos);
    EXPECT_EQ(store.ReadPassword(), "plainpw");
}

TEST_F(PasswordTest, SealedValueThatCannotBeOpenedReadsEmpty) {
    ASSERT_TRUE(store.WritePassword("hunter2"));
    const std::string good = storedValue();
    std::string flipped = good;
    char& c = flipped[flipped.size() - 5];
    c = c == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        {"one character changed", flipped},
        {"cut short", good.substr(0, 20)},
        {"marker only", "sealed:"},
        {"not base64", "sealed:!!!!not base64!!!!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        file("[Options]\r\nPassword=" + k.value + "\r\n");
        unreadable = 0;
        EXPECT_EQ(store.ReadPassword(), "");
        EXPECT_EQ(unreadable, 1);
    }

    // Sealed under another key: as unreadable as a damaged one.
    fake::TempDir other;
    platform::SodiumSecretBox otherBox{other.file("k/secret.key")};
    file("[Options]\r\nPassword=" + *otherBox.seal("hunter2") + "\r\n");
    unreadable = 0;
    EXPECT_EQ(store.ReadPassword(), "");
    EXPECT_EQ(unreadable, 1);
}

TEST_F(PasswordTest, MissingPasswordWarnsLikeAnyEmptyRead) {
    file("[Options]\r\nBotname=b\r\n");
    EXPECT_EQ(store.ReadPassword(), "");
    EXPECT_EQ(warnings, std::vector<std::string>{settings::kSettingsWarning});
    EXPECT_EQ(unreadable, 0);
}

TEST_F(PasswordTest, KeyFileIsMadeOnFirstSealPrivateToTheUser) {
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    // Opening never makes a key: a new key could not open an old value anyway.
    EXPECT_FALSE(box.open("sealed:" + std::string(80, 'A')));
    EXPECT_FALSE(std::filesystem::exists(keyFile));

    ASSERT_TRUE(box.seal("x"));
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    ASSERT_EQ(::stat(dir.file("data/felkbot").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(PasswordTest, KeyFileOthersCouldReadIsMadePrivate) {
    std::filesystem::create_directories(dir.file("data/felkbot"));
    dir.write("data/felkbot/secret.key", std::string(32, 'k'));
    ::chmod(keyFile.c_str(), 0644);
    ASSERT_TRUE(store.WritePassword("hunter2"));
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.read("data/felkbot/secret.key"), std::string(32, 'k'));  // the key itself is kept
    EXPECT_EQ(store.ReadPassword(), "hunter2");
}

TEST_F(PasswordTest, DamagedKeyFileSealsNothing) {
    std::filesystem::create_directories(dir.file("data/felkbot"));
    dir.write("data/felkbot/secret.key", "short");
    file("[Options]\r\nPassword=old\r\n");
    EXPECT_FALSE(store.WritePassword("hunter2"));
    // Never stored in the clear as a fallback, and the key file is not replaced.
    EXPECT_EQ(file(), "[Options]\r\nPassword=old\r\n");
    EXPECT_EQ(dir.read("data/felkbot/secret.key"), "short");
    EXPECT_EQ(warnings, std::vector<std::string>{settings::kSettingsWarning});
}

TEST(SodiumSecretBoxTest, DefaultKeyFileFollowsXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(platform::SodiumSecretBox::DefaultKeyFile(), "/xdg/data/felkbot/secret.key");
    unsetenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(platform::SodiumSecretBox::DefaultKeyFile(), home + "/.local/share/felkbot/secret.key");
    if (savedXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
