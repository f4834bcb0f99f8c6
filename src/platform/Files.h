#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What reading a whole file gave: its bytes, the news that it does not exist, or the reason
// it exists and cannot be read (no permission, a directory in its place, an I/O error).
struct FileRead {
    enum class Outcome { Read, Missing, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string bytes;   // when Read
    std::string reason;  // when Unreadable, e.g. "Permission denied"

    bool read() const { return outcome == Outcome::Read; }
    bool missing() const { return outcome == Outcome::Missing; }
    bool unreadable() const { return outcome == Outcome::Unreadable; }
};

FileRead ReadFile(const std::string& path);

// Replaces a file atomically: the bytes go to a temporary file beside it, which is flushed to
// disk and renamed over the old one. A symbolic link is written through to its target; the new
// file keeps the old one's mode (and owner and group where the process may set them). On
// failure the old file is left as it was and the reason is put in *error (when given).
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// The file a path names once its symbolic links are followed (the path itself when it is none).
std::string LinkTarget(const std::string& path);

// Removes the temporary files that an interrupted WriteFileAtomic of these files left beside
// them (and beside their link targets). Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaries(const std::vector<std::string>& paths);

// What tells one version of a file from another on disk, to see whether it changed. File times
// move in clock ticks of a few milliseconds, so a change within the tick of the stamp can keep
// it: settled says that the tick had passed when the stamp was taken, so any later change
// shows as another stamp.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool settled = false;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
               changedNs == o.changedNs;
    }
};
// nullopt when the file cannot be looked at (missing, for one).
std::optional<FileStamp> StampOf(const std::string& path);

// Makes a file that does not exist yet with the bytes, readable by its owner only (it may come
// to hold a sealed password). False, with the reason, when it exists or cannot be written.
bool CreatePrivateFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Joins a directory and a file name.
std::string JoinPath(const std::string& dir, const std::string& name);

// The directory that holds the running executable.
std::string ExecutableDirectory();

}  // namespace platform
