#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform { class SecretBox; }

// Named values of Options.ini with private-profile semantics: section and key names match
// ignoring case, values come back trimmed and cut to the read's capacity, a write replaces
// the value in place and keeps every other line, and every write is atomic.
namespace settings {

inline constexpr const char* kSettingsWarning = "An error has occurred while trying to read INI file";

// Read capacities.
inline constexpr std::size_t kShortRead = 24;   // main window
inline constexpr std::size_t kModuleRead = 15;  // [Idles] count and index
inline constexpr std::size_t kDialogRead = 49;  // Options and whisper shortcut dialogs
inline constexpr std::size_t kLongRead = 254;
inline constexpr std::size_t kLevelRead = 3;

class SettingsStore {
public:
    // warn is called with kSettingsWarning for every empty read and failed write.
    SettingsStore(std::string iniPath, std::function<void(const std::string&)> warn);

    std::string ReadSetting(std::string_view section, std::string_view key, std::size_t capacity);
    std::string ReadLongSetting(std::string_view section, std::string_view key);
    std::string GetSetting(std::string_view section, std::string_view key);
    // Returns false (after the warning) when the file could not be written.
    bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);

    // The same without the warning: for callers that give an absent key a meaning of their own.
    std::string ReadQuiet(std::string_view section, std::string_view key, std::size_t capacity);

    // The account password: stored protected, read back plain. A plain stored value is still
    // accepted. A protected value that cannot be opened reads as empty and onUnreadable runs.
    void setSecretBox(platform::SecretBox* box, std::function<void()> onUnreadable);
    std::string ReadPassword(std::size_t capacity = kShortRead);
    bool WritePassword(std::string_view plain);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::function<void(const std::string&)> warn_;
    platform::SecretBox* secretBox_ = nullptr;
    std::function<void()> onUnreadablePassword_;
};

// Flag rule: "1" sets, "0" clears, anything else leaves the flag as it was.
void ApplyFlag(const std::string& value, bool& flag);

}  // namespace settings
