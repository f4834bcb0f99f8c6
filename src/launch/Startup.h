#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "launch/CommandLine.h"
#include "launch/ProgramDir.h"

namespace launch {

// What a start has settled before anything else runs.
struct Startup {
    std::optional<int> exitCode;  // set when the program ends here (help, version, a bad line)
    CommandLine line;
    std::string programDir;
};

// Where the program directory is for this process, by the rule of ChooseProgramDir; nothing is made.
DirChoice LocateProgramDir(const std::optional<std::string>& dirOption);

// Reads the command line and settles the program directory, making it when it is missing.
// Help and version go to out; a bad option (status 2) or an unusable folder (status 1) to err.
Startup Start(int argc, char** argv, std::string_view name, Program program, std::ostream& out, std::ostream& err);

}  // namespace launch
