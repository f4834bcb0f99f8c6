#include "commands/ConsoleCommands.h"

#include "text/Text.h"

namespace commands {

void ConsoleCommands::Show(std::string_view line) {
    std::string s(line);
    s += "\r\n";
    p_.output.ShowTxt(s);
}

void ConsoleCommands::ConsoleCommand(std::string_view text) {
    text = CutAtLineBreak(text);
    const std::size_t blank = text.find(' ');
    const bool hasBlank = blank != std::string_view::npos;
    const std::string word = text::Lower(hasBlank ? text.substr(0, blank) : text);
    // Field 1 is the piece between the first and the second blank; rest is all after the first blank.
    const std::string_view rest = hasBlank ? text.substr(blank + 1) : std::string_view();
    const std::string field1(hasBlank ? rest.substr(0, rest.find(' ')) : std::string_view());
    const bool interbot = p_.state.interbotBox;
    auto& lists = p_.lists;

    if (word == "/rejoin") {
        interpreter_.RejoinChannel();
    } else if (word == "/away") {
        if (text.size() == 5)
            Post(p_.out, interbot ? core::kAwayInterbot : core::kAwayPlain);
        else
            Post(p_.out, std::string(text) + (interbot ? " [FeLK`BoT 0.98 [IB]]" : " (FeLK`BoT 0.98)"));
    } else if (word == "/dnd") {
        if (text.size() == 4)
            Post(p_.out, text);
        else
            Post(p_.out, std::string(text) + (interbot ? " [FeLK`BoT 0.98 [IB]]" : " [FeLK`BoT 0.98]"));
    } else if (word == "/server") {
        Show("Current server is: " + p_.state.cServer);
    } else if (word == "/adduser") {
        if (hasBlank) p_.moderation.AddUserCon(rest);
    } else if (word == "/deluser") {
        if (!hasBlank) return;
        lists.DeleteAccess(lists.GetAccessIndex(field1));
        Show("Deleted user: " + field1);
    } else if (word == "/idleadd") {
        // The idle is the text after the command's eight characters, its blank included; it
        // is stored only when it can be.
        if (p_.idle.AddIdle(text.substr(8))) Show("Added new Idle");
    } else if (word == "/designated") {
        if (p_.state.HaveOps) Show("Currently have " + p_.state.DesignatedUser + " designated.");
    } else if (word == "/whois") {
        if (!hasBlank) return;
        p_.moderation.WhoisCon(field1);
        Post(p_.out, text);
    } else if (word == "/resources") {
        Show("Current resources left: " + text::ToDecimal(p_.system.freeResourcesPercent()) + "%.");
    } else if (word == "/showidle") {
        if (std::optional<std::string> msg = p_.idle.GetIdleMessage()) Post(p_.out, *msg);
    } else if (word == "/delqueue") {
        p_.out.ClearSend();
        Show("Deleted send buffer.");
    } else if (word == "/addsafe") {
        if (!hasBlank) return;
        p_.moderation.AddSafeCon(field1);
        Show("Added: " + field1 + " to safelist.");
    } else if (word == "/adddes") {
        if (!hasBlank) return;
        p_.moderation.AddDesCon(field1);
        Show("Added: " + field1 + " to Auto-Des list.");
    } else if (word == "/delsafe") {
        if (!hasBlank) return;
        lists.DeleteSafeEntry(lists.GetSafeIndex(field1));
        Show("Deleted " + field1 + " from safelist.");
    } else if (word == "/deldes") {
        if (!hasBlank) return;
        lists.DeleteDesEntry(lists.GetDesIndex(field1));
        Show("Deleted " + field1 + " from Auto-Des list.");
    } else if (word == "/addshit") {
        if (!hasBlank) return;
        p_.moderation.AddShitCon(rest);
        Show("Added: " + field1 + " to Shit list.");
    } else if (word == "/delshit") {
        if (!hasBlank) return;
        lists.DeleteShitEntry(lists.GetShitIndex(field1));
        Show("Deleted " + field1 + " from shit list.");
    } else if (word == "/clearlog") {
        p_.output.view().clearPane(ui::Pane::Log);
    } else if (word == "/listrank") {
        if (hasBlank) p_.replies.ListRankCon(field1);
    } else if (word == "/listsafe") {
        p_.replies.ListSafeCon();
    } else if (word == "/listdes") {
        p_.replies.ListDesCon();
    } else if (word == "/listshit") {
        p_.replies.ListShitCon();
    } else if (word == "/listaccess" || word == "/listusers") {
        p_.replies.ListAccessCon();
    } else if (word == "/ban" && field1.find('*') != std::string::npos) {
        p_.moderation.BanMatching(rest);
    } else if (word == "/kick" && field1.find('*') != std::string::npos) {
        p_.moderation.KickMatching(rest);
    } else {
        Post(p_.out, text);
    }
}

}  // namespace commands
