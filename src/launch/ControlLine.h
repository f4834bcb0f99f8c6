#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line of felkbotctl: [--dir DIR | --socket PATH] COMMAND [ARGS].
namespace launch {

enum class ControlCommand { None, Status, Send, Tail, Reload, Stop };

struct ControlLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> dir;
    std::optional<std::string> socket;
    ControlCommand command = ControlCommand::None;
    std::string text;     // send: the words joined by single spaces
    int tailLines = 20;   // tail -n
    bool follow = false;  // tail -f
    std::string error;    // one line saying what was wrong; empty when the line is good
};

ControlLine ParseControlLine(const std::vector<std::string>& args);
std::string ControlHelpText();

}  // namespace launch
