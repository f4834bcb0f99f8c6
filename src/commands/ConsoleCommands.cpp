#include "commands/ConsoleCommands.h"

#include <array>
#include <optional>

#include "chat/BotTexts.h"
#include "text/Text.h"

namespace commands {

namespace {

// What "/away" and "/dnd" with a text of their own add while interbot is on.
constexpr const char* kInterbotMark = " [" FELK_VERSION_TEXT " [IB]]";

// One "/" line being carried out.
struct ConsoleLine {
    CommandParts& p;
    CommandInterpreter& interpreter;
    std::string_view text;  // the whole line
    std::string_view rest;  // everything after the first blank
    std::string field1;     // the piece between the first and the second blank
    bool interbot;          // the "Enable InterBot" box

    // One line in the log pane.
    void Show(std::string_view line) const {
        std::string s(line);
        s += "\r\n";
        p.output.ShowTxt(s);
    }
};

using ConsoleHandler = void (*)(ConsoleLine&);

constexpr bool kNeedsField1 = true;

struct ConsoleRow {
    std::array<std::string_view, 2> words;  // lowercased, without the blank
    bool needsField1;  // a line without a blank then does nothing at all
    ConsoleHandler run;
};

// A line that names a wildcard pattern in field 1 acts on the matching users; any other is sent.
void WildcardOrSend(ConsoleLine& l, void (moderation::Protection::*act)(std::string_view)) {
    if (l.field1.find('*') != std::string::npos)
        (l.p.protection.*act)(l.rest);
    else
        net::Post(l.p.out, l.text);
}

// The console commands in their order; the first whose word matches is the only one tried, and
// a line no row takes is sent to the server as typed.
constexpr ConsoleRow kConsoleRows[] = {
    {{"/rejoin"}, false, [](ConsoleLine& l) { l.interpreter.RejoinChannel(); }},
    {{"/away"}, false,
     [](ConsoleLine& l) {
         if (l.text.size() == 5)
             net::Post(l.p.out, chat::AwayLine(l.interbot));
         else
             net::Post(l.p.out, std::string(l.text) + (l.interbot ? kInterbotMark : " (" FELK_VERSION_TEXT ")"));
     }},
    {{"/dnd"}, false,
     [](ConsoleLine& l) {
         if (l.text.size() == 4)
             net::Post(l.p.out, l.text);
         else
             net::Post(l.p.out, std::string(l.text) + (l.interbot ? kInterbotMark : " [" FELK_VERSION_TEXT "]"));
     }},
    {{"/server"}, false, [](ConsoleLine& l) { l.Show("Current server is: " + l.p.channel.server()); }},
    {{"/adduser"}, kNeedsField1, [](ConsoleLine& l) { l.p.listCommands.AddUserCon(l.rest); }},
    {{"/deluser"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.lists.DeleteAccess(l.p.lists.GetAccessIndex(l.field1));
         l.Show("Deleted user: " + l.field1);
     }},
    // The idle is the text after the command's eight characters, its blank included; it is
    // stored only when it can be.
    {{"/idleadd"}, false,
     [](ConsoleLine& l) {
         if (l.p.idle.AddIdle(l.text.substr(8))) l.Show("Added new Idle");
     }},
    {{"/designated"}, false,
     [](ConsoleLine& l) {
         if (l.p.channel.haveOps()) l.Show("Currently have " + l.p.channel.heir() + " designated.");
     }},
    {{"/whois"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.listCommands.WhoisCon(l.field1);
         net::Post(l.p.out, l.text);
     }},
    {{"/resources"}, false,
     [](ConsoleLine& l) {
         l.Show("Current resources left: " + text::ToDecimal(l.p.system.freeResourcesPercent()) + "%.");
     }},
    {{"/showidle"}, false,
     [](ConsoleLine& l) {
         if (std::optional<std::string> msg = l.p.idle.GetIdleMessage()) net::Post(l.p.out, *msg);
     }},
    {{"/delqueue"}, false,
     [](ConsoleLine& l) {
         l.p.out.ClearSend();
         l.Show("Deleted send buffer.");
     }},
    {{"/addsafe"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.listCommands.AddSafeCon(l.field1);
         l.Show("Added: " + l.field1 + " to safelist.");
     }},
    {{"/adddes"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.listCommands.AddDesCon(l.field1);
         l.Show("Added: " + l.field1 + " to Auto-Des list.");
     }},
    {{"/delsafe"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.lists.DeleteSafeEntry(l.p.lists.GetSafeIndex(l.field1));
         l.Show("Deleted " + l.field1 + " from safelist.");
     }},
    {{"/deldes"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.lists.DeleteDesEntry(l.p.lists.GetDesIndex(l.field1));
         l.Show("Deleted " + l.field1 + " from Auto-Des list.");
     }},
    {{"/addshit"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.listCommands.AddShitCon(l.rest);
         l.Show("Added: " + l.field1 + " to Shit list.");
     }},
    {{"/delshit"}, kNeedsField1,
     [](ConsoleLine& l) {
         l.p.lists.DeleteShitEntry(l.p.lists.GetShitIndex(l.field1));
         l.Show("Deleted " + l.field1 + " from shit list.");
     }},
    {{"/clearlog"}, false, [](ConsoleLine& l) { l.p.output.ClearLog(); }},
    {{"/listrank"}, kNeedsField1, [](ConsoleLine& l) { l.p.replies.ListRankCon(l.field1); }},
    {{"/listsafe"}, false, [](ConsoleLine& l) { l.p.replies.ListSafeCon(); }},
    {{"/listdes"}, false, [](ConsoleLine& l) { l.p.replies.ListDesCon(); }},
    {{"/listshit"}, false, [](ConsoleLine& l) { l.p.replies.ListShitCon(); }},
    {{"/listaccess", "/listusers"}, false, [](ConsoleLine& l) { l.p.replies.ListAccessCon(); }},
    {{"/ban"}, false, [](ConsoleLine& l) { WildcardOrSend(l, &moderation::Protection::BanMatching); }},
    {{"/kick"}, false, [](ConsoleLine& l) { WildcardOrSend(l, &moderation::Protection::KickMatching); }},
};

constexpr bool EveryRowHasAWordAndAnAction() {
    for (const ConsoleRow& r : kConsoleRows)
        if (r.words[0].empty() || !r.run) return false;
    return true;
}
static_assert(EveryRowHasAWordAndAnAction(), "a console row needs its word and its action");

const ConsoleRow* Find(std::string_view word) {
    for (const ConsoleRow& r : kConsoleRows)
        for (std::string_view w : r.words)
            if (!w.empty() && w == word) return &r;
    return nullptr;
}

}  // namespace

void ConsoleCommands::ConsoleCommand(std::string_view text) {
    text = text::CutAtLineBreak(text);
    const std::size_t blank = text.find(' ');
    const bool hasBlank = blank != std::string_view::npos;
    const std::string word = text::Lower(hasBlank ? text.substr(0, blank) : text);
    const std::string_view rest = hasBlank ? text.substr(blank + 1) : std::string_view();
    ConsoleLine line{p_, interpreter_, text, rest, std::string(rest.substr(0, rest.find(' '))), p_.boxes.on(settings::Switch::InterBot)};

    const ConsoleRow* row = Find(word);
    if (!row) {
        net::Post(p_.out, text);  // the server's own commands work from the input line
        return;
    }
    if (row->needsField1 && !hasBlank) return;
    row->run(line);
}

}  // namespace commands
