/*
 * Works out where a program directory's control socket lies. SocketPlaceFor gathers the
 * environment into SocketFacts, ChooseSocketPlace derives the path from those facts alone, and
 * PrepareSocketPlace also readies the folder.
 */
#include "launch/ControlSocket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/posix/UnixSocket.h"

namespace launch {

std::string ShortHash(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would change the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
    // Zero padding guarantees 16 digits, so the first 12 always exist.
    return std::string(s, 12);
}

SocketPlace ChooseSocketPlace(const SocketFacts& facts) {
    SocketPlace place;
    if (!facts.xdgRuntimeDir.empty() && facts.xdgRuntimeDir[0] == '/') {
        place.folder = facts.xdgRuntimeDir + "/felkbot";
    } else {
        std::string temp = facts.tempDir.empty() || facts.tempDir[0] != '/' ? "/tmp" : facts.tempDir;
        while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
        // "/tmp//" was trimmed to "/tmp", giving "/tmp/felkbot-1000" for uid 1000; a bare "/" is
        // dropped to avoid a double slash.
        place.folder = (temp == "/" ? "" : temp) + "/felkbot-" + std::to_string(facts.uid);
    }
    place.path = place.folder + "/" + ShortHash(facts.canonicalDir) + ".sock";
    return place;
}

SocketPlace SocketPlaceFor(const std::string& programDir) {
    SocketFacts facts;
    facts.canonicalDir = platform::posix::CanonicalPath(programDir);
    if (const char* x = std::getenv("XDG_RUNTIME_DIR")) facts.xdgRuntimeDir = x;
    if (const char* t = std::getenv("TMPDIR")) facts.tempDir = t;
    facts.uid = static_cast<unsigned>(::geteuid());
    return ChooseSocketPlace(facts);
}

std::optional<std::string> PrepareSocketPlace(const std::optional<std::string>& socketOption,
                                              const std::string& programDir, std::string* error) {
    // An explicit path skips the folder preparation too.
    if (socketOption) return *socketOption;
    const SocketPlace place = SocketPlaceFor(programDir);
    if (!platform::posix::PreparePrivateFolder(place.folder, error)) return std::nullopt;
    return place.path;
}

}  // namespace launch
