#pragma once
#include <string>

#include "net/ChannelHooks.h"

namespace chat {

inline constexpr const char* kNoOne = "no one";
// The placeholder channel a rejoin passes through: the single byte 0xA6.
inline constexpr const char* kPlaceholderChannel = "\xA6";

// The channel as the bot is in it, kept by the chat events (also the end of a connection that
// net reports): every other part reads it through a const reference. Names used in the window's behaviour and their readers here:
//   CurrentChannel → currentChannel(), BotName → botName(), HaveOps → haveOps(),
//   DesignatedUser → heir(), LastWhisperer → lastWhisperer(), cServer → server().
class ChannelState final : public net::ChannelHooks {
public:
    const std::string& currentChannel() const { return channel_; }
    // The name the server assigned (shown in Label1); empty while not logged on.
    const std::string& botName() const override { return botName_; }
    bool haveOps() const override { return haveOps_; }
    // The designated heir, kNoOne when there is none.
    const std::string& heir() const { return heir_; }
    const std::string& lastWhisperer() const override { return lastWhisperer_; }
    // The chat server of the current logon.
    const std::string& server() const { return server_; }

    void SetCurrentChannel(std::string name) { channel_ = std::move(name); }
    void SetBotName(std::string name) { botName_ = std::move(name); }
    void SetOps(bool haveOps) { haveOps_ = haveOps; }
    void SetHeir(std::string name) { heir_ = std::move(name); }
    void SetLastWhisperer(std::string name) { lastWhisperer_ = std::move(name); }
    void SetServer(std::string name) { server_ = std::move(name); }

    // The connection ended: the bot's name and its operator status go with it.
    void ConnectionEnded() {
        botName_.clear();
        haveOps_ = false;
    }

private:
    std::string channel_;
    std::string botName_;
    bool haveOps_ = false;
    std::string heir_ = kNoOne;
    std::string lastWhisperer_ = "Anonymous";
    std::string server_;
};

}  // namespace chat
