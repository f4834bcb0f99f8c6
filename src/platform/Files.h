#pragma once
#include <optional>
#include <string>

namespace platform {

// Reads a whole file as bytes; nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::string& path);

// Replaces a file atomically: the bytes go to a temporary file in the same directory, which is
// flushed to disk and renamed over the old one. On failure the old file is left as it was and
// the reason is put in *error (when given).
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Makes a file that does not exist yet with the bytes, readable by its owner only (it may come
// to hold a sealed password). False, with the reason, when it exists or cannot be written.
bool CreatePrivateFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Joins a directory and a file name.
std::string JoinPath(const std::string& dir, const std::string& name);

// The directory that holds the running executable.
std::string ExecutableDirectory();

}  // namespace platform
