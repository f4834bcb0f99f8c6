#pragma once
#include <string>

#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"
#include "settings/CommandRequirements.h"

namespace moderation {

// Keeps a designated heir while the bot holds operator status, and the moderator menu items.
class Designation {
public:
    // A user above the level of the designate command may be designated.
    Designation(const Lists& lists, const chat::ChannelRoster& roster, net::SendQueue& queue,
                const chat::ChannelState& channel, const settings::CommandRequirements& requirements)
        : lists_(lists), roster_(roster), queue_(queue), channel_(channel), requirements_(requirements) {}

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
    const chat::ChannelState& channel_;
    const settings::CommandRequirements& requirements_;
};

}  // namespace moderation
