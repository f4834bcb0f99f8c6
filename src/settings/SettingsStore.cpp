#include "settings/SettingsStore.h"

#include "settings/IniFile.h"
#include "text/Text.h"
#include "platform/Files.h"
#include "platform/SecretBox.h"

#include <filesystem>

namespace settings {

namespace {

// The value as a read of that capacity gives it: cut, then surrounding blanks removed.
std::string Cut(std::string value, std::size_t capacity) {
    if (value.size() > capacity) value.resize(capacity);
    return text::TrimCopy(value);
}

std::optional<std::string> ReadRaw(const std::string& path, std::string_view section, std::string_view key) {
    auto r = platform::ReadFile(path);
    if (!r.read()) return std::nullopt;
    return IniFile(r.bytes).get(section, key);
}

}  // namespace

SettingsStore::SettingsStore(std::string iniPath, std::function<void(const std::string&)> warn)
    : path_(std::move(iniPath)), warn_(std::move(warn)) {}

std::string SettingsStore::ReadQuiet(std::string_view section, std::string_view key, std::size_t capacity) {
    auto v = ReadRaw(path_, section, key);
    return v ? Cut(std::move(*v), capacity) : std::string();
}

std::string SettingsStore::ReadSetting(std::string_view section, std::string_view key, std::size_t capacity) {
    std::string v = ReadQuiet(section, key, capacity);
    if (v.empty() && warn_) warn_(kSettingsWarning);
    return v;
}

std::string SettingsStore::ReadLongSetting(std::string_view section, std::string_view key) {
    return ReadSetting(section, key, kLongRead);
}

std::string SettingsStore::GetSetting(std::string_view section, std::string_view key) {
    return ReadSetting(section, key, kLevelRead);
}

bool SettingsStore::WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    // A missing file is started afresh; one that exists but cannot be read is not replaced,
    // or its other values would be lost.
    std::string old;
    if (auto r = platform::ReadFile(path_); r.read()) {
        old = std::move(r.bytes);
    } else if (r.unreadable()) {
        if (warn_) warn_(kSettingsWarning);
        return false;
    }
    IniFile ini(old);
    if (!ini.set(section, key, value) || !platform::WriteFileAtomic(path_, ini.bytes())) {
        if (warn_) warn_(kSettingsWarning);
        return false;
    }
    return true;
}

void SettingsStore::setSecretBox(platform::SecretBox* box, std::function<void()> onUnreadable) {
    secretBox_ = box;
    onUnreadablePassword_ = std::move(onUnreadable);
}

std::string SettingsStore::ReadPassword(std::size_t capacity) {
    if (!secretBox_) return ReadSetting("Options", "Password", capacity);
    auto raw = ReadRaw(path_, "Options", "Password");
    std::string stored = raw ? std::move(*raw) : std::string();
    if (!stored.empty() && secretBox_->isSealed(stored)) {
        auto plain = secretBox_->open(stored);
        if (!plain) {
            if (onUnreadablePassword_) onUnreadablePassword_();
            return {};
        }
        stored = std::move(*plain);
    }
    std::string v = Cut(std::move(stored), capacity);
    if (v.empty() && warn_) warn_(kSettingsWarning);
    return v;
}

bool SettingsStore::WritePassword(std::string_view plain) {
    if (!secretBox_) return WriteSetting("Options", "Password", plain);
    auto sealed = secretBox_->seal(std::string(plain));
    if (!sealed) {
        // Never fall back to the clear text.
        if (warn_) warn_(kSettingsWarning);
        return false;
    }
    return WriteSetting("Options", "Password", *sealed);
}

void ApplyFlag(const std::string& value, bool& flag) {
    if (value.empty()) return;
    if (value[0] == '1') flag = true;
    else if (value[0] == '0') flag = false;
}

}  // namespace settings
