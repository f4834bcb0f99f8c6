/*
 * Keeps four lists in memory (users with levels, safelist names, auto-designate names, and tags
 * with reasons) and stores each in its own text file in the program directory. Entries from files,
 * commands and whole-list replacements pass the same checks, which refuse what a single line could
 * not hold. The Add methods save by themselves, at once or through a timer that gathers several
 * adds, while deletes, replacements and clears change memory only. State kept per file remembers
 * its encoding, whether a save is pending and why it must not be overwritten.
 */
#include "moderation/Lists.h"

#include <algorithm>

#include "platform/Clock.h"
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

// Every trimmed, non-empty line of a file, in order. Lines end with CR LF; a lone CR or LF
// also ends a line, so a file edited by hand still reads.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
    // NextLine moves the position past the line and its ending, which is why the loop header has
    // no step of its own.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::string_view line = text::Trim(text::NextLine(bytes, at).text);
        if (!line.empty()) f(line);
    }
}

// The file's bytes: one record per line, CR LF after each; an empty list is one empty line.
template <typename T, typename F>
std::string Join(const std::vector<T>& v, F record) {
    std::string out;
    for (const T& e : v) {
        out += record(e);
        out += text::kCrLf;
    }
    // Reading this back gives an empty list again, since ForEachLine skips empty lines.
    if (out.empty()) out = text::kCrLf;
    return out;
}

// Lets Join serve the lists whose entries are plain names: the record is the name itself.
const std::string& SafeName(const std::string& s) { return s; }

// Indexed by the value of ListFile, so the order here must follow the order of that enum.
constexpr const char* kFileNames[] = {kDatabaseFile, kSafeFile, kDesFile, kShitFile};

const char* FileName(ListFile file) { return kFileNames[static_cast<int>(file)]; }

}  // namespace

Lists::Lists(std::string programDir, output::Output& out, platform::TimerFactory* saveTimers)
    : dir_(std::move(programDir)), out_(out) {
    // The delay of 0 lets the adds of the current pass finish before the save runs. Without a
    // timer factory there is no timer, and changed() saves at once.
    if (saveTimers) saveTimer_ = platform::CreateSingleShotTimer(*saveTimers, 0, [this] { SavePending(); });
}

// Writes nothing: adds still pending have to be saved before this, with SavePending or SafeLists.
Lists::~Lists() = default;

// ---- loading ----------------------------------------------------------------------------

void Lists::LoadLists() {
    // A save cut short (the program killed while writing) leaves its temporary file behind.
    std::vector<std::string> paths;
    for (const char* name : kFileNames) paths.push_back(platform::JoinPath(dir_, name));
    platform::RemoveStaleTemporaries(paths);

    // Missing files are collected into one message at the end, while an unreadable file is
    // reported as soon as it is met.
    std::string missing;
    auto read = [&](ListFile file) -> std::string {
        const char* name = FileName(file);
        platform::FileRead r = platform::ReadFile(platform::JoinPath(dir_, name));
        if (r.unreadable()) {
            // Saving the empty list over it would lose what it holds: it stays as it is.
            files_[static_cast<int>(file)].unreadableReason = r.reason;
            out_.ShowRed(std::string("Could not read ") + name + ": " + r.reason +
                         ". It is left as it is and not saved while the bot runs.\r\n");
        } else if (r.missing()) {
            if (!missing.empty()) missing += ", ";
            missing += name;
        }
        text::FileText decoded = text::DecodeFileText(r.bytes);
        // Remembered so that save() writes the file back in the encoding it was read in.
        files_[static_cast<int>(file)].encoding = decoded.encoding;
        if (decoded.encoding != text::FileEncoding::Cp1252)
            out_.ShowTxt(text::ReadAsUtf8Note(name, decoded.encoding) + "\r\n");
        return std::move(decoded.text);
    };
    LoadFromText(ListFile::Database, read(ListFile::Database));
    LoadFromText(ListFile::Safe, read(ListFile::Safe));
    LoadFromText(ListFile::Des, read(ListFile::Des));
    LoadFromText(ListFile::Shit, read(ListFile::Shit));
    if (!missing.empty()) out_.ShowYellow("List files not found, starting with empty lists: " + missing + "\r\n");
}

// Clamps the level, so 300 is stored as 255 and -5 as 0. Loading, adding and replacing all build
// their user entries here, which keeps the range true for each of them.
std::optional<AccessEntry> Lists::AccessRecord(std::string_view name, int level) {
    if (!Storable(name)) return std::nullopt;
    return AccessEntry{std::clamp(level, 0, 255), std::string(name)};
}

