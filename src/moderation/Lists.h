#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Output.h"

namespace moderation {

struct AccessEntry {
    int level = 0;  // 0..255
    std::string name;
};

enum class ListFile { Database, Safe, Des, Shit };

// A list file that could not be saved, and the reason the save gave.
struct SaveFailure {
    std::string file;
    std::string reason;
};

struct ShitEntry {
    std::string tag;
    std::string reason;
};

// The user database and the three name lists, mirrored in database.txt, safelist.txt,
// autodes.txt and shitlist.txt in the program directory. Lists hold no empty entries.
class Lists {
public:
    Lists(std::string programDir, ui::Output& out);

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

    // Savers; a save that fails says so in red in the log pane.
    void SafeAccess();
    void SaveSafe();
    void SaveDes();
    void SaveShit();
    // All four: database, safelist, shitlist, autodes; the files that could not be saved.
    std::vector<SaveFailure> SafeLists();

    // The bytes each saver writes.
    std::string DatabaseText() const;
    std::string SafeText() const;
    std::string DesText() const;
    std::string ShitText() const;

    // Empties the three name lists (the load sequence does this before loading).
    void ClearNameLists();

    // In-place access for the access list editor and the readers.
    std::vector<AccessEntry>& users() { return users_; }
    std::vector<std::string>& safe() { return safe_; }
    std::vector<std::string>& autodes() { return autodes_; }
    std::vector<ShitEntry>& shit() { return shit_; }
    const std::vector<AccessEntry>& users() const { return users_; }
    const std::vector<std::string>& safe() const { return safe_; }
    const std::vector<std::string>& autodes() const { return autodes_; }
    const std::vector<ShitEntry>& shit() const { return shit_; }

private:
    // The adds without the save; false when the name cannot be stored (empty, line break).
    bool addAccess(std::string_view name, int level);
    bool addSafe(std::string_view name);
    bool addDes(std::string_view name);
    bool addShit(std::string_view tag, std::string_view reason);
    std::optional<SaveFailure> save(const char* name, const std::string& bytes);

    std::string dir_;
    ui::Output& out_;
    std::vector<AccessEntry> users_;
    std::vector<std::string> safe_, autodes_;
    std::vector<ShitEntry> shit_;
};

// True when the first character is a decimal digit.
bool CheckChr(std::string_view text);

}  // namespace moderation
