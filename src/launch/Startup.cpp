/*
 * Settles, in a fixed order, what must be known before the bot runs: the command line, the program
 * directory, the lock on it and then the warnings. Start hands everything back in one Startup,
 * where a set exitCode tells the caller to end with that status. LocateProgramDir only gathers
 * facts about the process and leaves the choice to ChooseProgramDir. Attaching a window and
 * storing the password return early, with neither an exit code nor a lock.
 */
#include "launch/Startup.h"

#include <cstdlib>
#include <vector>

#include "launch/ProgramDir.h"
#include "platform/Files.h"
#include "platform/posix/ProgramFolder.h"
#include "text/Text.h"

namespace launch {

DirChoice LocateProgramDir(const std::optional<std::string>& dirOption) {
    DirFacts facts;
    facts.dirOption = dirOption;
    facts.executableDir = platform::ExecutableDirectory();
    facts.executableDirHasOptions = platform::posix::FileExists(platform::JoinPath(facts.executableDir, "Options.ini"));
    // getenv gives null for an unset variable, and a string cannot be assigned from null, so the
    // field then keeps its default.
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) facts.xdgConfigHome = x;
    facts.home = platform::posix::HomeFolder();
    return ChooseProgramDir(facts);
}

Startup Start(int argc, char** argv, std::string_view name, Program program, std::ostream& out, std::ostream& err) {
    Startup s;
    // Skips the program's own name in argv[0]. With argc 0 the offset is 0 as well, so the range
    // is empty instead of running backwards.
    s.line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), program);
    if (!s.line.error.empty()) {
        err << name << ": " << s.line.error << " (see " << name << " --help)\n";
        s.exitCode = 2;
        return s;
    }
    if (s.line.help || s.line.version) {
        out << (s.line.help ? HelpText(name, program) : VersionText(name));
        s.exitCode = 0;
        return s;
    }

    const DirChoice choice = LocateProgramDir(s.line.dir);
    // An attached window runs no bot: it only finds the running bot's socket.
    if (s.line.attach) {
        s.programDir = choice.dir;
        return s;
    }

    // A portable copy runs where it is, as it always has.
    std::string error;
    if (choice.source != DirSource::Portable && !platform::posix::PrepareWritableFolder(choice.dir, &error)) {
        err << name << ": cannot use " << text::Printable(choice.dir) << " as the program directory: "
            << text::Printable(error) << "\n";
        s.exitCode = 1;
        return s;
    }
    s.programDir = choice.dir;
    // Storing the password runs no bot: it may be done while the bot runs, then reloaded.
    if (s.line.setPassword) return s;

    platform::posix::DirectoryLock::Attempt lock = platform::posix::DirectoryLock::Acquire(choice.dir);
    // A missing lock has two causes: a filled error means the locking itself failed, an empty one
    // that another bot holds the directory. A holder of 0 is shown as "(unknown)".
    if (!lock.lock) {
        s.refusal = std::string(name) + ": ";
        if (!lock.error.empty())
            s.refusal += "cannot lock the program directory " + text::Printable(choice.dir) + ": " + lock.error;
        else
            s.refusal += "the program directory " + text::Printable(choice.dir) + " is in use by the bot with pid " +
                         (lock.holder ? std::to_string(lock.holder) : std::string("(unknown)")) + "; this one ends";
        err << s.refusal << "\n";
        s.exitCode = 1;
        return s;
    }
    // Ownership passes to the caller here; left in the local attempt, the lock object would be
    // destroyed on return.
    s.lock = std::move(lock.lock);
    if (const auto reasons = platform::posix::SharedFolderReasons(choice.dir); !reasons.empty()) {
        std::string w = "Warning: ";
        // Two reasons a and b read "Warning: a; b" before the closing sentence is added.
        for (std::size_t i = 0; i < reasons.size(); ++i) w += (i ? "; " : "") + reasons[i];
        w += ". Whoever can change Options.ini can point Server elsewhere and receive the password at the next logon.";
        s.sharedFolderWarning = w;
    }
    if (platform::posix::RunsAsRoot())
        s.rootWarning = "Running as root: the bot needs no privileges. Run it as an ordinary user.";
    return s;
}

}  // namespace launch