// Only the tag can get an entry refused; a reason is repaired instead. Each CR and each LF becomes
// one blank, so a CR LF pair leaves two.
std::optional<ShitEntry> Lists::ShitRecord(std::string_view tag, std::string_view reason) {
    if (!Storable(tag)) return std::nullopt;
    std::string why(reason);
    // A line break in the reason would split the record; keep the reason on its one line.
    std::replace(why.begin(), why.end(), '\r', ' ');
    std::replace(why.begin(), why.end(), '\n', ' ');
    return ShitEntry{std::string(tag), std::move(why)};
}

namespace {

// database.txt: the level before the first space, the name after it.
std::optional<std::pair<int, std::string_view>> AccessLine(std::string_view line) {
    // ForEachLine has trimmed its lines already, but ParseText passes its line on as it came. The
    // name returned is a view into that text, so it must be copied, as AccessRecord does, before
    // the text goes away.
    line = text::Trim(line);
    auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;  // no name
    // A level that does not parse drops the whole line. One that does already fits a byte, so the
    // clamp in AccessRecord changes nothing for lines read from a file.
    const std::optional<std::uint8_t> level = text::ParseRoundedByte(line.substr(0, space));
    if (!level) return std::nullopt;
    return std::pair{static_cast<int>(*level), text::Trim(line.substr(space + 1))};
}

// shitlist.txt: the tag before the first space, the reason after it (none without a space).
std::pair<std::string_view, std::string_view> ShitLine(std::string_view line) {
    line = text::Trim(line);
    auto space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    // Only the first space divides: "Bob* too loud" gives the tag "Bob*" and the reason "too
    // loud".
    return {text::Trim(line.substr(0, space)), text::Trim(line.substr(space + 1))};
}

}  // namespace

// Adds to what the list already holds; it neither clears the list first nor schedules a save. The
// text must already be decoded, as LoadLists does before calling.
void Lists::LoadFromText(ListFile file, std::string_view bytes) {
    // All of a file's records go in as one batch: a later line of a name still replaces an
    // earlier one and moves it to the end, without a search per line.
    switch (file) {
        case ListFile::Database: {
            // The lines "20 Bob", "30 Ann" and "50 Bob" leave Ann with 30, followed by Bob with
            // 50.
            std::vector<AccessEntry> batch;
            ForEachLine(bytes, [&](std::string_view line) {
                if (auto r = AccessLine(line))
                    if (auto e = AccessRecord(r->second, r->first)) batch.push_back(std::move(*e));
            });
            users_.addAll(std::move(batch));
            break;
        }
        case ListFile::Safe:
        case ListFile::Des: {
            std::vector<std::string> batch;
            ForEachLine(bytes, [&](std::string_view line) {
                // The whole line is the name, blanks inside it included.
                if (Storable(line)) batch.emplace_back(line);
            });
            (file == ListFile::Safe ? safe_ : autodes_).addAll(std::move(batch));
            break;
        }
        case ListFile::Shit: {
            std::vector<ShitEntry> batch;
            ForEachLine(bytes, [&](std::string_view line) {
                auto [tag, reason] = ShitLine(line);
                if (auto e = ShitRecord(tag, reason)) batch.push_back(std::move(*e));
            });
            shit_.addAll(std::move(batch));
            break;
        }
    }
}

// Adds the record of one line in the form database.txt uses; a line without a usable level and
// name is dropped silently. Unlike AddAccess, it starts no save.
void Lists::ParseText(std::string_view line) {
    if (auto r = AccessLine(line))
        if (auto e = AccessRecord(r->second, r->first)) users_.add(std::move(*e));
}

// An empty line gives an empty tag, which ShitRecord refuses. No save is started here either.
void Lists::ParseShit(std::string_view line) {
    auto [tag, reason] = ShitLine(line);
    if (auto e = ShitRecord(tag, reason)) shit_.add(std::move(*e));
}

// The user database is left alone, and the three files keep their contents until their lists are
// next saved.
void Lists::ClearNameLists() {
    safe_.clear();
    autodes_.clear();
    shit_.clear();
}

// Empties one list in memory without marking it pending, so its file changes only at the next save
// of that list.
void Lists::Clear(ListFile file) {
    switch (file) {
        case ListFile::Database: users_.clear(); break;
        case ListFile::Safe: safe_.clear(); break;
        case ListFile::Des: autodes_.clear(); break;
        case ListFile::Shit: shit_.clear(); break;
    }
}

