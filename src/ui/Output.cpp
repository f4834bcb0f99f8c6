/*
 * Builds chat lines and hands them to log with a colour. A line in two colours goes out as two
 * pieces, and only the second carries the CR LF, so both land on one line.
 */
#include "ui/Output.h"

namespace ui {

void Output::ShowHex(std::string_view text, std::string_view user) {
    std::string s(user);
    s += " says with hex: (";
    s += text;
    s += " )\r\n";
    log(s, colour::deepGreen);
}

void Output::BlizSay(std::string_view user, std::string_view text) {
    std::string s = "<";
    s += user;
    s += "> ";
    s += text;
    s += "\r\n";
    log(s, colour::cyan);
}

void Output::UserSay(std::string_view user, std::string_view text) {
    std::string tag = "<";
    tag += user;
    tag += "> ";
    log(tag, colour::yellow);
    std::string rest(text);
    rest += "\r\n";
    log(rest, colour::white);
}

void Output::ShowSay(std::string_view text) {
    // Text starting with a slash is not echoed; empty text still shows the name tag.
    if (!text.empty() && text.front() == '/') return;
    std::string tag = "<" + botName_ + "> ";
    log(tag, colour::cyan);
    std::string rest(text);
    rest += "\r\n";
    log(rest, colour::white);
}

}  // namespace ui
