#pragma once
#include <string>

// What the chat side publishes for whoever shows it (the session's presenter): each change of
// the channel-list model (ChannelList), the channel and its head count, the name the server
// assigned and the server the bot is on. Positions are 1-based; icon 0 is no picture.
namespace chat {

class ChannelListener {
public:
    virtual ~ChannelListener() = default;
    virtual void listInserted(int position, const std::string& name, int icon) = 0;
    // May throw when the screen cannot remove it; the model then stays as it was.
    virtual void listRemoved(int position) = 0;
    virtual void listIconChanged(int position, int icon) = 0;
    virtual void listCleared() = 0;
    virtual void channelCounted(const std::string& channel, int users) = 0;
    virtual void botNamed(const std::string& name) = 0;
    virtual void connectedTo(const std::string& server) = 0;
};

}  // namespace chat
