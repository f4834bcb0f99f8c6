#pragma once
#include <string>
#include <string_view>

#include "chat/ChannelRoster.h"
#include "moderation/Lists.h"
#include "net/Outbox.h"
#include "settings/Switches.h"

namespace moderation {

// Leading and/or trailing "*" is a wildcard; compared ignoring case.
bool MatchPattern(std::string_view pattern, std::string_view name);

// Keeps unwanted users out of the channel while the bot holds operator status.
class Protection {
public:
    Protection(const Lists& lists, const chat::ChannelRoster& roster, net::Outbox& queue,
               const settings::Switches& boxes)
        : lists_(lists), roster_(roster), queue_(queue), boxes_(boxes) {}

    bool IsSafelisted(std::string_view name) const;
    bool IsProtected(std::string_view name) const;
    void ProtectUser(const std::string& name);
    void TagCheck(const std::string& name);
    void ProtectAll();
    void BanMatching(std::string_view text);
    void KickMatching(std::string_view text);

private:
    void matching(std::string_view text, const char* command);
    const Lists& lists_;
    const chat::ChannelRoster& roster_;
    net::Outbox& queue_;
    const settings::Switches& boxes_;
};

}  // namespace moderation
