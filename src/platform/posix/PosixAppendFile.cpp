#include "platform/posix/PosixAppendFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {
bool Fail(std::string* error) {
    if (error) *error = std::strerror(errno);
    return false;
}
}  // namespace

AppendFile::Outcome PosixAppendFile::append(const std::string& path, std::string_view bytes, std::string* error) {
    // Not through a link, and without waiting for the reader of a FIFO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (errno != ELOOP && errno != ENXIO) {
            Fail(error);
            return Outcome::Failed;
        }
        if (error) *error = errno == ELOOP ? "it is a symbolic link" : "it is not a regular file";
        return Outcome::Refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "it is not a regular file";
        ::close(fd);
        return Outcome::Refused;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error);
            ::close(fd);
            return Outcome::Failed;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        Fail(error);
        return Outcome::Failed;
    }
    return Outcome::Written;
}

bool PosixAppendFile::makeFolder(const std::string& path, std::string* error) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
    return Fail(error);
}

const LocalStamp& PosixLocalTime::now() const { return at(std::time(nullptr)); }

const LocalStamp& PosixLocalTime::at(long long second) const {
    if (second == second_) return stamp_;
    const std::time_t t = static_cast<std::time_t>(second);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
    std::strftime(time, sizeof time, "%H:%M:%S", &tm);
    second_ = second;
    stamp_.date = date;
    stamp_.time = time;
    return stamp_;
}

}  // namespace platform::posix
