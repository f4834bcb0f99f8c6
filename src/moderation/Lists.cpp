#include "moderation/Lists.h"

#include <algorithm>

#include "text/Text.h"
#include "platform/Files.h"

namespace moderation {

namespace {

constexpr const char* kDatabaseFile = "database.txt";
constexpr const char* kSafeFile = "safelist.txt";
constexpr const char* kDesFile = "autodes.txt";
constexpr const char* kShitFile = "shitlist.txt";

// A name or tag the lists can hold: not empty, and no line break inside, which would split
// the record in two when the file is read back.
bool Storable(std::string_view s) {
    return !s.empty() && s.find_first_of("\r\n") == std::string_view::npos;
}

bool ExactEquals(std::string_view a, std::string_view b) { return a == b; }

// Every trimmed, non-empty line of a file, in order. Lines end with CR LF; a lone CR or LF
// also ends a line, so a file edited by hand still reads.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        line = text::Trim(line);
        if (!line.empty()) f(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
}

template <typename T, typename Key, typename Eq>
int IndexOf(const std::vector<T>& v, std::string_view name, Key key, Eq eq) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (eq(key(v[i]), name)) return static_cast<int>(i);
    return -1;
}

template <typename T>
void EraseAt(std::vector<T>& v, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= v.size()) return;
    v.erase(v.begin() + index);
}

// The file's bytes: one record per line, CR LF after each; an empty list is one empty line.
template <typename T, typename F>
std::string Join(const std::vector<T>& v, F record) {
    std::string out;
    for (const T& e : v) {
        out += record(e);
        out += text::kCrLf;
    }
    if (out.empty()) out = text::kCrLf;
    return out;
}

const std::string& SafeName(const std::string& s) { return s; }

// The safelist and the auto-designate list: names compared exactly, a re-add moves to the end.
int ExactIndex(const std::vector<std::string>& list, std::string_view name) {
    if (name.empty()) return -1;
    return IndexOf(list, name, SafeName, ExactEquals);
}

bool AddExact(std::vector<std::string>& list, std::string_view name) {
    if (!Storable(name)) return false;
    EraseAt(list, ExactIndex(list, name));
    list.emplace_back(name);
    return true;
}

}  // namespace

Lists::Lists(std::string programDir, ui::Output& out) : dir_(std::move(programDir)), out_(out) {}

// ---- loading ----------------------------------------------------------------------------

void Lists::LoadLists() {
    std::string missing;
    auto read = [&](const char* name) -> std::string {
        auto bytes = platform::ReadFile(platform::JoinPath(dir_, name));
        if (!bytes) {
            if (!missing.empty()) missing += ", ";
            missing += name;
            return {};
        }
        return std::move(*bytes);
    };
    LoadFromText(ListFile::Database, read(kDatabaseFile));
    LoadFromText(ListFile::Safe, read(kSafeFile));
    LoadFromText(ListFile::Des, read(kDesFile));
    LoadFromText(ListFile::Shit, read(kShitFile));
    if (!missing.empty()) out_.ShowYellow("List files not found, starting with empty lists: " + missing + "\r\n");
}

void Lists::LoadFromText(ListFile file, std::string_view bytes) {
    switch (file) {
        case ListFile::Database: ForEachLine(bytes, [&](std::string_view line) { ParseText(line); }); break;
        case ListFile::Safe: ForEachLine(bytes, [&](std::string_view line) { addSafe(line); }); break;
        case ListFile::Des: ForEachLine(bytes, [&](std::string_view line) { addDes(line); }); break;
        case ListFile::Shit: ForEachLine(bytes, [&](std::string_view line) { ParseShit(line); }); break;
    }
}

void Lists::ParseText(std::string_view line) {
    line = text::Trim(line);
    auto space = line.find(' ');
    if (space == std::string_view::npos) return;  // no name
    auto level = text::ParseRounded(line.substr(0, space));
    if (!level || *level < 0 || *level > 255) return;
    addAccess(text::Trim(line.substr(space + 1)), static_cast<int>(*level));
}

void Lists::ParseShit(std::string_view line) {
    line = text::Trim(line);
    auto space = line.find(' ');
    if (space == std::string_view::npos) {
        addShit(line, {});
        return;
    }
    addShit(text::Trim(line.substr(0, space)), text::Trim(line.substr(space + 1)));
}

