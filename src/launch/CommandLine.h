#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of both executables: --help, --version, --dir DIR, --socket PATH, for the
// bot without a window also --debug-view and --set-password, for the window --attach.
namespace launch {

enum class Program { Window, Daemon };

struct CommandLine {
    bool help = false;
    bool version = false;
    bool debugView = false;
    bool attach = false;  // felkbot --attach: the window of a bot that runs already
    bool setPassword = false;  // felkbotd --set-password: store the password and end
    std::optional<std::string> dir;
    std::optional<std::string> socket;  // the control socket's place instead of the usual one
    std::string error;  // one line saying what was wrong; empty when the line is good
};

CommandLine ParseCommandLine(const std::vector<std::string>& args, Program program);
std::string HelpText(std::string_view name, Program program);
std::string VersionText(std::string_view name);

// An option with a value, "--name VALUE" or "--name=VALUE", at args[*i]: true when it is that
// option (then *i is on its last word); an empty or missing value sets *error.
bool TakeValueOption(const std::vector<std::string>& args, std::size_t* i, const std::string& name,
                     const char* what, std::optional<std::string>* value, std::string* error);

}  // namespace launch
