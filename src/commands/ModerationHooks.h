#pragma once
#include <string>
#include <string_view>

namespace commands {

// The moderation routines the remote and console commands call: the wildcard ban and kick
// of channel users, and the list commands that answer for themselves.
class ModerationHooks {
public:
    virtual ~ModerationHooks() = default;
    virtual void BanMatching(std::string_view text) = 0;
    virtual void KickMatching(std::string_view text) = 0;

    virtual void AddUserCmd(const std::string& user, std::string_view arg) = 0;
    virtual void AddUserCon(std::string_view arg) = 0;
    virtual void WhoisCmd(std::string_view arg, const std::string& user) = 0;
    virtual void WhoisCon(std::string_view arg) = 0;
    virtual void AddSafeCmd(std::string_view arg, const std::string& user) = 0;
    virtual void AddDesCmd(std::string_view arg, const std::string& user) = 0;
    virtual void AddShitCmd(std::string_view arg, const std::string& user) = 0;
    virtual void AddSafeCon(std::string_view arg) = 0;
    virtual void AddDesCon(std::string_view arg) = 0;
    virtual void AddShitCon(std::string_view arg) = 0;
};

}  // namespace commands
