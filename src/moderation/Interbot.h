#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "settings/Options.h"

namespace moderation {

// The "//" whisper exchange with other bots.
class Interbot {
public:
    Interbot(const Lists& lists, chat::ChannelRoster& roster, chat::ChannelList& list, net::SendQueue& queue,
             const chat::ChannelState& channel, const settings::Options& options, platform::TimerFactory& timers);
    ~Interbot();

    // One message from a sender, the text after its leading "//".
    void ParseInterbot(const std::string& sender, std::string_view text);
    void SendID(const std::string& user);

    const std::string& IBReturnChannel() const { return returnChannel_; }
    // Whether a leave request is waiting to bring the bot back.
    bool leaveWaiting() const;

    // The bot-kind handlers: register the user as a bot of that kind; true when this bot
    // should answer with its own id (once per stay in the channel).
    bool iChaz(const std::string& user);
    bool iHades(const std::string& user);
    bool iPhatBot(const std::string& user);
    bool iRaiBot(const std::string& user);
    bool iRaptor(const std::string& user);
    bool iSaneBot(const std::string& user);
    bool iSubBot(const std::string& user);
    bool iUltimate(const std::string& user);
    bool iWinters(const std::string& user);
    bool iFeLKBoT(const std::string& user);

private:
    bool markBot(const std::string& user, int icon);
    void onId(const std::string& sender, std::string_view kind);
    void onLeave(const std::string& sender, std::string_view seconds);
    const Lists& lists_;
    chat::ChannelRoster& roster_;
    chat::ChannelList& list_;
    net::SendQueue& queue_;
    const chat::ChannelState& channel_;
    const settings::Options& options_;
    std::unique_ptr<platform::Timer> leaveTimer_;
    std::string returnChannel_;
};

}  // namespace moderation
