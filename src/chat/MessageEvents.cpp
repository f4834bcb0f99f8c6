/*
 * Turns the server's message events into coloured log lines and the work they trigger. Talk and
 * whispers can start commands, a "//" whisper can go to the interbot exchange, and an info line
 * can name a new heir or answer a whois probe. DebugView hides talk, broadcasts, info, errors and
 * emotes, but not whispers or the three channel refusals. It stops only the display: commands,
 * heir changes and probe answers are still handled.
 */
#include <new>

#include "chat/BotTexts.h"
#include "chat/ChatEvents.h"
#include "net/Outbox.h"
#include "text/Text.h"

namespace chat {

namespace {

std::string Line(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    s += text::kCrLf;
    return s;
}

// Empty flags give '\0', which matches no case label in the callers and so takes their default
// branch.
char LastChar(std::string_view s) { return s.empty() ? '\0' : s.back(); }

// The text less its last character; an empty text has none to lose.
std::string_view LessLast(std::string_view s) {
    // The parser calls the two handlers that use this without SkipOnFailure, so the throw ends up
    // in the log as number 5.
    if (s.empty()) throw InvalidCall();
    return s.substr(0, s.size() - 1);
}

}  // namespace

// Each pair yields one character, even with no hex digit in it: "414G" gives 0x41 and 0x04, "G1" a
// zero byte, and the odd last digit of "417" gives 0x07. Only running out of memory returns
// kHexFailure.
std::string HexDecode(std::string_view text) {
    try {
        std::string out;
        out.reserve(text.size() / 2 + 1);
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int code = 0;
            for (std::size_t j = i; j < i + 2 && j < text.size(); ++j) {
                const int d = text::HexDigit(text[j]);
                if (d < 0) break;
                code = code * 16 + d;
            }
            out += static_cast<char>(static_cast<unsigned char>(code));
        }
        return out;
    } catch (const std::bad_alloc&) {
        return kHexFailure;
    }
}

void ChatEvents::EventWhisper(std::string_view nameView, std::string_view message) {
    const std::string name(nameView);
    const bool interbot = text::StartsWith(message, "//");
    // A hidden interbot whisper is not run as a command either, since RunCommand sits inside this
    // test.
    if (!interbot || p_.options.showInterbot) {
        p_.out.WhisperPiece("<From: " + name + "> ", output::colour::kCyan);
        p_.out.WhisperPiece(Line({message}), output::colour::kLightGrey);
        // Whispered commands need no trigger.
        if (p_.options.useCommands) p_.commands.RunCommand(name, message);
    }
    // The sender becomes the last whisperer unless the text starts with "//" while the InterBot
    // switch is on.
    if (!p_.boxes.on(settings::Switch::InterBot) || !interbot)
        p_.channel.SetLastWhisperer(name);
    else
        p_.moderation.ParseInterbot(name, message.substr(2));
}

void ChatEvents::EventTalk(std::string_view nameView, std::string_view flags, std::string_view message) {
    const std::string name(nameView);
    if (!p_.boxes.on(settings::Switch::DebugView)) {
        switch (LastChar(flags)) {
            case '1': p_.out.BlizSay(name, message); break;
            case '2': p_.out.ShowDebug(Line({"<", name, "> ", message})); break;
            default: p_.out.UserSay(name, message); break;
        }
    }
    // One character is compared, so a longer trigger never matches. The empty test keeps an empty
    // message from matching an empty trigger and then throwing in substr(1).
    if (p_.options.useCommands && !message.empty() && message.substr(0, 1) == p_.options.trigger)
        p_.commands.RunCommand(name, message.substr(1));
    if (!message.empty() && message.front() == '\xA3') p_.out.ShowHex(HexDecode(message.substr(1)), name);
}

void ChatEvents::EventBroadcast(std::string_view message) {
    if (!p_.boxes.on(settings::Switch::DebugView)) p_.out.ShowYellow(Line({message}));
}

void ChatEvents::EventWhisperSent(std::string_view name, std::string_view message) {
    if (text::StartsWith(message, "//") && !p_.options.showInterbot) return;
    std::string tag = "<To: ";
    tag += name;
    tag += "> ";
    // The tag carries no line end, so both pieces form one log line in two colours.
    p_.out.WhisperPiece(tag, output::colour::kBlue);
    p_.out.WhisperPiece(Line({message}), output::colour::kLightGrey);
}

void ChatEvents::EventChannelFull(std::string_view text) {
    p_.out.ShowRed(Line({"ERROR:", text, "is full."}));
}

void ChatEvents::EventChannelMissing(std::string_view text) {
    p_.out.ShowRed(Line({"ERROR:", LessLast(text), "does not exist"}));
}

void ChatEvents::EventChannelRestricted(std::string_view text) {
    p_.out.ShowRed(Line({LessLast(text), "is a restricted channel."}));
}

void ChatEvents::EventInfo(std::string_view text) {
    // This comes before the probe checks because their early returns would skip it.
    if (text::EndsWith(text, "is your new designated heir."))
        p_.channel.SetHeir(std::string(text::FirstWord(text)));
    if (p_.boxes.on(settings::Switch::InterBot)) {
        const std::string slot = p_.probe.GetZero();
        if (!slot.empty()) {
            if (text::StartsWith(text, slot + " is using")) {
                p_.probe.EnableTimeoutTimer();
                return;
            }
            // An away line without "[IB]" falls through and is shown like other info.
            if (text::StartsWith(text, slot + " is away") && text.find("[IB]") != std::string_view::npos) {
                p_.probe.DisableTimeoutTimer();
                p_.send.AddSend(net::WhisperLine(slot, std::string(" ") + kIdMessage));
                p_.probe.DeleteWhois(p_.probe.GetWhoisIndex(slot));
                p_.probe.EnableProbeTimer();
                return;
            }
        }
    }
    // The server's away confirmations are never shown.
    if (text == "You are still marked as being away." || text == "You are now marked as being away." ||
        text == "You are no longer marked as away.")
        return;
    if (!p_.boxes.on(settings::Switch::DebugView)) p_.out.ShowYellow(Line({text}));
}

void ChatEvents::EventError(std::string_view text) {
    if (!p_.boxes.on(settings::Switch::DebugView)) p_.out.ShowRed(Line({text}));
}

void ChatEvents::EventEmote(std::string_view name, std::string_view flags, std::string_view text) {
    if (p_.boxes.on(settings::Switch::DebugView)) return;
    const std::string line = Line({"<", name, " ", text, ">"});
    switch (LastChar(flags)) {
        case '1': p_.out.ShowCyan(line); break;
        case '2': p_.out.ShowDebug(line); break;
        default: p_.out.ShowYellow(line); break;
    }
}

}  // namespace chat
