/*
 * Composes talk lines from their parts and writes them to the log pane, mostly through one reused
 * buffer.
 */
#include "output/Output.h"

namespace output {

void Output::logJoined(std::initializer_list<std::string_view> parts, Rgb c) {
    std::string own;
    const bool reuse = !joinedInUse_;
    std::string& text = reuse ? joined_ : own;
    text.clear();
    for (std::string_view part : parts) text += part;
    // Frees the buffer on every way out, even when the pane write throws. A nested call has set at
    // false, so it cannot free the buffer its outer call is still showing.
    struct InUse {
        bool& flag;
        bool set;
        ~InUse() {
            if (set) flag = false;
        }
    } inUse{joinedInUse_, reuse};
    joinedInUse_ = true;
    log(text, c);
}

void Output::ShowHex(std::string_view text, std::string_view user) {
    logJoined({user, " says with hex: (", text, " )\r\n"}, colour::kDeepGreen);
}

void Output::BlizSay(std::string_view user, std::string_view text) {
    logJoined({"<", user, "> ", text, "\r\n"}, colour::kCyan);
}

void Output::tagged(std::string_view name, Rgb tagColour, std::string_view text) {
    logJoined({"<", name, "> "}, tagColour);
    logJoined({text, "\r\n"}, colour::kWhite);
}

void Output::UserSay(std::string_view user, std::string_view text) { tagged(user, colour::kYellow, text); }

void Output::ShowSay(std::string_view text) {
    // A line starting with a slash is not echoed; an empty one still shows its tag.
    if (!text.empty() && text.front() == '/') return;
    tagged(botName_, colour::kCyan, text);
}

}  // namespace output
