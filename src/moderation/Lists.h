#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "moderation/NamedList.h"
#include "text/FileText.h"
#include "text/Text.h"
#include "output/Output.h"

namespace platform {
class Timer;
class TimerFactory;
}  // namespace platform

namespace moderation {

struct AccessEntry {
    int level = 0;  // 0..255
    std::string name;
};

enum class ListFile { Database, Safe, Des, Shit };

struct ShitEntry {
    std::string tag;
    std::string reason;
};

// A list file that could not be saved, and why.
struct SaveFailure {
    std::string file;    // e.g. "database.txt"
    std::string reason;
};

// The user database and the three name lists, mirrored in database.txt, safelist.txt,
// autodes.txt and shitlist.txt in the program directory. Lists hold no empty entries, and each
// is indexed by name. A list file that exists but could not be read at start is never written
// in that run. With saveTimers, the adds of one pass of the event loop are saved together at
// its end (a zero-time timer); without, each add saves at once.
class Lists {
public:
    Lists(std::string programDir, output::Output& out, platform::TimerFactory* saveTimers = nullptr);
    ~Lists();

    void LoadLists();
    // Adds the records of one file's bytes to its list, without saving (LoadLists reads each
    // file through this).
    void LoadFromText(ListFile file, std::string_view bytes);
    // One trimmed, non-empty line of database.txt / shitlist.txt, added without saving.
    void ParseText(std::string_view line);
    void ParseShit(std::string_view line);

    // User database (names compared ignoring case).
    int GetAccess(std::string_view name) const;  // 10 when not listed
    int GetAccessIndex(std::string_view name) const;
    void AddAccess(std::string_view name, int level);  // saves database.txt
    void DeleteAccess(int index);                      // -1 does nothing; no save

    // Safelist and auto-designate list (exact comparison).
    int GetSafeIndex(std::string_view name) const;
    void AddSafeEntry(std::string_view name);
    void DeleteSafeEntry(int index);
    int GetDesIndex(std::string_view name) const;
    void AddDesEntry(std::string_view name);
    void DeleteDesEntry(int index);

    // Shitlist (tags compared ignoring case).
    int GetShitIndex(std::string_view tag) const;
    void AddShitEntry(std::string_view tag, std::string_view reason);
    void DeleteShitEntry(int index);

    // Savers; a save that fails says so in red in the log pane and in the result.
    std::optional<SaveFailure> SafeAccess();
    std::optional<SaveFailure> SaveSafe();
    std::optional<SaveFailure> SaveDes();
    std::optional<SaveFailure> SaveShit();
    // All four (database, safelist, shitlist, autodes), the adds not yet saved included; the
    // result names every file that could not be saved.
    std::vector<SaveFailure> SafeLists();
    // Saves now the adds waiting for the end of this pass.
    void SavePending();
    bool hasPendingSaves() const;

    // The bytes each saver writes.
    std::string databaseText() const;
    std::string safeText() const;
    std::string desText() const;
    std::string shitText() const;

    // Empties the three name lists (the load sequence does this before loading).
    void ClearNameLists();
    // Empties one list, without saving.
    void Clear(ListFile file);
    // Replaces a list's entries, without saving; names that cannot be stored are left out and a
    // later entry of a name replaces an earlier one, as adds do.
    void SetUsers(std::vector<AccessEntry> entries);
    void SetSafe(std::vector<std::string> names);
    void SetDes(std::vector<std::string> names);
    void SetShit(std::vector<ShitEntry> entries);

    // The access list editor's change of one entry, without saving: the entry at index takes
    // the new values, and another entry of the new name gives way to it. Returns the entry's
    // index afterwards, -1 when index named no entry or the name cannot be stored.
    int ReplaceAccess(int index, AccessEntry entry);
    int ReplaceSafe(int index, std::string name);
    int ReplaceDes(int index, std::string name);
    int ReplaceShit(int index, ShitEntry entry);

    const std::vector<AccessEntry>& users() const { return users_.entries(); }
    const std::vector<std::string>& safe() const { return safe_.entries(); }
    const std::vector<std::string>& autodes() const { return autodes_.entries(); }
    const std::vector<ShitEntry>& shit() const { return shit_.entries(); }

private:
    struct FoldedUser {
        std::string operator()(const AccessEntry& e) const { return text::Lower(e.name); }
    };
    struct ExactName {
        const std::string& operator()(const std::string& s) const { return s; }
    };
    struct FoldedTag {
        std::string operator()(const ShitEntry& e) const { return text::Lower(e.tag); }
    };
    // What one list file is in this run.
    struct FileState {
        bool pending = false;          // changed since its last save
        std::string unreadableReason;  // not empty: it could not be read at start, so it is kept
        text::FileEncoding encoding = text::FileEncoding::Cp1252;  // a save keeps it
    };

    // One line's entry as the list would store it; nullopt when the name cannot be stored.
    static std::optional<AccessEntry> AccessRecord(std::string_view name, int level);
    static std::optional<ShitEntry> ShitRecord(std::string_view tag, std::string_view reason);
    void changed(ListFile file);
    std::optional<SaveFailure> save(ListFile file);

    std::string dir_;
    output::Output& out_;
    NamedList<AccessEntry, FoldedUser> users_;
    NamedList<std::string, ExactName> safe_, autodes_;
    NamedList<ShitEntry, FoldedTag> shit_;
    std::array<FileState, 4> files_;
    std::unique_ptr<platform::Timer> saveTimer_;
};

// True when the first character is a decimal digit.
bool CheckChr(std::string_view text);

}  // namespace moderation
