#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "chat/ChatHooks.h"
#include "chat/CommandHooks.h"
#include "chat/EventParser.h"
#include "chat/WhoisProbe.h"
#include "net/Outbox.h"
#include "platform/Clock.h"
#include "settings/Options.h"
#include "settings/Switches.h"
#include "output/Output.h"

namespace chat {

inline constexpr const char* kHexFailure = "Bad hex character found";

// Pairs of hexadecimal digits to characters; a pair reads up to its first non-hex digit.
std::string HexDecode(std::string_view text);

// Everything the chat event handlers work with.
struct ChatParts {
    ChannelState& channel;
    const settings::Options& options;
    const settings::Switches& boxes;
    ChannelRoster& roster;
    ChannelList& list;
    ChannelListener& shown;
    output::Output& out;
    WhoisProbe& probe;
    net::Outbox& send;
    ModerationHooks& moderation;
    CommandHooks& commands;
    const platform::Clock& clock;
    std::function<void()> nConnected;  // the session is logged on
};

// The presence and message handlers of the event lines.
class ChatEvents final : public EventSink {
public:
    explicit ChatEvents(ChatParts parts) : p_(std::move(parts)) {}

    // The load sequence: nobody has whispered the bot yet.
    void StartSession() { p_.channel.SetLastWhisperer("Anonymous"); }
    // The connection ended (net reports it): the bot's name and operator status go with it.
    void ConnectionEnded() { p_.channel.ConnectionEnded(); }

    // Presence
    void EventUser(std::string_view name, std::string_view flags, std::string_view productField) override;
    void EventJoin(std::string_view name, std::string_view flags, std::string_view productField) override;
    void EventLeave(std::string_view name) override;
    void EventChannel(std::string_view channelName) override;
    void EventFlags(std::string_view name, std::string_view flags) override;
    void EventName(std::string_view name) override;

    // Messages
    void EventWhisper(std::string_view name, std::string_view message) override;
    void EventTalk(std::string_view name, std::string_view flags, std::string_view message) override;
    void EventBroadcast(std::string_view message) override;
    void EventWhisperSent(std::string_view name, std::string_view message) override;
    void EventChannelFull(std::string_view text) override;
    void EventChannelMissing(std::string_view text) override;
    void EventChannelRestricted(std::string_view text) override;
    void EventInfo(std::string_view text) override;
    void EventError(std::string_view text) override;
    void EventEmote(std::string_view name, std::string_view flags, std::string_view text) override;

private:
    // Lists a user by flags and product: true when the user went in as operator, Blizzard
    // representative or squelched (the join then stops there).
    bool listByStanding(const std::string& name, std::string_view flags);
    void listByProduct(const std::string& name, std::string_view product);
    void setFlagsIcon(int index, const std::string& name, std::string_view flags, std::string_view unchangedValue);
    ChatParts p_;
};

}  // namespace chat
