#include "moderation/ListCommands.h"

#include <optional>
#include <vector>

#include "text/Text.h"

namespace moderation {

namespace {

constexpr const char* kAddUserFormat = "error in adding user, correct format: adduser <name> <access>";

struct NewUser {
    std::string name, levelText;
    int level;
};

// The name and level of an adduser; nothing when the level is missing or not 0..255, or the
// name is empty (the database holds no empty names).
std::optional<NewUser> ReadNewUser(std::string_view args) {
    auto fields = text::SplitBlanks(args);
    if (fields.size() < 2 || fields[0].empty()) return std::nullopt;
    const std::optional<std::uint8_t> level = text::ParseRoundedByte(fields[1]);
    if (!level) return std::nullopt;
    return NewUser{std::string(fields[0]), std::string(fields[1]), *level};
}

// The name of an addsafe or adddes: the whole text when it holds no blank, else its first word.
std::string_view ListName(std::string_view args) { return text::FirstWord(args); }

struct NewTag {
    std::string tag, reason;
};

NewTag ReadTag(std::string_view args) {
    if (args.find(' ') == std::string_view::npos) return {std::string(args), "Tagbanned."};
    return {text::TrimCopy(text::FirstWord(args)), text::TrimCopy(text::AfterFirstWord(args))};
}

}  // namespace

void ListCommands::AddUserCmd(const std::string& user, std::string_view args) {
    auto u = ReadNewUser(args);
    if (!u) {
        net::Whisper(queue_, user, std::string(" ") + kAddUserFormat);
        return;
    }
    lists_.AddAccess(u->name, u->level);
    net::Whisper(queue_, user, " added " + u->name + " to access with " + u->levelText + " privileges.");
}

void ListCommands::AddUserCon(std::string_view args) {
    auto u = ReadNewUser(args);
    if (!u) {
        out_.ShowTxt(std::string(kAddUserFormat) + "\r\n");
        return;
    }
    lists_.AddAccess(u->name, u->level);
    out_.ShowTxt("Added " + u->name + " to access with " + u->levelText + " privileges.\r\n");
}

void ListCommands::WhoisCmd(std::string_view args, const std::string& user) {
    std::string name(text::FirstWord(args));
    net::Whisper(queue_, user, " " + name + " has: " + text::ToDecimal(lists_.GetAccess(name)) + " privileges.");
}

void ListCommands::WhoisCon(std::string_view args) {
    std::string name(text::FirstWord(args));
    out_.ShowTxt(name + " has: " + text::ToDecimal(lists_.GetAccess(name)) + " privileges.\r\n");
}

// An empty name adds nothing, so it gets no "Added" reply either.
void ListCommands::AddSafeCmd(std::string_view args, const std::string& user) {
    std::string name(ListName(args));
    if (name.empty()) return;
    lists_.AddSafeEntry(name);
    net::Whisper(queue_, user, " Added: " + name + " to safelist.");
}

void ListCommands::AddSafeCon(std::string_view args) { lists_.AddSafeEntry(ListName(args)); }

void ListCommands::AddDesCmd(std::string_view args, const std::string& user) {
    std::string name(ListName(args));
    if (name.empty()) return;
    lists_.AddDesEntry(name);
    net::Whisper(queue_, user, " Added: " + name + " to autodes list.");
}

void ListCommands::AddDesCon(std::string_view args) { lists_.AddDesEntry(ListName(args)); }

void ListCommands::AddShitCmd(std::string_view args, const std::string& user) {
    NewTag t = ReadTag(args);
    if (t.tag.empty()) return;
    lists_.AddShitEntry(t.tag, t.reason);
    net::Whisper(queue_, user, " Added: " + t.tag + " to shitlist.");
}

void ListCommands::AddShitCon(std::string_view args) {
    NewTag t = ReadTag(args);
    lists_.AddShitEntry(t.tag, t.reason);
}

void ListCommands::AddToAccess(const std::string& selected) {
    if (selected.empty()) return;
    questions_.prompt("Access", "Enter ammount of access new user will have",
                 [this, selected](std::optional<std::string> answer) { accessAnswered(selected, answer); });
}

void ListCommands::accessAnswered(const std::string& selected, const std::optional<std::string>& answer) {
    if (!answer) return;
    auto number = text::ParseRounded(*answer);
    if (!number) return;
    // A number past the 16-bit range is out of range like any other above 100.
    if (*number < 0 || *number > 100 || !CheckChr(text::ToDecimal(*number))) {
        questions_.askRetryCancel("Error", "Access must be between 0 and 100", [this, selected](bool retry) {
            if (retry) AddToAccess(selected);
        });
        return;
    }
    // The lists as they are now: the user may have been added or removed meanwhile.
    lists_.AddAccess(selected, static_cast<int>(*number));
}

}  // namespace moderation
