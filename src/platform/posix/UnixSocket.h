#pragma once
#include <string>
#include <sys/types.h>

#include "platform/LocalServer.h"

// The POSIX side of the control socket: its private folder, the listening socket itself and
// the peer's credentials.
namespace platform::posix {

// Makes dir (mode 0700) when missing, its parent being there, and accepts it only when it is a
// real folder (not a symbolic link) owned by this user and closed to everybody else.
bool PreparePrivateFolder(const std::string& dir, std::string* error);

// Where a socket file is, to remove it later only when it is still ours.
struct SocketFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// A listening, non-blocking Unix-domain socket at path, mode 0600. A socket file that nobody
// serves any more (a killed program's) is replaced; a live one, or a file that is not a
// socket, is left alone and refused. The descriptor, or -1 with the reason in *error.
int ListenUnixSocket(const std::string& path, SocketFile* made, std::string* error);

// Removes the socket file when it is still the one that was made.
void RemoveSocketFile(const SocketFile& file);

// The user and process at the other end of a connected Unix-domain socket.
PeerCredentials PeerOf(int fd);

// The path with every symbolic link, "." and ".." resolved; the path itself when it cannot be.
std::string CanonicalPath(const std::string& path);

}  // namespace platform::posix
