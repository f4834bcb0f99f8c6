#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "net/Outbox.h"
#include "moderation/Lists.h"
#include "output/Output.h"

namespace commands {

inline constexpr const char* kRankFormatError =
    "Error in formating rank, check to make sure that the rank provided is valid.";
// A whisper line is flushed once it has grown past this many characters.
inline constexpr std::size_t kListLineLimit = 235;

// The rank of listrank: a whole number in the 16-bit range, a fraction rounded halves to even.
std::optional<int> ParseRank(std::string_view text);

// The list commands' answers: remote ones whispered in lines short enough for the server,
// console ones shown on one line in the log pane.
class ListReplies {
public:
    ListReplies(const moderation::Lists& lists, net::Outbox& out, output::Output& output)
        : lists_(lists), out_(out), output_(output) {}

    void ListSafeCmd(const std::string& user);
    void ListDesCmd(const std::string& user);
    void ListShitCmd(const std::string& user);
    void ListAccessCmd(const std::string& user);
    void ListRankCmd(const std::string& user, std::string_view level);

    void ListSafeCon();
    void ListDesCon();
    void ListShitCon();
    void ListAccessCon();
    void ListRankCon(std::string_view level);

private:
    const moderation::Lists& lists_;
    net::Outbox& out_;
    output::Output& output_;
};

}  // namespace commands
