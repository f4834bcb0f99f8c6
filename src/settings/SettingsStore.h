#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileText.h"
#include "platform/Files.h"
#include "settings/IniFile.h"

namespace platform {
class SecretBox;
class Timer;
class TimerFactory;
}  // namespace platform

// Named values of Options.ini with private-profile semantics: section and key names match
// ignoring case, values come back trimmed and cut to the read's capacity, a write replaces
// the value in place and keeps every other line, and every write is atomic. The parsed file is
// kept in memory and read again only when it changed on disk; a write of the value already
// stored writes nothing. A file that exists and cannot be read is never written in that run.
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
    ~SettingsStore();  // writes what is still waiting
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // With the event loop's timers, the writes of one pass reach the file in one write at its
    // end (a zero-time timer); without, each write reaches it before WriteSetting returns.
    void setWriteTimers(platform::TimerFactory& timers);
    // Where the reasons go, as red lines: a file that cannot be read, a write refused or failed.
    void setReport(std::function<void(const std::string&)> report);
    // Where the line goes that says, once, that the file was read as UTF-8 (a hand edit).
    void setNote(std::function<void(const std::string&)> note) { note_ = std::move(note); }
    // A first start: puts these bytes in place when there is no file at all. A file that exists
    // and cannot be read is left as it is (and reported).
    void CreateIfMissing(std::string_view defaultBytes);
    // Writes now what is waiting for the end of this pass; false when that write failed.
    bool Flush();
    bool hasPendingWrites() const { return !pending_.empty(); }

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
    // The same, but nullopt when a protected value cannot be opened: there is no password to use.
    std::optional<std::string> OpenPassword(std::size_t capacity = kShortRead);
    bool WritePassword(std::string_view plain);

    const std::string& path() const { return path_; }

private:
    struct Write {
        std::string section, key, value;
    };
    // The file as it is now: from memory, or read again when it changed on disk since.
    const IniFile& current();
    std::optional<std::string> raw(std::string_view section, std::string_view key);
    bool refuse(const std::string& why);

    std::string path_;
    std::function<void(const std::string&)> warn_;
    std::function<void(const std::string&)> report_;
    std::function<void(const std::string&)> note_;
    // How the file on disk is encoded; a save keeps it so.
    text::FileEncoding encoding_ = text::FileEncoding::Cp1252;
    bool toldEncoding_ = false;
    std::optional<IniFile> ini_;                // the file as read, with the waiting writes applied
    std::string diskBytes_;                     // the file's bytes as last read or written
    std::optional<platform::FileStamp> stamp_;  // of the file when it was read or written
    std::string unreadable_;                    // why the file could not be read; then it is kept
    std::vector<Write> pending_;
    std::unique_ptr<platform::Timer> timer_;
    platform::SecretBox* secretBox_ = nullptr;
    std::function<void()> onUnreadablePassword_;
};

// Flag rule: "1" sets, "0" clears, anything else leaves the flag as it was.
void ApplyFlag(const std::string& value, bool& flag);

}  // namespace settings
