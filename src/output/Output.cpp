#include "output/Output.h"

namespace output {

void Output::ShowHex(std::string_view text, std::string_view user) {
    std::string s(user);
    s += " says with hex: (";
    s += text;
    s += " )\r\n";
    log(s, colour::kDeepGreen);
}

void Output::BlizSay(std::string_view user, std::string_view text) {
    std::string s = "<";
    s += user;
    s += "> ";
    s += text;
    s += "\r\n";
    log(s, colour::kCyan);
}

void Output::tagged(std::string_view name, Rgb tagColour, std::string_view text) {
    std::string tag = "<";
    tag += name;
    tag += "> ";
    log(tag, tagColour);
    std::string rest(text);
    rest += "\r\n";
    log(rest, colour::kWhite);
}

void Output::UserSay(std::string_view user, std::string_view text) { tagged(user, colour::kYellow, text); }

void Output::ShowSay(std::string_view text) {
    if (!text.empty() && text.front() == '/') return;
    tagged(botName_, colour::kCyan, text);
}

}  // namespace output