namespace {

// Runs entries through a record builder and keeps the accepted ones in their order. Refused
// entries vanish without a message, so a caller that wants to report them must compare for itself.
template <typename T, typename Record>
std::vector<T> Storables(std::vector<T> entries, Record record) {
    std::vector<T> out;
    out.reserve(entries.size());
    for (T& e : entries)
        if (auto r = record(e)) out.push_back(std::move(*r));
    return out;
}

// Gives plain names the same shape as the other record builders, an optional that is empty on
// refusal, as Storables expects.
std::optional<std::string> NameRecord(const std::string& name) {
    return Storable(name) ? std::optional<std::string>(name) : std::nullopt;
}

}  // namespace

// Replaces the whole list; the clear is needed because addAll only adds. The parameter is a vector
// of its own, so the clear cannot empty it even if the caller passed a copy of the current users.
void Lists::SetUsers(std::vector<AccessEntry> entries) {
    users_.clear();
    users_.addAll(Storables(std::move(entries), [](const AccessEntry& e) { return AccessRecord(e.name, e.level); }));
}

void Lists::SetSafe(std::vector<std::string> names) {
    safe_.clear();
    safe_.addAll(Storables(std::move(names), NameRecord));
}

void Lists::SetDes(std::vector<std::string> names) {
    autodes_.clear();
    autodes_.addAll(Storables(std::move(names), NameRecord));
}

// Entries with an unusable tag are dropped, while line breaks in a reason are turned into blanks.
void Lists::SetShit(std::vector<ShitEntry> entries) {
    shit_.clear();
    shit_.addAll(Storables(std::move(entries), [](const ShitEntry& e) { return ShitRecord(e.tag, e.reason); }));
}

// ---- user database ----------------------------------------------------------------------

int Lists::GetAccess(std::string_view name) const {
    int i = GetAccessIndex(name);
    // An unknown name, the empty one included, has level 10, so a user stored with a level below
    // 10 ranks under a stranger.
    return i < 0 ? 10 : users()[static_cast<std::size_t>(i)].level;
}

// Looks names up in lower case, so "Bob" and "BOB" find the same entry. Use the position before
// the list changes again: adding a name that is already there moves it to the end.
int Lists::GetAccessIndex(std::string_view name) const {
    if (name.empty()) return -1;
    return users_.indexOf(text::Lower(name));
}

// A name that cannot be stored returns without a message, a change or a save; a caller that
// confirms the add must check the name first.
void Lists::AddAccess(std::string_view name, int level) {
    auto e = AccessRecord(name, level);
    if (!e) return;
    users_.add(std::move(*e));
    changed(ListFile::Database);
}

// Does not go through changed(), so the file still holds the entry until the list is next saved.
void Lists::DeleteAccess(int index) { users_.eraseAt(index); }

// Gives -1 for an entry that cannot be stored and leaves the list as it was; otherwise passes on
// the result of replaceAt. The new level is clamped as in AddAccess.
int Lists::ReplaceAccess(int index, AccessEntry entry) {
    auto e = AccessRecord(entry.name, entry.level);
    return e ? users_.replaceAt(index, std::move(*e)) : -1;
}

// ---- safelist and auto-designate list: exact names ----------------------------------------

int Lists::GetSafeIndex(std::string_view name) const { return name.empty() ? -1 : safe_.indexOf(std::string(name)); }

void Lists::AddSafeEntry(std::string_view name) {
    if (!Storable(name)) return;
    // The name goes in as given, with no lower-casing, so "Bob" and "bob" are different entries
    // here.
    safe_.add(std::string(name));
    changed(ListFile::Safe);
}

void Lists::DeleteSafeEntry(int index) { safe_.eraseAt(index); }

int Lists::ReplaceSafe(int index, std::string name) {
    // The check is evaluated before the chosen branch, so the name is still whole when Storable
    // reads it.
    return Storable(name) ? safe_.replaceAt(index, std::move(name)) : -1;
}

int Lists::GetDesIndex(std::string_view name) const { return name.empty() ? -1 : autodes_.indexOf(std::string(name)); }

void Lists::AddDesEntry(std::string_view name) {
    if (!Storable(name)) return;
    autodes_.add(std::string(name));
    changed(ListFile::Des);
}

void Lists::DeleteDesEntry(int index) { autodes_.eraseAt(index); }

int Lists::ReplaceDes(int index, std::string name) {
    return Storable(name) ? autodes_.replaceAt(index, std::move(name)) : -1;
}

// ---- shitlist ---------------------------------------------------------------------------

int Lists::GetShitIndex(std::string_view tag) const { return tag.empty() ? -1 : shit_.indexOf(text::Lower(tag)); }

