/*
 * Reads the words given to either executable into a CommandLine and builds the help and version
 * texts. ParseCommandLine walks the words once and stops at the first error, which it leaves in
 * the result for the caller to report. TakeValueOption handles the options that carry a value and
 * moves the shared index when that value is a word of its own.
 */
#include "launch/CommandLine.h"

#include "text/Text.h"
#include "text/Version.h"

namespace launch {

bool TakeValueOption(const std::vector<std::string>& args, std::size_t* i, const std::string& name,
                     const char* what, std::optional<std::string>* value, std::string* error) {
    const std::string& a = args[*i];
    // A repeat is an error in either form, even with the same value. Returning true marks the word
    // as handled, so the caller tries no other option and its loop ends on the error.
    if ((a == name || a.starts_with(name + "=")) && value->has_value()) {
        *error = "option " + name + " given more than once";
        return true;
    }
    if (a == name) {
        // The next word is taken whatever it starts with: "--dir --help" makes "--help" the
        // folder.
        if (*i + 1 == args.size() || args[*i + 1].empty()) *error = "option " + name + " needs " + what;
        else *value = args[++*i];
        return true;
    }
    // The name must be followed directly by '=', so "--directory" does not match "--dir". Only the
    // first '=' divides: "--dir=a=b" gives "a=b".
    if (a.starts_with(name + "=")) {
        if (a.size() == name.size() + 1) *error = "option " + name + " needs " + what;
        else *value = a.substr(name.size() + 1);
        return true;
    }
    return false;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, Program program) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--debug-view" && program == Program::Daemon) {
            // The program is part of the condition, so an option of the other executable falls
            // through to the unknown option error.
            c.debugView = true;
        } else if (a == "--attach" && program == Program::Window) {
            c.attach = true;
        } else if (a == "--set-password" && program == Program::Daemon) {
            // The second call relies on the first leaving i alone when it returns false. The empty
            // body is intended: the calls have already stored the value or the error.
            c.setPassword = true;
        } else if (TakeValueOption(args, &i, "--dir", "a folder", &c.dir, &c.error) ||
                   TakeValueOption(args, &i, "--socket", "a path", &c.socket, &c.error)) {
        } else if (a.starts_with("-")) {
            c.error = "unknown option " + text::Printable(a);
        } else {
            c.error = "unexpected argument " + text::Printable(a);
        }
    }
    return c;
}

std::string HelpText(std::string_view name, Program program) {
    std::string n(name);
    std::string s = "Usage: " + n + " [--dir DIR] [--socket PATH]" +
                    (program == Program::Daemon ? " [--debug-view | --set-password]" : " [--attach]") + "\n";
    s += program == Program::Daemon
             ? "Runs the chat bot without a window: the log on standard output, console commands on standard input.\n"
             : "Runs the chat bot in its window.\n";
    s += "\n"
         "  --dir DIR      use DIR as the program directory (settings, lists, logs); made when missing\n"
         "  --socket PATH  serve the control socket at PATH instead of its usual place\n";
    if (program == Program::Window)
        s += "  --attach       the window of the bot that runs for DIR (or at --socket PATH), over its\n"
             "                 control socket; closing it leaves the bot running\n";
    if (program == Program::Daemon)
        s += "  --debug-view   start with Debug View on (raw protocol lines)\n"
             "  --set-password read the account password from standard input, store it sealed in\n"
             "                 Options.ini and end\n";
    s += "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Without --dir the program directory is the executable's folder when it holds an Options.ini,\n"
         "else $XDG_CONFIG_HOME/felkbot (~/.config/felkbot), made with a default Options.ini at first start.\n";
    return s;
}

// FELK_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
std::string VersionText(std::string_view name) { return std::string(name) + " (FeLK`BoT) " FELK_VERSION "\n"; }

}  // namespace launch
