#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "launch/CommandLine.h"
#include "launch/ProgramDir.h"
#include "platform/posix/DirectoryLock.h"

namespace launch {

// What a start has settled before anything else runs.
struct Startup {
    std::optional<int> exitCode;  // set when the program ends here (help, version, a bad line)
    CommandLine line;
    std::string programDir;
    // Said once in yellow when the program directory or Options.ini can be changed by others.
    std::optional<std::string> sharedFolderWarning;
    // Said once in yellow when the program runs as root, which it never needs.
    std::optional<std::string> rootWarning;
    // Held for the whole run: no second bot starts on the same program directory.
    std::unique_ptr<platform::posix::DirectoryLock> lock;
    // The one line that ended a start refused by the lock (status 1), for the window's box.
    std::string refusal;
};

// Where the program directory is for this process, by the rule of ChooseProgramDir; nothing is made.
DirChoice LocateProgramDir(const std::optional<std::string>& dirOption);

// Reads the command line, settles the program directory, making it when it is missing, and
// locks it. Help and version go to out; a bad option (status 2), an unusable folder or a
// directory another bot has (status 1) to err.
Startup Start(int argc, char** argv, std::string_view name, Program program, std::ostream& out, std::ostream& err);

}  // namespace launch