// An empty reason is accepted; only an unusable tag stops the add, and then nothing is saved.
void Lists::AddShitEntry(std::string_view tag, std::string_view reason) {
    auto e = ShitRecord(tag, reason);
    if (!e) return;
    shit_.add(std::move(*e));
    changed(ListFile::Shit);
}

void Lists::DeleteShitEntry(int index) { shit_.eraseAt(index); }

// Follows the same rule as ReplaceAccess: a refused entry gives -1 and the old one stays.
int Lists::ReplaceShit(int index, ShitEntry entry) {
    auto e = ShitRecord(entry.tag, entry.reason);
    return e ? shit_.replaceAt(index, std::move(*e)) : -1;
}

// ---- savers -----------------------------------------------------------------------------

std::string Lists::databaseText() const {
    // Writes the order AccessLine reads: Bob with level 100 becomes "100 Bob".
    return Join(users(), [](const AccessEntry& e) { return text::ToDecimal(e.level) + " " + e.name; });
}
std::string Lists::safeText() const { return Join(safe(), SafeName); }
std::string Lists::desText() const { return Join(autodes(), SafeName); }
std::string Lists::shitText() const {
    // The space is written even when the reason is empty; ShitLine trims it away on reading.
    return Join(shit(), [](const ShitEntry& e) { return e.tag + " " + e.reason; });
}

// An add is saved: at once, or with the other adds of this pass when it ends.
void Lists::changed(ListFile file) {
    if (!saveTimer_) {
        save(file);
        return;
    }
    // The mark tells SavePending which files to write. A timer already running is not started
    // again, so ten adds to one list in a pass end in a single write.
    files_[static_cast<int>(file)].pending = true;
    if (!saveTimer_->isActive()) saveTimer_->start();
}

// Writes the whole list and returns nothing on success. A failure is shown in red here and also
// returned, so callers need not print it again.
std::optional<SaveFailure> Lists::save(ListFile file) {
    FileState& state = files_[static_cast<int>(file)];
    // Cleared before the attempt, so a failed write is not repeated by the timer; the next add or
    // an explicit save tries again.
    state.pending = false;
    const char* name = FileName(file);
    std::optional<SaveFailure> failure;
    // A reason recorded by LoadLists blocks the write even when the list has since been changed in
    // memory.
    if (!state.unreadableReason.empty()) {
        failure = SaveFailure{name, "it could not be read at start (" + state.unreadableReason +
                                        "), so it is kept as it is"};
    } else {
        std::string bytes;
        switch (file) {
            case ListFile::Database: bytes = databaseText(); break;
            case ListFile::Safe: bytes = safeText(); break;
            case ListFile::Des: bytes = desText(); break;
            case ListFile::Shit: bytes = shitText(); break;
        }
        std::string error;
        if (!platform::WriteFileAtomic(platform::JoinPath(dir_, name), text::EncodeFileText(bytes, state.encoding), &error))
            failure = SaveFailure{name, error};
    }
    if (failure) out_.ShowRed("Could not save " + failure->file + ": " + failure->reason + "\r\n");
    return failure;
}

std::optional<SaveFailure> Lists::SafeAccess() { return save(ListFile::Database); }
std::optional<SaveFailure> Lists::SaveSafe() { return save(ListFile::Safe); }
std::optional<SaveFailure> Lists::SaveDes() { return save(ListFile::Des); }
std::optional<SaveFailure> Lists::SaveShit() { return save(ListFile::Shit); }

// Saves all four lists, changed or not, and goes on after a failure so that one bad file does not
// keep the others from being written.
std::vector<SaveFailure> Lists::SafeLists() {
    // Each save below clears its pending mark, so the stopped timer has nothing left to do.
    if (saveTimer_) saveTimer_->stop();
    std::vector<SaveFailure> failures;
    for (ListFile file : {ListFile::Database, ListFile::Safe, ListFile::Shit, ListFile::Des})
        if (auto f = save(file)) failures.push_back(std::move(*f));
    return failures;
}

// Serves as the timer's callback and can also be called directly to save early. Only marked files
// are written, and failures are shown by save() but not returned.
void Lists::SavePending() {
    if (saveTimer_) saveTimer_->stop();
    for (ListFile file : {ListFile::Database, ListFile::Safe, ListFile::Shit, ListFile::Des})
        if (files_[static_cast<int>(file)].pending) save(file);
}

// True from an add until the save of its file is attempted. Without a timer, changed() sets no
// mark and saves directly.
bool Lists::hasPendingSaves() const {
    return std::any_of(files_.begin(), files_.end(), [](const FileState& f) { return f.pending; });
}

// Tests the first character only: "12a" passes, while "-1" and an empty text do not.
bool CheckChr(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace moderation
