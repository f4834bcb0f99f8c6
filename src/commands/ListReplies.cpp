#include "commands/ListReplies.h"

#include <functional>
#include <vector>

#include "text/Text.h"

namespace commands {

namespace {

// One element's entry text; an empty text is skipped (but still counts for the length test).
using EntryAt = std::function<std::string(std::size_t)>;

void Remote(net::Outbox& out, const std::string& user, const std::string& header, const std::string& continued,
            std::size_t count, const EntryAt& entry) {
    const std::string start = net::WhisperLine(user, "");
    std::string line = start + header;
    for (std::size_t i = 0; i < count; ++i) {
        if (line.size() > kListLineLimit) {
            net::Post(out, line);
            line = start + continued;
        }
        const std::string e = entry(i);
        if (!e.empty()) line += e + ", ";
    }
    net::Post(out, line);
}

void Local(output::Output& output, const std::string& header, std::size_t count, const EntryAt& entry) {
    std::string line = header;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string e = entry(i);
        if (!e.empty()) line += e + ", ";
    }
    output.ShowTxt(line + "\r\n");
}

EntryAt Names(const std::vector<std::string>& names) {
    return [&names](std::size_t i) { return names[i]; };
}

EntryAt Tags(const std::vector<moderation::ShitEntry>& shit) {
    return [&shit](std::size_t i) { return shit[i].tag; };
}

EntryAt Access(const std::vector<moderation::AccessEntry>& users) {
    return [&users](std::size_t i) {
        const auto& u = users[i];
        return u.name.empty() ? std::string() : u.name + " - " + text::ToDecimal(u.level);
    };
}

EntryAt Rank(const std::vector<moderation::AccessEntry>& users, int level) {
    return [&users, level](std::size_t i) {
        const auto& u = users[i];
        return u.level == level ? u.name : std::string();
    };
}

std::string RankHeader(int level) { return "Users with " + text::ToDecimal(level) + " priviliges: "; }

}  // namespace

std::optional<int> ParseRank(std::string_view s) {
    const std::optional<long long> n = text::ParseRounded(s);
    if (!n || *n < -32768 || *n > 32767) return std::nullopt;
    return static_cast<int>(*n);
}

void ListReplies::ListSafeCmd(const std::string& user) {
    Remote(out_, user, " Safelist: ", " Safelist continued: ", lists_.safe().size(), Names(lists_.safe()));
}

void ListReplies::ListDesCmd(const std::string& user) {
    Remote(out_, user, " Autodes list: ", " Autodes continued: ", lists_.autodes().size(),
           Names(lists_.autodes()));
}

void ListReplies::ListShitCmd(const std::string& user) {
    Remote(out_, user, " Shitlist: ", " Shitlist continued: ", lists_.shit().size(), Tags(lists_.shit()));
}

void ListReplies::ListAccessCmd(const std::string& user) {
    Remote(out_, user, " Accesslist: ", " Accesslist continued: ", lists_.users().size(),
           Access(lists_.users()));
}

void ListReplies::ListRankCmd(const std::string& user, std::string_view level) {
    const std::optional<int> rank = ParseRank(level);
    if (!rank) {
        net::Whisper(out_, user, std::string(" ") + kRankFormatError);
        return;
    }
    Remote(out_, user, " " + RankHeader(*rank), " continued: ", lists_.users().size(),
           Rank(lists_.users(), *rank));
}

void ListReplies::ListSafeCon() { Local(output_, "Safelist: ", lists_.safe().size(), Names(lists_.safe())); }

void ListReplies::ListDesCon() {
    Local(output_, "Autodes list: ", lists_.autodes().size(), Names(lists_.autodes()));
}

void ListReplies::ListShitCon() { Local(output_, "Shitlist: ", lists_.shit().size(), Tags(lists_.shit())); }

void ListReplies::ListAccessCon() {
    Local(output_, "Accesslist: ", lists_.users().size(), Access(lists_.users()));
}

void ListReplies::ListRankCon(std::string_view level) {
    const std::optional<int> rank = ParseRank(level);
    if (!rank) {
        output_.ShowTxt(std::string(kRankFormatError) + "\r\n");
        return;
    }
    Local(output_, RankHeader(*rank), lists_.users().size(), Rank(lists_.users(), *rank));
}

}  // namespace commands
