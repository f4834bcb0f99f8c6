#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "core/SessionState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"

namespace moderation {

inline constexpr const char* kIdMessage = "//id;1;FeLK`BoT;0.98;";

// The "//" whisper exchange with other bots.
class Interbot {
public:
    Interbot(const Lists& lists, chat::ChannelRoster& roster, chat::ChannelList& list, net::SendQueue& queue,
             core::SessionState& state, platform::TimerFactory& timers);
    ~Interbot();

    // One message from a sender, the text after its leading "//".
    void ParseInterbot(const std::string& sender, std::string_view text);
    void SendID(const std::string& user);

    const std::string& IBReturnChannel() const { return returnChannel_; }

private:
    const Lists& lists_;
    chat::ChannelRoster& roster_;
    chat::ChannelList& list_;
    net::SendQueue& queue_;
    core::SessionState& state_;
    std::unique_ptr<platform::Timer> leaveTimer_;
    std::string returnChannel_;
};

}  // namespace moderation
