#pragma once
#include <string>

namespace net {

// What the connection and the send queue need of the channel state kept above them: the
// pacing and the disconnect question look at operator status, the queue shows the bot's name
// and answers "/r", and a torn-down connection takes the bot's name and status with it.
class ChannelHooks {
public:
    virtual ~ChannelHooks() = default;
    virtual bool haveOps() const = 0;
    virtual const std::string& botName() const = 0;
    virtual const std::string& lastWhisperer() const = 0;
    virtual void ConnectionEnded() = 0;
};

}  // namespace net
