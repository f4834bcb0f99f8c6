#pragma once
#include <string>

#include "chat/ChannelRoster.h"
#include "commands/CommandRequirements.h"
#include "core/SessionState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"

namespace moderation {

// Keeps a designated heir while the bot holds operator status, and the moderator menu items.
class Designation {
public:
    Designation(const Lists& lists, const chat::ChannelRoster& roster, net::SendQueue& queue,
                const core::SessionState& state, const commands::CommandRequirements& reqs)
        : lists_(lists), roster_(roster), queue_(queue), state_(state), reqs_(reqs) {}

    void DesignateNext();
    void AutoDesignate(const std::string& name);

    // The channel list's "&Moderator Controls" items, each only while the bot has ops.
    void BanUser(const std::string& selected);
    void KickUser(const std::string& selected);
    void DesignateUser(const std::string& selected);
    void Resign();

private:
    void designate(const std::string& name);
    const Lists& lists_;
    const chat::ChannelRoster& roster_;
    net::SendQueue& queue_;
    const core::SessionState& state_;
    const commands::CommandRequirements& reqs_;
};

}  // namespace moderation
