#pragma once
#include <string>
#include <string_view>

#include "chat/ChannelRoster.h"
#include "core/SessionState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"

namespace moderation {

// Leading and/or trailing "*" is a wildcard; compared ignoring case.
bool MatchPattern(std::string_view pattern, std::string_view name);

// Keeps unwanted users out of the channel while the bot holds operator status.
class Protection {
public:
    Protection(const Lists& lists, const chat::ChannelRoster& roster, net::SendQueue& queue,
               const core::SessionState& state)
        : lists_(lists), roster_(roster), queue_(queue), state_(state) {}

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
    net::SendQueue& queue_;
    const core::SessionState& state_;
};

}  // namespace moderation
