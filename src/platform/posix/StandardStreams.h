#pragma once

namespace platform::posix {

// ANSI colours: standard output is a terminal and NO_COLOR is unset or empty.
bool StandardOutputWantsColour();

bool StandardInputIsOpen();

bool IsTerminal(int fd);
// The terminal's foreground process group is not ours: we were started with '&' or put in the
// background, and reading it would stop us (or fail with SIGTTIN ignored).
bool TerminalForegroundIsOther(int fd);

}  // namespace platform::posix
