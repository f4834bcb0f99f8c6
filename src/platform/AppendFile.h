#pragma once
#include <string>
#include <string_view>

namespace platform {

// Files that only grow: the chat log. Each call opens, appends and closes, so a file that is
// moved away or a folder that reappears is picked up by the next call.
class AppendFile {
public:
    enum class Outcome {
        Written,
        Failed,   // the write failed (a full disk): the next one may work
        Refused,  // the name is a symbolic link or not a regular file (a FIFO): never written to
    };
    virtual ~AppendFile() = default;
    // Appends the bytes at the end of the file, making it (mode 0600) when it is missing. Only the
    // program's own regular file is written: a link or a FIFO planted in its place is refused
    // without waiting. On failure *error says why.
    virtual Outcome append(const std::string& path, std::string_view bytes, std::string* error) = 0;
    // Makes the folder (mode 0700) when it is missing.
    virtual bool makeFolder(const std::string& path, std::string* error) = 0;
};

}  // namespace platform
