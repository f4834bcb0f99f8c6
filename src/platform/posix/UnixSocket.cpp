#include "platform/posix/UnixSocket.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::posix {

namespace {

bool Fail(std::string* error, const std::string& what, int number) {
    if (error) *error = what + ": " + std::strerror(number);
    return false;
}

bool Refuse(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Whether a program accepts connections at the socket file: a refused connect means the file
// is what a killed program left behind.
bool SomeoneServes(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true;
    const int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int number = errno;
    ::close(fd);
    return r == 0 || (number != ECONNREFUSED && number != ENOENT);
}

}  // namespace

bool PreparePrivateFolder(const std::string& dir, std::string* error) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Fail(error, dir, errno);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return Fail(error, dir, errno);
    if (S_ISLNK(st.st_mode)) return Refuse(error, dir + " is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return Refuse(error, dir + " is not a folder");
    if (st.st_uid != ::geteuid()) return Refuse(error, dir + " belongs to another user");
    if ((st.st_mode & 077) != 0) return Refuse(error, dir + " is open to other users");
    return true;
}

int ListenUnixSocket(const std::string& path, SocketFile* made, std::string* error) {
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        Refuse(error, path.empty() ? "no socket path" : path + " is too long for a socket path");
        return -1;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            Refuse(error, path + " exists and is not a socket");
            return -1;
        }
        if (SomeoneServes(address)) {
            Refuse(error, path + " is served by another running program");
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            Fail(error, path, errno);
            return -1;
        }
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        Fail(error, "socket", errno);
        return -1;
    }
    // Made private from the start: no moment in which another user could connect.
    const mode_t old = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int bindError = errno;
    ::umask(old);
    if (bound != 0 || ::listen(fd, 16) != 0) {
        const int number = bound != 0 ? bindError : errno;
        if (bound == 0) ::unlink(path.c_str());
        ::close(fd);
        Fail(error, path, number);
        return -1;
    }
    ::chmod(path.c_str(), 0600);
    if (made && ::lstat(path.c_str(), &st) == 0) *made = SocketFile{path, st.st_dev, st.st_ino};
    return fd;
}

void RemoveSocketFile(const SocketFile& file) {
    if (file.path.empty()) return;
    struct stat st {};
    if (::lstat(file.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == file.device &&
        st.st_ino == file.inode)
        ::unlink(file.path.c_str());
}

PeerCredentials PeerOf(int fd) {
    ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred) return {};
    return PeerCredentials{true, static_cast<unsigned>(cred.uid), static_cast<int>(cred.pid)};
}

std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

}  // namespace platform::posix