void Lists::ClearNameLists() {
    safe_.clear();
    autodes_.clear();
    shit_.clear();
}

// ---- user database ----------------------------------------------------------------------

int Lists::GetAccess(std::string_view name) const {
    int i = GetAccessIndex(name);
    return i < 0 ? 10 : users_[static_cast<std::size_t>(i)].level;
}

int Lists::GetAccessIndex(std::string_view name) const {
    if (name.empty()) return -1;
    return IndexOf(users_, name, [](const AccessEntry& e) -> const std::string& { return e.name; }, text::IEquals);
}

bool Lists::addAccess(std::string_view name, int level) {
    if (!Storable(name)) return false;
    std::erase_if(users_, [&](const AccessEntry& e) { return text::IEquals(e.name, name); });
    users_.push_back({std::clamp(level, 0, 255), std::string(name)});
    return true;
}

void Lists::AddAccess(std::string_view name, int level) {
    if (addAccess(name, level)) SafeAccess();
}

void Lists::DeleteAccess(int index) { EraseAt(users_, index); }

// ---- safelist and auto-designate list ---------------------------------------------------

int Lists::GetSafeIndex(std::string_view name) const { return ExactIndex(safe_, name); }

bool Lists::addSafe(std::string_view name) { return AddExact(safe_, name); }

void Lists::AddSafeEntry(std::string_view name) {
    if (addSafe(name)) SaveSafe();
}

void Lists::DeleteSafeEntry(int index) { EraseAt(safe_, index); }

int Lists::GetDesIndex(std::string_view name) const { return ExactIndex(autodes_, name); }

bool Lists::addDes(std::string_view name) { return AddExact(autodes_, name); }

void Lists::AddDesEntry(std::string_view name) {
    if (addDes(name)) SaveDes();
}

void Lists::DeleteDesEntry(int index) { EraseAt(autodes_, index); }

// ---- shitlist ---------------------------------------------------------------------------

int Lists::GetShitIndex(std::string_view tag) const {
    if (tag.empty()) return -1;
    return IndexOf(shit_, tag, [](const ShitEntry& e) -> const std::string& { return e.tag; }, text::IEquals);
}

bool Lists::addShit(std::string_view tag, std::string_view reason) {
    if (!Storable(tag)) return false;
    std::string why(reason);
    // A line break in the reason would split the record; keep the reason on its one line.
    std::replace(why.begin(), why.end(), '\r', ' ');
    std::replace(why.begin(), why.end(), '\n', ' ');
    EraseAt(shit_, GetShitIndex(tag));
    shit_.push_back({std::string(tag), std::move(why)});
    return true;
}

void Lists::AddShitEntry(std::string_view tag, std::string_view reason) {
    if (addShit(tag, reason)) SaveShit();
}

void Lists::DeleteShitEntry(int index) { EraseAt(shit_, index); }

// ---- savers -----------------------------------------------------------------------------

std::string Lists::DatabaseText() const {
    return Join(users_, [](const AccessEntry& e) { return text::ToDecimal(e.level) + " " + e.name; });
}
std::string Lists::SafeText() const { return Join(safe_, SafeName); }
std::string Lists::DesText() const { return Join(autodes_, SafeName); }
std::string Lists::ShitText() const {
    return Join(shit_, [](const ShitEntry& e) { return e.tag + " " + e.reason; });
}

std::optional<SaveFailure> Lists::save(const char* name, const std::string& bytes) {
    std::string error;
    if (platform::WriteFileAtomic(platform::JoinPath(dir_, name), bytes, &error)) return std::nullopt;
    out_.ShowRed(std::string("Could not save ") + name + ": " + error + "\r\n");
    return SaveFailure{name, error};
}

void Lists::SafeAccess() { save(kDatabaseFile, DatabaseText()); }
void Lists::SaveSafe() { save(kSafeFile, SafeText()); }
void Lists::SaveDes() { save(kDesFile, DesText()); }
void Lists::SaveShit() { save(kShitFile, ShitText()); }

std::vector<SaveFailure> Lists::SafeLists() {
    std::vector<SaveFailure> failed;
    for (auto& f : {save(kDatabaseFile, DatabaseText()), save(kSafeFile, SafeText()), save(kShitFile, ShitText()),
                    save(kDesFile, DesText())})
        if (f) failed.push_back(*f);
    return failed;
}

bool CheckChr(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace moderation
