#pragma once
#include <string_view>

namespace platform::posix {

// Writes all of the bytes to standard output, waiting while a full pipe drains. A closed
// reader (EPIPE) or another error drops the bytes: the bot goes on without its output.
void WriteStandardOutput(std::string_view bytes);

// ANSI colours: standard output is a terminal and NO_COLOR is unset or empty.
bool StandardOutputWantsColour();

bool StandardInputIsOpen();

// A reader that goes away makes writes fail with EPIPE instead of ending the process.
void IgnoreBrokenPipe();

}  // namespace platform::posix
