#pragma once
#include <string>
#include <string_view>

#include "commands/ModerationHooks.h"
#include "moderation/ListCommands.h"
#include "moderation/Protection.h"

// The hooks of the commands forwarded to the real moderation parts, for the session that
// wires them together.
namespace session {

// The running program's hooks: channel protection and the moderation list commands.
class CommandModerationForwarder final : public commands::ModerationHooks {
public:
    CommandModerationForwarder(moderation::Protection& protection, moderation::ListCommands& lists)
        : protection_(protection), lists_(lists) {}

    void BanMatching(std::string_view text) override { protection_.BanMatching(text); }
    void KickMatching(std::string_view text) override { protection_.KickMatching(text); }
    void AddUserCmd(const std::string& user, std::string_view arg) override { lists_.AddUserCmd(user, arg); }
    void AddUserCon(std::string_view arg) override { lists_.AddUserCon(arg); }
    void WhoisCmd(std::string_view arg, const std::string& user) override { lists_.WhoisCmd(arg, user); }
    void WhoisCon(std::string_view arg) override { lists_.WhoisCon(arg); }
    void AddSafeCmd(std::string_view arg, const std::string& user) override { lists_.AddSafeCmd(arg, user); }
    void AddDesCmd(std::string_view arg, const std::string& user) override { lists_.AddDesCmd(arg, user); }
    void AddShitCmd(std::string_view arg, const std::string& user) override { lists_.AddShitCmd(arg, user); }
    void AddSafeCon(std::string_view arg) override { lists_.AddSafeCon(arg); }
    void AddDesCon(std::string_view arg) override { lists_.AddDesCon(arg); }
    void AddShitCon(std::string_view arg) override { lists_.AddShitCon(arg); }

private:
    moderation::Protection& protection_;
    moderation::ListCommands& lists_;
};

}  // namespace session
