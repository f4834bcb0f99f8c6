#include "platform/posix/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool MakeFolders(const std::string& dir, std::string* error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return Fail(error, dir);
    }
    const auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(dir.substr(0, slash), error)) return false;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Fail(error, dir);
    return true;
}

}  // namespace

bool PrepareWritableFolder(const std::string& dir, std::string* error) {
    if (!MakeFolders(dir, error)) return false;
    std::string probe = dir + "/.felkbot-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return Fail(error, dir + " is not writable");
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace platform::posix
