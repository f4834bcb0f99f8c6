/*
 * Binds each chat command to the level it asks for, its place in the dialog and the code that runs
 * it, in one constant table. Small helpers build the rows at compile time, and the checks after
 * the table stop the build when rows contradict each other. CommandTable hands the rows out; the
 * interpreter sorts their word forms by place and runs the first that fits. The actions are
 * lambdas without captures, so what they need about the speaker, the argument and the program's
 * parts comes in through the CommandCall.
 */
#include "commands/CommandTable.h"

#include <initializer_list>
#include <optional>

#include "commands/CommandInterpreter.h"
#include "text/Text.h"

namespace commands {

// The reply goes to the user who gave the command. Reply texts in the table start with a blank, as
// those of the interpreter's own methods do.
void CommandCall::Whisper(std::string_view reply) const { net::Whisper(p.out, user, reply); }

namespace {

using R = settings::CommandRequirements;
using Spellings = std::array<std::string_view, 3>;

// Saving and being in the file are separate matters: the ListShit level is read from the file, yet
// its dialog field is kMemoryOnly.
constexpr bool kSaved = true, kMemoryOnly = false;
// The rows marked kNoKeyInFile, SetPrivs and SetPass, have the default 0 and words that do
// nothing.
constexpr bool kInFile = true, kNoKeyInFile = false;
constexpr bool kNeedsOps = true;

constexpr DialogPlace Field(const char* caption, int place, bool saved) { return {caption, place, saved}; }
// Its place is not above 0, which keeps the row out of the count in DialogPlacesAreOneToN. Fixed
// rows depend on this, because a place without a key fails that check.
constexpr DialogPlace kNoField{};

// The default arguments cover the common case, so a row names the level rule or operator status
// only when it differs. Spellings fill the array from the front, and the empty ones left over are
// skipped in matching. Whether a spelling ends in a blank decides if the word takes an argument.
constexpr CommandWord Word(int order, Spellings spellings, CommandHandler run, Need need = Need::AtLeast,
                           bool needsOps = false) {
    // The fifth value is the bot-name mark. It is false here because the word is matched by
    // spelling; the one form matched by the bot's name fills in a CommandWord directly.
    return {spellings, order, need, needsOps, false, run};
}

// A word that is recognised and does nothing.
constexpr CommandWord NoEffect(int order, std::string_view spelling) {
    // Need::Anyone lets the word through at any level, so the row's level plays no part. The
    // action is an empty lambda and not a null one because the interpreter calls run without
    // testing it.
    return {{spelling}, order, Need::Anyone, false, false, [](CommandCall&) {}};
}

// Gives every row the same array of two forms. A place that is not filled stays an empty
// CommandWord, which Forms() leaves out by asking used(). An empty list is allowed and gives a row
// that only carries a level.
constexpr std::array<CommandWord, 2> Words(std::initializer_list<CommandWord> words) {
    std::array<CommandWord, 2> out{};
    // A throw cannot be evaluated in a constant expression, and kRows is one, so a third form in a
    // row is a build error and not an exception at run time.
    if (words.size() > out.size()) throw "a row holds at most two word forms";  // stops the compile
    std::size_t i = 0;
    for (const CommandWord& w : words) out[i++] = w;
    return out;
}

// A command guarded by the level of its own [Commands] key.
constexpr CommandRow Keyed(const char* key, std::uint8_t R::*field, std::uint8_t defaultLevel, bool inFile,
                           DialogPlace dialog, std::initializer_list<CommandWord> words) {
    // The field is a pointer to a member and not a value, so the table can stay constant while the
    // levels it refers to are loaded and changed in the record.
    return {key, field, defaultLevel, inFile, dialog, Words(words)};
}

// A command whose level is fixed and has no key.
constexpr CommandRow Fixed(std::uint8_t level, std::initializer_list<CommandWord> words) {
    // With no field to read, Qualifies compares against this level directly. Fixed(11, ...) lets
    // level 11 and above through and turns 10 away, whatever the settings say.
    return {nullptr, nullptr, level, false, kNoField, Words(words)};
}

// Each row: the [Commands] key, the level it feeds, its default, whether the file carries the
// key, the dialog's caption with its place and whether closing writes it; then each word form
// with its place in the interpreter's order, its spellings, its action, and the level rule and
// operator status when they are not "at least the level" and "not needed".
constexpr CommandRow kRows[] = {
    Keyed("Rejoin", &R::Rejoin, 80, kInFile, Field("Rejoin", 12, kSaved),
          {Word(13, {"rejoin"}, [](CommandCall& c) { c.self.RejoinChannel(); })}),
    Keyed("Say", &R::Say, 80, kInFile, Field("Say", 1, kSaved),
          {Word(1, {"say "}, [](CommandCall& c) { c.self.SayFiltered(c.arg); })}),
    Keyed("Join", &R::Join, 80, kInFile, Field("Join", 2, kSaved),
          {Word(3, {"join "}, [](CommandCall& c) { net::Post(c.p.out, "/join " + std::string(c.arg)); })}),
    Keyed("AddUser", &R::AddUser, 100, kInFile, Field("AddUser", 32, kSaved),
          {Word(7, {"adduser "}, [](CommandCall& c) { c.p.listCommands.AddUserCmd(c.user, c.arg); })}),
    Keyed("DelUser", &R::DelUser, 100, kInFile, Field("DelUser", 21, kSaved),
          {Word(8, {"deluser "}, [](CommandCall& c) { c.p.lists.DeleteAccess(c.p.lists.GetAccessIndex(c.arg)); })}),
    Keyed("IdleAdd", &R::IdleAdd, 80, kInFile, kNoField,
          {Word(9, {"idleadd "}, [](CommandCall& c) { c.p.idle.AddIdle(c.arg); })}),
    Keyed("Designate", &R::Designate, 60, kInFile, Field("Designate", 8, kSaved),
          {Word(12, {"designate "},
                [](CommandCall& c) {
                    net::Post(c.p.out, "/designate " + std::string(c.arg));
                    // Sent right after the request is posted, without waiting for the server's
                    // answer: it confirms that the request was made, not that it took effect.
                    c.Whisper(" designated: " + std::string(c.arg));
                },
                Need::AtLeast, kNeedsOps)}),
    Keyed("Designated", &R::Designated, 40, kInFile, Field("D-esed", 9, kSaved),
          {Word(11, {"designated"},
                [](CommandCall& c) { c.Whisper(" Currently have " + c.p.channel.heir() + " designated."); },
                Need::AtLeast, kNeedsOps)}),
    Keyed("Server", &R::Server, 30, kInFile, Field("Server", 6, kSaved),
          {Word(2, {"server"}, [](CommandCall& c) { c.Whisper(" Current Server is: " + c.p.channel.server()); })}),
    Keyed("Ban", &R::Ban, 70, kInFile, Field("Ban", 3, kSaved),
          {Word(4, {"ban "}, [](CommandCall& c) { c.p.protection.BanMatching(c.arg); }, Need::AtLeast, kNeedsOps)}),
    Keyed("Kick", &R::Kick, 60, kInFile, Field("Kick", 5, kSaved),
          {Word(5, {"kick "}, [](CommandCall& c) { c.p.protection.KickMatching(c.arg); }, Need::AtLeast,
                kNeedsOps)}),
    Keyed("Unban", &R::Unban, 70, kInFile, Field("Unban", 4, kSaved),
          {Word(10, {"unban "}, [](CommandCall& c) { net::Post(c.p.out, "/unban " + std::string(c.arg)); },
                Need::AtLeast, kNeedsOps)}),
    Keyed("ListDes", &R::ListDes, 40, kInFile, Field("ListDes", 17, kSaved),
          {Word(31, {"listdes"}, [](CommandCall& c) { c.p.replies.ListDesCmd(c.user); })}),
    Keyed("ListShit", &R::ListShit, 40, kInFile, Field("ListShit", 16, kMemoryOnly),
          {Word(32, {"listshit", "shitlist"}, [](CommandCall& c) { c.p.replies.ListShitCmd(c.user); })}),
    Keyed("ListSafe", &R::ListSafe, 40, kInFile, Field("ListSafe", 19, kMemoryOnly),
          {Word(30, {"listsafe", "safelist"}, [](CommandCall& c) { c.p.replies.ListSafeCmd(c.user); })}),
    Keyed("ListRank", &R::ListRank, 40, kInFile, Field("ListRank", 15, kMemoryOnly),
          {Word(28, {"listrank "}, [](CommandCall& c) { c.p.replies.ListRankCmd(c.user, c.arg); })}),
    Keyed("ListUsers", &R::ListUsers, 40, kInFile, Field("ListUsers", 18, kMemoryOnly),
          {Word(29, {"listusers", "listaccess", "accesslist"},
                [](CommandCall& c) { c.p.replies.ListAccessCmd(c.user); })}),
    Keyed("Shutdown", &R::Shutdown, 100, kInFile, Field("Shutdown", 36, kSaved),
          {Word(41, {"shutdown"},
                [](CommandCall& c) {
                    // The anti-idle timer is stopped before the shutdown begins, so that none of
                    // its ticks can post a message while the shutdown runs.
                    c.p.idle.Stop();
                    c.p.control.Shutdown();
                })}),
    // The word has no effect; the level is there for a remote disconnect.
    Keyed("Disconnect", &R::Disconnect, 100, kInFile, Field("Disconnect", 37, kSaved), {NoEffect(6, "disconnect")}),
    Keyed("ClearLog", &R::ClearLog, 90, kInFile, Field("ClearLog", 42, kSaved),
          {Word(27, {"clearlog"}, [](CommandCall& c) { c.p.output.ClearLog(); }, Need::Exactly)}),
    Keyed("Idle", &R::Idle, 70, kInFile, Field("Idle", 38, kSaved),
          {Word(39, {"idle "}, [](CommandCall& c) { c.p.idle.IdleCmd(c.user, c.arg); })}),
    Keyed("IB", &R::IB, 80, kInFile, Field("IB", 40, kSaved),
          {Word(34, {"ib "}, [](CommandCall& c) { c.self.IBCmd(c.arg, c.user); })}),
    Keyed("Reload", &R::Reload, 80, kInFile, Field("Reload", 41, kSaved),
          {Word(42, {"reload"}, [](CommandCall& c) { c.p.control.RefreshSettings(); })}),
    Keyed("Protect", &R::Protect, 80, kInFile, Field("Protect", 39, kSaved),
          {Word(35, {"protect "}, [](CommandCall& c) { c.self.ProtectCmd(c.arg, c.user); })}),
    Keyed("AddSafe", &R::AddSafe, 70, kInFile, Field("AddSafe", 29, kSaved),
          {Word(21, {"addsafe ", "safeadd "}, [](CommandCall& c) { c.p.listCommands.AddSafeCmd(c.arg, c.user); })}),
    Keyed("AddShit", &R::AddShit, 80, kInFile, Field("AddShit", 30, kSaved),
          {Word(25, {"addshit ", "shitadd "}, [](CommandCall& c) { c.p.listCommands.AddShitCmd(c.arg, c.user); })}),
    Keyed("AddDes", &R::AddDes, 80, kInFile, Field("AddDes", 31, kSaved),
          {Word(22, {"adddes "}, [](CommandCall& c) { c.p.listCommands.AddDesCmd(c.arg, c.user); })}),
    Keyed("Seen", &R::Seen, 40, kInFile, Field("Seen", 35, kSaved),
          {Word(40, {"seen "}, [](CommandCall& c) { c.self.SeenCmd(c.user, c.arg); })}),
    // Levels that no command consults.
    Keyed("Dnd", &R::Dnd, 85, kInFile, Field("Dnd", 34, kSaved), {}),
    Keyed("Squelch", &R::Squelch, 80, kInFile, Field("Squelch", 27, kSaved), {}),
    Keyed("Unsquelch", &R::Unsquelch, 70, kInFile, Field("UnSquelch", 28, kSaved), {}),
    // The set words are recognised and change nothing.
    Keyed("SetTrigger", &R::SetTrigger, 100, kInFile, kNoField, {NoEffect(43, "settrigger ")}),
    Keyed("SetPrivs", &R::SetPrivs, 0, kNoKeyInFile, Field("SetPrivs", 25, kMemoryOnly), {NoEffect(43, "setprivs ")}),
    Keyed("SetName", &R::SetName, 100, kInFile, Field("SetName", 23, kMemoryOnly), {NoEffect(43, "setname ")}),
    Keyed("SetPass", &R::SetPass, 0, kNoKeyInFile, Field("SetPass", 24, kMemoryOnly), {NoEffect(43, "setpass ")}),
    Keyed("SetServer", &R::SetServer, 100, kInFile, Field("SetServer", 22, kMemoryOnly), {NoEffect(43, "setserver ")}),
    Keyed("Lag", &R::Lag, 30, kInFile, Field("Lag/Ping", 14, kMemoryOnly),
          {Word(14, {"ping "}, [](CommandCall& c) { c.p.ping.PingHost(std::string(c.arg)); }),
           Word(15, {"lag"}, [](CommandCall& c) { c.p.ping.PingHost(c.p.channel.server()); })}),
    Keyed("Whois", &R::Whois, 20, kInFile, Field("Whois", 11, kMemoryOnly),
          {Word(16, {"whoami"},
                [](CommandCall& c) {
                    // The level is the one RunCommand just looked up for this speaker. Need::Above
                    // makes the bound strict: with the default of 20, a speaker at 20 gets no
                    // answer and one at 21 does.
                    c.Whisper(" You currently have: " + text::ToDecimal(c.level) + " privileges.");
                },
                Need::Above),
           Word(17, {"whois "}, [](CommandCall& c) { c.p.listCommands.WhoisCmd(c.arg, c.user); }, Need::Above)}),
    Keyed("ShowIdle", &R::ShowIdle, 40, kInFile, Field("ShowIdle", 13, kMemoryOnly),
          {Word(19, {"showidle"},
                [](CommandCall& c) {
                    // There may be no message, for example with an idle type outside 1 to 5 or a
                    // random pick with nothing stored, and then the command stays silent. The
                    // anti-idle timer need not be running for this.
                    if (std::optional<std::string> msg = c.p.idle.GetIdleMessage()) net::Post(c.p.out, *msg);
                })}),
    Keyed("DelQueue", &R::DelQueue, 70, kInFile, Field("DelQueue", 20, kMemoryOnly),
          {Word(20, {"delqueue", "clearsend"}, [](CommandCall& c) { c.p.out.ClearSend(); })}),
    Keyed("DelShit", &R::DelShit, 70, kInFile, Field("DelShit", 33, kSaved),
          {Word(26, {"delshit ", "shitdel "},
                [](CommandCall& c) { c.p.lists.DeleteShitEntry(c.p.lists.GetShitIndex(c.arg)); })}),
    Keyed("DelSafe", &R::DelSafe, 70, kInFile, Field("DelSafe", 26, kSaved),
          {Word(23, {"delsafe ", "safedel "},
                [](CommandCall& c) { c.p.lists.DeleteSafeEntry(c.p.lists.GetSafeIndex(c.arg)); })}),
    Keyed("DelDes", &R::DelDes, 80, kInFile, Field("DelDes", 7, kSaved),
          {Word(24, {"deldes "}, [](CommandCall& c) { c.p.lists.DeleteDesEntry(c.p.lists.GetDesIndex(c.arg)); })}),
    Keyed("Resources", &R::Resources, 40, kInFile, Field("Resources", 10, kSaved),
          {Word(18, {"resources"},
                [](CommandCall& c) {
                    // Posted like the bot's own talk and not whispered to the speaker, unlike the
                    // answers of "server" and "whoami".
                    net::Post(c.p.out,
                         "Current resources left: " + text::ToDecimal(c.p.system.freeResourcesPercent()) + "%.");
                })}),

    Fixed(11, {Word(33, {"about"}, [](CommandCall& c) { c.Whisper(kAboutText); })}),
    Fixed(10, {Word(36, {"?trigger"}, [](CommandCall& c) { c.Whisper(" Current trigger: " + c.p.options.trigger); })}),
    Fixed(10, {Word(37, {"trigger"}, [](CommandCall& c) { c.Whisper(" Current trigger: " + c.p.options.trigger); })}),
    // The speaker may address the bot by name: the rest of the text is the command.
    Fixed(10, {CommandWord{{}, 38, Need::AtLeast, false, true, [](CommandCall& c) {
                               // The argument starts behind the name and its blank, so for a bot
                               // called relay, "relay say hi" hands on "say hi".
                               c.next = c.arg;
                               // Makes RunCommand go round again instead of returning. The next
                               // word passes its own level and operator checks there, so level 10
                               // here opens only the way to them, not the command behind the name.
                               c.runNext = true;
                           }}}),
};

// What the compiler checks, so that a row left short fails the build instead of leaving a
// level unread or a word without an action.
constexpr bool KeysAndFieldsGoTogether() {
    // Qualifies looks at the field alone. A key without a field would name a level that is never
    // compared, and a field without a key would have no name to be set by.
    for (const CommandRow& r : kRows)
        if ((r.key == nullptr) != (r.field == nullptr)) return false;
    return true;
}

// Compares each keyed row with the rows after it, so that no two feed the same field, and then
// compares the count with the size of the record. Distinct fields in the right number leave none
// out: 44 keyed rows need a record of 44 bytes. This works only while every level is a single
// byte; a wider member makes the size larger and the build fails.
constexpr bool EveryFieldOnce() {
    std::size_t keyed = 0;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (!kRows[i].field) continue;
        ++keyed;
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[j].field == kRows[i].field) return false;
    }
    // The record holds one byte per level, so this count is every field of it.
    return keyed == sizeof(settings::CommandRequirements);
}

