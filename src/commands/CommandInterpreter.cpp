#include "commands/CommandInterpreter.h"

#include <array>

#include "text/Text.h"

namespace commands {

namespace {

using R = CommandRequirements;

enum class Need { AtLeast, Above, Exactly, Fixed, Nobody };

enum class Act {
    Say, Server, Join, Ban, Kick, Nothing, AddUser, DelUser, IdleAdd, Unban, Designated, Designate, Rejoin,
    PingHost, Lag, WhoAmI, Whois, Resources, ShowIdle, DelQueue, AddSafe, AddDes, DelSafe, DelDes, AddShit,
    DelShit, ClearLog, ListRank, ListUsers, ListSafe, ListDes, ListShit, About, IB, Protect, Trigger, BotName,
    Idle, Seen, Shutdown, Reload
};

struct Row {
    std::array<std::string_view, 5> words;  // unused places are empty; no row matches an empty word
    Need need;
    std::uint8_t R::*field;
    int fixed;  // the level of a Fixed row
    bool ops;   // also needs operator status
    Act act;
};

// The command table in its order; the first row whose word matches is the only one tried.
// The bot-name row has no word of its own: it matches the bot's name and a blank.
const std::array<Row, 42>& Table() {
    static const std::array<Row, 42> rows = {{
        {{"say "}, Need::AtLeast, &R::Say, 0, false, Act::Say},
        {{"server"}, Need::AtLeast, &R::Server, 0, false, Act::Server},
        {{"join "}, Need::AtLeast, &R::Join, 0, false, Act::Join},
        {{"ban "}, Need::AtLeast, &R::Ban, 0, true, Act::Ban},
        {{"kick "}, Need::AtLeast, &R::Kick, 0, true, Act::Kick},
        {{"disconnect"}, Need::Nobody, nullptr, 0, false, Act::Nothing},
        {{"adduser "}, Need::AtLeast, &R::AddUser, 0, false, Act::AddUser},
        {{"deluser "}, Need::AtLeast, &R::DelUser, 0, false, Act::DelUser},
        {{"idleadd "}, Need::AtLeast, &R::IdleAdd, 0, false, Act::IdleAdd},
        {{"unban "}, Need::AtLeast, &R::Unban, 0, true, Act::Unban},
        {{"designated"}, Need::AtLeast, &R::Designated, 0, true, Act::Designated},
        {{"designate "}, Need::AtLeast, &R::Designate, 0, true, Act::Designate},
        {{"rejoin"}, Need::AtLeast, &R::Rejoin, 0, false, Act::Rejoin},
        {{"ping "}, Need::AtLeast, &R::Lag, 0, false, Act::PingHost},
        {{"lag"}, Need::AtLeast, &R::Lag, 0, false, Act::Lag},
        {{"whoami"}, Need::Above, &R::Whois, 0, false, Act::WhoAmI},
        {{"whois "}, Need::Above, &R::Whois, 0, false, Act::Whois},
        {{"resources"}, Need::AtLeast, &R::Resources, 0, false, Act::Resources},
        {{"showidle"}, Need::AtLeast, &R::ShowIdle, 0, false, Act::ShowIdle},
        {{"delqueue", "clearsend"}, Need::AtLeast, &R::DelQueue, 0, false, Act::DelQueue},
        {{"addsafe ", "safeadd "}, Need::AtLeast, &R::AddSafe, 0, false, Act::AddSafe},
        {{"adddes "}, Need::AtLeast, &R::AddDes, 0, false, Act::AddDes},
        {{"delsafe ", "safedel "}, Need::AtLeast, &R::DelSafe, 0, false, Act::DelSafe},
        {{"deldes "}, Need::AtLeast, &R::DelDes, 0, false, Act::DelDes},
        {{"addshit ", "shitadd "}, Need::AtLeast, &R::AddShit, 0, false, Act::AddShit},
        {{"delshit ", "shitdel "}, Need::AtLeast, &R::DelShit, 0, false, Act::DelShit},
        {{"clearlog"}, Need::Exactly, &R::ClearLog, 0, false, Act::ClearLog},
        {{"listrank "}, Need::AtLeast, &R::ListRank, 0, false, Act::ListRank},
        {{"listusers", "listaccess", "accesslist"}, Need::AtLeast, &R::ListUsers, 0, false, Act::ListUsers},
        {{"listsafe", "safelist"}, Need::AtLeast, &R::ListSafe, 0, false, Act::ListSafe},
        {{"listdes"}, Need::AtLeast, &R::ListDes, 0, false, Act::ListDes},
        {{"listshit", "shitlist"}, Need::AtLeast, &R::ListShit, 0, false, Act::ListShit},
        {{"about"}, Need::Fixed, nullptr, 11, false, Act::About},
        {{"ib "}, Need::AtLeast, &R::IB, 0, false, Act::IB},
        {{"protect "}, Need::AtLeast, &R::Protect, 0, false, Act::Protect},
        {{"?trigger"}, Need::Fixed, nullptr, 10, false, Act::Trigger},
        {{"trigger"}, Need::Fixed, nullptr, 10, false, Act::Trigger},
        {{}, Need::Fixed, nullptr, 10, false, Act::BotName},
        {{"idle "}, Need::AtLeast, &R::Idle, 0, false, Act::Idle},
        {{"seen "}, Need::AtLeast, &R::Seen, 0, false, Act::Seen},
        {{"shutdown"}, Need::AtLeast, &R::Shutdown, 0, false, Act::Shutdown},
        {{"reload"}, Need::AtLeast, &R::Reload, 0, false, Act::Reload},
    }};
    return rows;
}

// The five set words (setname, setpass, settrigger, setserver, setprivs) match no row: like any
// unknown word they end the call with no effect and no reply.

bool Matches(const Row& row, std::string_view word, std::string_view botWord) {
    if (row.act == Act::BotName) return !botWord.empty() && word == botWord;
    for (std::string_view w : row.words)
        if (!w.empty() && w == word) return true;
    return false;
}

bool Qualifies(const Row& row, int level, const CommandRequirements& reqs) {
    switch (row.need) {
        case Need::AtLeast: return level >= reqs.*(row.field);
        case Need::Above: return level > reqs.*(row.field);
        case Need::Exactly: return level == reqs.*(row.field);
        case Need::Fixed: return level >= row.fixed;
        case Need::Nobody: return true;
    }
    return false;
}

}  // namespace

void CommandInterpreter::Whisper(const std::string& user, std::string_view reply) {
    std::string line = "/w " + user;
    line += reply;
    Post(p_.out, line);
}

void CommandInterpreter::RunCommand(const std::string& rawUser, std::string_view text) {
    const std::string user(CutAtLineBreak(rawUser));
    text = CutAtLineBreak(text);
    const std::string botWord = p_.state.BotName.empty() ? std::string() : text::Lower(p_.state.BotName) + " ";

    // The bot-name form ("relay say hi") continues with the rest of the text: a loop, so that
    // any length of chain runs in constant stack.
    for (;;) {
        if (text.empty()) return;
        const std::size_t blank = text.find(' ');
        const std::string word = text::Lower(blank == std::string_view::npos ? text : text.substr(0, blank + 1));
        const std::string_view arg = text.substr(word.size());

        const Row* row = nullptr;
        for (const Row& r : Table()) {
            if (Matches(r, word, botWord)) {
                row = &r;
                break;
            }
        }
        if (!row) return;  // also the set words and anything unknown
        const int level = p_.lists.GetAccess(user);
        if (!Qualifies(*row, level, p_.reqs)) return;
        if (row->ops && !p_.state.HaveOps) return;

        switch (row->act) {
            case Act::Say: SayFiltered(arg); break;
            case Act::Server: Whisper(user, " Current Server is: " + p_.state.cServer); break;
            case Act::Join: Post(p_.out, "/join " + std::string(arg)); break;
            case Act::Ban: p_.moderation.BanMatching(arg); break;
            case Act::Kick: p_.moderation.KickMatching(arg); break;
            case Act::Nothing: break;
            case Act::AddUser: p_.moderation.AddUserCmd(user, arg); break;
            case Act::DelUser: p_.lists.DeleteAccess(p_.lists.GetAccessIndex(arg)); break;
            case Act::IdleAdd: p_.idle.AddIdle(arg); break;
            case Act::Unban: Post(p_.out, "/unban " + std::string(arg)); break;
            case Act::Designated:
                Whisper(user, " Currently have " + p_.state.DesignatedUser + " designated.");
                break;
            case Act::Designate:
                Post(p_.out, "/designate " + std::string(arg));
                Whisper(user, " designated: " + std::string(arg));
                break;
            case Act::Rejoin: RejoinChannel(); break;
            case Act::PingHost: p_.ping.PingHost(std::string(arg)); break;
            case Act::Lag: p_.ping.PingHost(p_.state.cServer); break;
            case Act::WhoAmI: Whisper(user, " You currently have: " + text::ToDecimal(level) + " privileges."); break;
            case Act::Whois: p_.moderation.WhoisCmd(arg, user); break;
            case Act::Resources:
                Post(p_.out, "Current resources left: " + text::ToDecimal(p_.system.freeResourcesPercent()) + "%.");
                break;
            case Act::ShowIdle:
                if (std::optional<std::string> msg = p_.idle.GetIdleMessage()) Post(p_.out, *msg);
                break;
            case Act::DelQueue: p_.out.ClearSend(); break;
            case Act::AddSafe: p_.moderation.AddSafeCmd(arg, user); break;
            case Act::AddDes: p_.moderation.AddDesCmd(arg, user); break;
            case Act::DelSafe: p_.lists.DeleteSafeEntry(p_.lists.GetSafeIndex(arg)); break;
            case Act::DelDes: p_.lists.DeleteDesEntry(p_.lists.GetDesIndex(arg)); break;
            case Act::AddShit: p_.moderation.AddShitCmd(arg, user); break;
            case Act::DelShit: p_.lists.DeleteShitEntry(p_.lists.GetShitIndex(arg)); break;
            case Act::ClearLog: p_.output.view().clearPane(ui::Pane::Log); break;
            case Act::ListRank: p_.replies.ListRankCmd(user, arg); break;
            case Act::ListUsers: p_.replies.ListAccessCmd(user); break;
            case Act::ListSafe: p_.replies.ListSafeCmd(user); break;
            case Act::ListDes: p_.replies.ListDesCmd(user); break;
            case Act::ListShit: p_.replies.ListShitCmd(user); break;
            case Act::About: Whisper(user, kAboutText); break;
            case Act::IB: IBCmd(arg, user); break;
            case Act::Protect: ProtectCmd(arg, user); break;
            case Act::Trigger: Whisper(user, " Current trigger: " + p_.state.Trigger); break;
            case Act::BotName:
                text = arg;
                continue;
            case Act::Idle: p_.idle.IdleCmd(user, arg); break;
            case Act::Seen: SeenCmd(user, arg); break;
            case Act::Shutdown:
                p_.idle.Stop();
                p_.control.Shutdown();
                break;
            case Act::Reload: p_.control.RefreshSettings(); break;
        }
        return;
    }
}

void CommandInterpreter::SayFiltered(std::string_view text) {
    text = CutAtLineBreak(text);
    for (const std::string& prefix : p_.state.DisabledPrefixes) {
        if (prefix == "<>") continue;
        if (text.substr(0, prefix.size()) == prefix) return;  // an empty prefix blocks everything
    }
    if (text.empty()) return;  // nothing to say
    Post(p_.out, text);
}

void CommandInterpreter::RejoinChannel() {
    p_.state.Rejoining = true;
    p_.state.RejoinTick = p_.clock.tickMs();
    p_.out.ClearSend();
    p_.out.wSendData(std::string("/join ") + core::kPlaceholderChannel + "\r\n");
    p_.out.wSendData("/join " + std::string(CutAtLineBreak(p_.state.CurrentChannel)) + "\r\n");
    p_.state.Rejoining = false;
}

namespace {

// "on" → true, "off" → false, anything else → no change.
std::optional<bool> OnOff(std::string_view arg) {
    const std::string word = text::Lower(text::FirstWord(arg));
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

}  // namespace

void CommandInterpreter::ProtectCmd(std::string_view arg, const std::string& user) {
    const std::optional<bool> on = OnOff(arg);
    if (!on) return;
    p_.control.ClickBox(ui::Box::Protection, *on);
    Whisper(user, *on ? " Protection Enabled." : " Protection Disabled.");
}

void CommandInterpreter::IBCmd(std::string_view arg, const std::string& user) {
    const std::optional<bool> on = OnOff(arg);
    if (!on) return;
    p_.control.ClickBox(ui::Box::InterBot, *on);
    Whisper(user, *on ? " Interbot Enabled." : " Interbot Disabled.");
}

void CommandInterpreter::SeenCmd(const std::string& user, std::string_view arg) {
    const std::string name(text::FirstWord(arg));
    // An empty name is nobody (not the roster's empty first entry).
    const int index = name.empty() ? -1 : p_.roster.GetRosterIndex(name);
    if (index < 0) {
        Whisper(user, " I do not see " + name + " in the channel.");
        return;
    }
    Whisper(user, " I have seen " + name + " in the channel continuously for " +
                      p_.idle.FormatDuration(p_.roster.at(index).JoinTick));
}

}  // namespace commands
