#pragma once
#include <string>

namespace net {

// What the connection and the send queue need of the channel state kept above them: the
// pacing and the disconnect question look at operator status, and the queue shows the bot's
// name and answers "/r".
class ChannelHooks {
public:
    virtual ~ChannelHooks() = default;
    virtual bool haveOps() const = 0;
    virtual const std::string& botName() const = 0;
    virtual const std::string& lastWhisperer() const = 0;
};

}  // namespace net
