#pragma once
#include <string>
#include <string_view>

#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "chat/CommandHooks.h"
#include "commands/AntiIdle.h"
#include "commands/RequirementKeys.h"
#include "commands/ListReplies.h"
#include "net/Outbox.h"
#include "commands/Ping.h"
#include "commands/SessionControl.h"
#include "moderation/ListCommands.h"
#include "moderation/Lists.h"
#include "moderation/Protection.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"
#include "settings/Options.h"
#include "text/Version.h"
#include "settings/Switches.h"
#include "output/Output.h"

namespace commands {

inline constexpr const char* kAboutText = " " FELK_VERSION_TEXT " - a chat bot for Battle.net's chat gateway, for Linux.";

// Everything the remote and console commands work on.
struct CommandParts {
    const chat::ChannelState& channel;
    const settings::Options& options;
    const settings::Switches& boxes;
    net::Outbox& out;
    output::Output& output;
    moderation::Lists& lists;
    moderation::Protection& protection;  // the wildcard ban and kick of channel users
    moderation::ListCommands& listCommands;
    const chat::ChannelRoster& roster;
    const settings::CommandRequirements& reqs;
    AntiIdle& idle;
    Ping& ping;
    ListReplies& replies;
    commands::SessionControl& control;
    platform::Clock& clock;
    const platform::SystemInfo& system;
};

// The remote commands users give the bot by whisper or behind the trigger.
class CommandInterpreter : public chat::CommandHooks {
public:
    explicit CommandInterpreter(CommandParts parts) : p_(parts) {}

    void RunCommand(const std::string& user, std::string_view text) override;
    void RejoinChannel() override;

    // Queues a text to the channel unless it starts with a disabled prefix.
    void SayFiltered(std::string_view text);
    void ProtectCmd(std::string_view arg, const std::string& user);
    void IBCmd(std::string_view arg, const std::string& user);
    void SeenCmd(const std::string& user, std::string_view arg);

private:
    CommandParts p_;
};

}  // namespace commands
