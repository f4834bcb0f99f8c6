/*
 * Parses the felkbotctl command line in two stages and holds its help text. ParseControlLine first
 * reads options up to the command word, then gives the remaining words to that command: send joins
 * them, tail reads its own options through ParseTail, and the others accept none. The first error
 * ends the parsing and is returned in the result.
 */
#include "launch/ControlLine.h"

#include <charconv>

#include "launch/CommandLine.h"

namespace launch {

namespace {

struct Named {
    const char* name;
    ControlCommand command;
};
// None has no entry here, which lets ParseControlLine read a command still at None as a name that
// was not found.
constexpr Named kCommands[] = {{"status", ControlCommand::Status}, {"send", ControlCommand::Send},
                               {"tail", ControlCommand::Tail},     {"reload", ControlCommand::Reload},
                               {"stop", ControlCommand::Stop}};

std::optional<int> Count(const std::string& s) {
    int n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole word has to be a number from 0 up: "", "5x", "-3" and a value too large for int
    // all give nullopt.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || n < 0) return std::nullopt;
    return n;
}

void ParseTail(const std::vector<std::string>& args, std::size_t i, ControlLine& c) {
    for (; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "-f" || a == "--follow") {
            c.follow = true;
        } else if (a == "-n" || (a.starts_with("-n") && a.size() > 2)) {
            // Accepts "-n5" and "-n 5". A final "-n" yields an empty string, which Count refuses,
            // so a missing number and a bad one share one message. When -n is repeated, the last
            // one counts.
            const std::string value = a.size() > 2 ? a.substr(2) : (i + 1 < args.size() ? args[++i] : "");
            const std::optional<int> n = Count(value);
            if (!n) c.error = "tail -n needs a number of lines";
            else c.tailLines = *n;
        } else {
            c.error = "unexpected argument to tail: " + a;
        }
    }
}

}  // namespace

ControlLine ParseControlLine(const std::vector<std::string>& args) {
    ControlLine c;
    std::size_t i = 0;
    for (; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (TakeValueOption(args, &i, "--dir", "a folder", &c.dir, &c.error) ||
                   TakeValueOption(args, &i, "--socket", "a path", &c.socket, &c.error)) {
        } else if (a.starts_with("-")) {
            c.error = "unknown option " + a;
        } else {
            for (const Named& n : kCommands)
                if (a == n.name) c.command = n.command;
            if (c.command == ControlCommand::None) c.error = "unknown command " + a;
            // The break skips the loop's own increment, so i is moved here to the first word after
            // the command. Options are no longer recognised from there on: "send --help" sends the
            // text "--help".
            ++i;
            break;
        }
    }
    // Help and version return before the checks below, so they need no command.
    if (!c.error.empty() || c.help || c.version) return c;
    if (c.dir && c.socket) {
        c.error = "--dir and --socket name the bot twice; give one";
        return c;
    }
    switch (c.command) {
    case ControlCommand::None: c.error = "no command given"; break;
    case ControlCommand::Send:
        // The words "hello" and "all" become "hello all"; no space is added while the text is
        // still empty.
        for (; i < args.size(); ++i) c.text += (c.text.empty() ? "" : " ") + args[i];
        if (c.text.empty()) c.error = "send needs the text to send";
        break;
    case ControlCommand::Tail: ParseTail(args, i, c); break;
    default:
        // For status, reload and stop, i still points at the first surplus word, if there is one.
        if (i < args.size()) c.error = "unexpected argument " + args[i];
    }
    return c;
}

std::string ControlHelpText() {
    return "Usage: felkbotctl [--dir DIR | --socket PATH] COMMAND\n"
           "Talks to a running felkbotd or felkbot through its control socket.\n"
           "\n"
           "Commands:\n"
           "  status            the bot's name, connection phase, channel, users, attached clients, uptime\n"
           "  send TEXT...      the words as if typed in the input line: a console command or chat\n"
           "  tail [-n N] [-f]  the last N pane lines (default 20); with -f, new lines as they come\n"
           "  reload            re-read the settings and command levels (as SIGHUP does to felkbotd)\n"
           "  stop              save the lists and end the bot (as SIGTERM does)\n"
           "\n"
           "  --dir DIR         the bot of program directory DIR\n"
           "  --socket PATH     the bot whose control socket is at PATH (a forwarded socket)\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Without --dir or --socket the program directory is found as felkbotd finds it: the\n"
           "executable's folder when it holds an Options.ini, else $XDG_CONFIG_HOME/felkbot.\n"
           "Exit status: 0 done, 1 no bot is running there (or it refused), 2 a usage error.\n";
}

}  // namespace launch
