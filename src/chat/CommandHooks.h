#pragma once
#include <string>
#include <string_view>

namespace chat {

// What the chat events hand to the command interpreter.
class CommandHooks {
public:
    virtual ~CommandHooks() = default;
    // A remote command from a user: a whisper's whole text, or channel talk after the trigger.
    virtual void RunCommand(const std::string& user, std::string_view text) = 0;
    // Leaves and re-enters the current channel.
    virtual void RejoinChannel() = 0;
};

}  // namespace chat
