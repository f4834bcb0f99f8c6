#include "platform/posix/DirectoryLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

pid_t ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && (*end == '\n' || *end == '\0') ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

DirectoryLock::Attempt DirectoryLock::Acquire(const std::string& dir) {
    Attempt a;
    const std::string path = dir + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        a.error = path + ": " + std::strerror(errno);
        return a;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        a.error = path + ": not a regular file";
        ::close(fd);
        return a;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) a.holder = ReadHolder(fd);
        else a.error = path + ": " + std::strerror(errno);
        ::close(fd);
        return a;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        a.error = path + ": " + std::strerror(errno);
        ::close(fd);
        return a;
    }
    a.lock.reset(new DirectoryLock(fd));
    return a;
}

DirectoryLock::~DirectoryLock() {
    if (::ftruncate(fd_, 0) != 0) {
        // The file keeps a pid that no longer holds it; the next start locks it all the same.
    }
    ::close(fd_);
}

}  // namespace platform::posix
