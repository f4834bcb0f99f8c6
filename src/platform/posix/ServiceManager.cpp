#include "platform/posix/ServiceManager.h"

#include <cstdlib>
#include <cstdio>
#include <sys/stat.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace platform::posix {

bool StandardOutputIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (!stream) return false;
    unsigned long long device = 0, inode = 0;
    char rest = 0;
    if (std::sscanf(stream, "%llu:%llu%c", &device, &inode, &rest) != 2) return false;
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0) return false;
    return static_cast<unsigned long long>(st.st_dev) == device && static_cast<unsigned long long>(st.st_ino) == inode;
}

bool StandardInputIsInteractive() {
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0) return false;
    return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || ::isatty(STDIN_FILENO) == 1;
}

void NotifyServiceManager(const std::string& state) {
    if (!std::getenv("NOTIFY_SOCKET")) return;
    ::sd_notify(0, state.c_str());
}

}  // namespace platform::posix
