#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "moderation/Lists.h"
#include "net/Outbox.h"
#include "output/Output.h"
#include "output/Questions.h"

namespace moderation {

// The small command routines that add list entries and report levels: the remote forms
// (…Cmd) whisper their answer back, the console forms (…Con) show it in the log pane.
// The argument text is everything after the command word.
class ListCommands {
public:
    ListCommands(Lists& lists, net::Outbox& queue, output::Output& out, output::Questions& questions)
        : lists_(lists), queue_(queue), out_(out), questions_(questions) {}

    void AddUserCmd(const std::string& user, std::string_view args);
    void AddUserCon(std::string_view args);
    void WhoisCmd(std::string_view args, const std::string& user);
    void WhoisCon(std::string_view args);
    void AddSafeCmd(std::string_view args, const std::string& user);
    void AddSafeCon(std::string_view args);
    void AddDesCmd(std::string_view args, const std::string& user);
    void AddDesCon(std::string_view args);
    void AddShitCmd(std::string_view args, const std::string& user);
    void AddShitCon(std::string_view args);

    // The channel list's "Add to Access" item for the selected user (empty: nothing selected):
    // a prompt for the level, Retry/Cancel when it is out of range; stored when answered.
    void AddToAccess(const std::string& selected);

private:
    void accessAnswered(const std::string& selected, const std::optional<std::string>& answer);
    Lists& lists_;
    net::Outbox& queue_;
    output::Output& out_;
    output::Questions& questions_;
};

}  // namespace moderation
