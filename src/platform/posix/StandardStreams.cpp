#include "platform/posix/StandardStreams.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {

bool StandardOutputWantsColour() {
    const char* noColour = std::getenv("NO_COLOR");
    return ::isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

bool StandardInputIsOpen() { return ::fcntl(STDIN_FILENO, F_GETFD) != -1; }

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

bool TerminalForegroundIsOther(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground > 0 && foreground != ::getpgrp();
}

}  // namespace platform::posix
