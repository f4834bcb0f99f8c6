#include "settings/SettingsStore.h"

#include "settings/IniFile.h"
#include "text/Text.h"
#include "platform/Files.h"
#include "platform/Clock.h"
#include "platform/SecretBox.h"


namespace settings {

namespace {

// The value as a read of that capacity gives it: cut, then surrounding blanks removed.
std::string Cut(std::string value, std::size_t capacity) {
    if (value.size() > capacity) value.resize(capacity);
    return text::TrimCopy(value);
}

}  // namespace

SettingsStore::SettingsStore(std::string iniPath, std::function<void(const std::string&)> warn)
    : path_(std::move(iniPath)), warn_(std::move(warn)) {}

SettingsStore::~SettingsStore() {
    // Nothing is left to tell of a failure at this point.
    warn_ = nullptr;
    report_ = nullptr;
    Flush();
}

void SettingsStore::setWriteTimers(platform::TimerFactory& timers) {
    timer_ = platform::CreateSingleShotTimer(timers, 0, [this] { Flush(); });
}

void SettingsStore::setReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

const IniFile& SettingsStore::current() {
    auto stamp = platform::StampOf(path_);
    if (ini_ && stamp == stamp_ && (!stamp || stamp->settled)) return *ini_;
    platform::FileRead r = platform::ReadFile(path_);
    stamp_ = stamp;
    if (ini_ && r.read() && r.bytes == diskBytes_) return *ini_;  // touched, not changed
    if (r.unreadable()) {
        if (unreadable_.empty() && report_)
            report_("Could not read " + path_ + ": " + r.reason +
                    ". It is left as it is and no setting is saved while the bot runs.\r\n");
        unreadable_ = r.reason;
    }
    // Changed on disk (or read for the first time): the writes still waiting go on top of it,
    // as each would have been written into the file as it is.
    diskBytes_ = std::move(r.bytes);
    text::FileText decoded = text::DecodeFileText(diskBytes_);
    encoding_ = decoded.encoding;
    if (encoding_ != text::FileEncoding::Cp1252 && !toldEncoding_ && note_) {
        toldEncoding_ = true;
        note_(text::ReadAsUtf8Note(path_, encoding_) + "\r\n");
    }
    ini_.emplace(decoded.text);
    for (const Write& w : pending_) ini_->set(w.section, w.key, w.value);
    return *ini_;
}

std::optional<std::string> SettingsStore::raw(std::string_view section, std::string_view key) {
    return current().get(section, key);
}

void SettingsStore::CreateIfMissing(std::string_view defaultBytes) {
    platform::RemoveStaleTemporaries({path_});
    platform::FileRead r = platform::ReadFile(path_);
    if (r.unreadable()) {
        current();  // says why, once, and keeps the file from being written
        return;
    }
    if (!r.missing()) return;
    std::string error;
    // Owner-only: it may come to hold a sealed password.
    if (!platform::CreatePrivateFile(path_, std::string(defaultBytes), &error) && report_)
        report_("Could not create " + path_ + ": " + error + "\r\n");
}

std::string SettingsStore::ReadQuiet(std::string_view section, std::string_view key, std::size_t capacity) {
    auto v = raw(section, key);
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

bool SettingsStore::refuse(const std::string& why) {
    if (warn_) warn_(kSettingsWarning);
    if (report_ && !why.empty()) report_(why);
    return false;
}

bool SettingsStore::WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    if (!IniFile::ValidSection(section) || !IniFile::ValidKey(key) || !IniFile::ValidValue(value)) return refuse({});
    const IniFile& now = current();
    // A file that exists but cannot be read is not replaced, or its other values would be lost.
    if (!unreadable_.empty())
        return refuse("Not saved to " + path_ + ": it could not be read (" + unreadable_ + "), so it is kept as it is.\r\n");
    if (now.holds(section, key, value)) return true;  // already so: nothing to write
    ini_->set(section, key, value);
    pending_.push_back({std::string(section), std::string(key), std::string(value)});
    if (!timer_) return Flush();
    if (!timer_->isActive()) timer_->start();
    return true;
}

bool SettingsStore::Flush() {
    if (timer_) timer_->stop();
    if (pending_.empty()) return true;
    current();  // a change made on disk meanwhile is kept under the waiting writes
    std::string bytes = text::EncodeFileText(ini_->bytes(), encoding_);
    pending_.clear();
    std::string error;
    if (!unreadable_.empty() || !platform::WriteFileAtomic(path_, bytes, &error)) {
        // What could not be written is not kept either: the next read takes the file as it is.
        ini_.reset();
        return refuse(unreadable_.empty() ? "Could not save " + path_ + ": " + error + "\r\n" : std::string());
    }
    diskBytes_ = std::move(bytes);
    stamp_ = platform::StampOf(path_);
    return true;
}

void SettingsStore::setSecretBox(platform::SecretBox* box, std::function<void()> onUnreadable) {
    secretBox_ = box;
    onUnreadablePassword_ = std::move(onUnreadable);
}

std::string SettingsStore::ReadPassword(std::size_t capacity) { return OpenPassword(capacity).value_or(""); }

std::optional<std::string> SettingsStore::OpenPassword(std::size_t capacity) {
    if (!secretBox_) return ReadSetting("Options", "Password", capacity);
    auto stored = raw("Options", "Password").value_or("");
    if (!stored.empty() && secretBox_->isSealed(stored)) {
        auto plain = secretBox_->open(stored);
        if (!plain) {
            if (onUnreadablePassword_) onUnreadablePassword_();
            return std::nullopt;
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