// Goes through both form places of each row, the unfilled ones included, because a half-filled
// form would otherwise just be missing from the interpreter's list and its word would count as
// unknown.
constexpr bool EveryWordHasAnActionAndAPlace() {
    for (const CommandRow& r : kRows) {
        bool any = false;
        for (const CommandWord& w : r.words) {
            if (!w.used()) {
                // A form that is not in use must be empty throughout: a spelling or a bot-name
                // mark left in it means that something else was forgotten.
                if (!w.spellings[0].empty() || w.botName) return false;
                continue;
            }
            any = true;
            // A form is matched either by the bot's name or by its spellings, never by both, since
            // Matches returns before the spellings for a bot-name form. Places start at 1, so one
            // left at 0 is caught here.
            if (w.order <= 0 || (w.botName != w.spellings[0].empty())) return false;
        }
        // A keyed row may go without words, as Dnd, Squelch and Unsquelch do, because its level
        // still has a key and a dialog field.
        if (!r.key && !any) return false;  // a fixed-level row is a command
    }
    return true;
}

// Counts the rows that have a place, then looks for each number from 1 to that count. As there are
// as many numbers as rows, finding each once rules out gaps, doubles and places beyond the end: 1,
// 2, 2 fails at 2, and 1, 2, 4 fails at 3.
constexpr bool DialogPlacesAreOneToN() {
    int fields = 0;
    for (const CommandRow& r : kRows)
        if (r.dialog.place > 0) {
            // A dialog field stands for a keyed level, so it needs the key as well as a caption to
            // show.
            if (!r.key || !r.dialog.caption) return false;
            ++fields;
        }
    for (int place = 1; place <= fields; ++place) {
        int found = 0;
        // The comparison counts as 1 or 0, so found is the number of rows at this place.
        for (const CommandRow& r : kRows) found += r.dialog.place == place;
        if (found != 1) return false;
    }
    return true;
}

// The checks take effect only through these lines. They are evaluated by the compiler and cost
// nothing when the program runs.
static_assert(KeysAndFieldsGoTogether(), "a key without its field, or a field without its key");
static_assert(EveryFieldOnce(), "every level of the record is fed by exactly one row");
static_assert(EveryWordHasAnActionAndAPlace(), "every word form needs its place and its action");
static_assert(DialogPlacesAreOneToN(), "the dialog's fields take the places 1 to N once each");

}  // namespace

// The span refers to the constant array, which lives as long as the program, so a caller may keep
// pointers to rows and words, as Forms() does.
std::span<const CommandRow> CommandTable() { return kRows; }

}  // namespace commands
