#pragma once
#include <optional>
#include <string>

// Where a running bot's control socket is: $XDG_RUNTIME_DIR/felkbot/<hash>.sock, or without a
// runtime folder <temp>/felkbot-<uid>/<hash>.sock, where <hash> is a short hash of the program
// directory's canonical path, so each program directory has its own socket.
namespace launch {

struct SocketFacts {
    std::string canonicalDir;   // the program directory with its links resolved
    std::string xdgRuntimeDir;  // empty when unset (or not an absolute path)
    std::string tempDir;        // $TMPDIR, else /tmp
    unsigned uid = 0;
};

struct SocketPlace {
    std::string folder;  // made private (0700) before the socket is made in it
    std::string path;
    friend bool operator==(const SocketPlace&, const SocketPlace&) = default;
};

// Twelve hexadecimal digits of a 64-bit FNV-1a hash of the text.
std::string ShortHash(const std::string& text);

SocketPlace ChooseSocketPlace(const SocketFacts& facts);

// The place for this program directory in this process's environment.
SocketPlace SocketPlaceFor(const std::string& programDir);

// Makes the place's folder private and checks it; the path to serve, or nullopt with the
// reason in *error. An explicit --socket path is served as it is.
std::optional<std::string> PrepareSocketPlace(const std::optional<std::string>& socketOption,
                                              const std::string& programDir, std::string* error);

}  // namespace launch
