/*
 * Turns a line of text from a user into a command of the command table. RunCommand cuts off the
 * first word, looks it up among the word forms sorted by place, checks the user's level and the
 * bot's operator status, then calls the form's action, which may hand back more text to run. The
 * other methods are actions too long for a line in the table, whose lambdas call them through the
 * CommandCall. Text that fails a check ends without a reply.
 */
#include "commands/CommandInterpreter.h"

#include <algorithm>
#include <vector>

#include "commands/CommandTable.h"
#include "text/Text.h"

namespace commands {

namespace {

// One word form with the command it belongs to.
struct Form {
    const CommandWord* word;
    const CommandRow* command;
};

// Every word form of the command table, in the interpreter's order.
const std::vector<Form>& Forms() {
    // Built on the first call and kept: the table is constant, so the pointers into it stay valid.
    static const std::vector<Form> forms = [] {
        std::vector<Form> v;
        for (const CommandRow& row : CommandTable())
            for (const CommandWord& w : row.words)
                if (w.used()) v.push_back({&w, &row});
        // Forms with equal places keep their table order, as the set words do, which share place
        // 43.
        std::stable_sort(v.begin(), v.end(),
                         [](const Form& a, const Form& b) { return a.word->order < b.word->order; });
        return v;
    }();
    return forms;
}

bool Matches(const Form& form, std::string_view word, std::string_view botWord) {
    if (form.word->botName) return !botWord.empty() && word == botWord;
    // A spelling that ends in a blank wants an argument: "ban " fits "ban x" but not "ban", while
    // "lag" does not fit "lag x".
    for (std::string_view s : form.word->spellings)
        if (!s.empty() && s == word) return true;
    return false;
}

bool Qualifies(const Form& form, int level, const settings::CommandRequirements& reqs) {
    // A row without a field has a fixed level, kept in defaultLevel; for the others the record is
    // read at each call, so a changed level counts at once.
    const int required = form.command->field ? reqs.*(form.command->field) : form.command->defaultLevel;
    switch (form.word->need) {
        case Need::AtLeast: return level >= required;
        case Need::Above: return level > required;
        case Need::Exactly: return level == required;
        case Need::Anyone: return true;
    }
    return false;
}

}  // namespace

void CommandInterpreter::RunCommand(const std::string& rawUser, std::string_view text) {
    const std::string user(text::CutAtLineBreak(rawUser));
    text = text::CutAtLineBreak(text);
    const std::string botWord = p_.channel.botName().empty() ? std::string() : text::Lower(p_.channel.botName()) + " ";

    // The bot-name form ("relay say hi") continues with the rest of the text: a loop, so that
    // any length of chain runs in constant stack.
    for (;;) {
        if (text.empty()) return;
        const std::size_t blank = text.find(' ');
        // The blank stays with the word: "Say hi" gives "say " and the argument "hi". The argument
        // is cut by the length of the lowered word, so lowering must not change the length.
        const std::string word = text::Lower(blank == std::string_view::npos ? text : text.substr(0, blank + 1));
        const std::string_view arg = text.substr(word.size());

        const Form* form = nullptr;
        // The first fit decides, and no later form is tried if its level check fails. A bot named
        // "say" is therefore not reached by name, since "say " has place 1 and the bot's name 38.
        for (const Form& f : Forms()) {
            if (Matches(f, word, botWord)) {
                form = &f;
                break;
            }
        }
        if (!form) return;  // an unknown word
        const int level = p_.lists.GetAccess(user);
        if (!Qualifies(*form, level, p_.reqs)) return;
        if (form->word->needsOps && !p_.channel.haveOps()) return;

        CommandCall call{*this, p_, user, arg, level};
        form->word->run(call);
        if (!call.runNext) return;
        text = call.next;
    }
}

void CommandInterpreter::SayFiltered(std::string_view text) {
    text = text::CutAtLineBreak(text);
    for (const std::string& prefix : p_.options.disabledPrefixes) {
        // The entry "<>" blocks nothing, even for a text that starts with it.
        if (prefix == "<>") continue;
        if (text.substr(0, prefix.size()) == prefix) return;  // an empty prefix blocks everything
    }
    if (text.empty()) return;  // nothing to say
    net::Post(p_.out, text);
}

void CommandInterpreter::RejoinChannel() {
    p_.out.RejoinedAt(p_.clock.tickMs());
    p_.out.ClearSend();
    // Two joins go out, the placeholder channel first and then the current one. The text for
    // wSendData carries its own line end.
    p_.out.wSendData(std::string("/join ") + chat::kPlaceholderChannel + "\r\n");
    p_.out.wSendData("/join " + std::string(text::CutAtLineBreak(p_.channel.currentChannel())) + "\r\n");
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
    // Without a clear "on" or "off" the box stays as it is and the user gets no answer.
    if (!on) return;
    p_.control.ClickBox(settings::Switch::Protection, *on);
    net::Whisper(p_.out, user, *on ? " Protection Enabled." : " Protection Disabled.");
}

void CommandInterpreter::IBCmd(std::string_view arg, const std::string& user) {
    const std::optional<bool> on = OnOff(arg);
    if (!on) return;
    p_.control.ClickBox(settings::Switch::InterBot, *on);
    net::Whisper(p_.out, user, *on ? " Interbot Enabled." : " Interbot Disabled.");
}

void CommandInterpreter::SeenCmd(const std::string& user, std::string_view arg) {
    const std::string name(text::FirstWord(arg));
    // An empty name is nobody (not the roster's empty first entry).
    const int index = name.empty() ? -1 : p_.roster.GetRosterIndex(name);
    if (index < 0) {
        net::Whisper(p_.out, user, " I do not see " + name + " in the channel.");
        return;
    }
    net::Whisper(p_.out, user, " I have seen " + name + " in the channel continuously for " +
                      p_.idle.FormatDuration(p_.roster.at(index).joinTick));
}

}  // namespace commands
