#include "platform/posix/ProgramFolder.h"

#include <cerrno>
#include <cstdio>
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

std::vector<std::string> SharedFolderReasons(const std::string& dir) {
    std::vector<std::string> reasons;
    auto look = [&](const std::string& path, const std::string& what) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return;
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        if (st.st_mode & (S_IWGRP | S_IWOTH))
            reasons.push_back(what + " can be written by " + (st.st_mode & S_IWOTH ? "others" : "its group") +
                              " (mode " + mode + ")");
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            reasons.push_back(what + " belongs to another user (uid " + std::to_string(st.st_uid) + ")");
    };
    look(dir, "the program directory");
    look(dir + "/Options.ini", "Options.ini");
    return reasons;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RunsAsRoot() { return ::geteuid() == 0; }

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace platform::posix
