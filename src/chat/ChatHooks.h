#pragma once
#include <string>
#include <string_view>

namespace chat {

// What the chat events hand to channel protection, designation and the interbot exchange.
class ModerationHooks {
public:
    virtual ~ModerationHooks() = default;
    virtual void ProtectUser(const std::string& name) = 0;
    virtual void TagCheck(const std::string& name) = 0;
    virtual void ProtectAll() = 0;
    virtual void AutoDesignate(const std::string& name) = 0;
    virtual void DesignateNext() = 0;
    // One "//" whisper: the sender and the text after the two slashes.
    virtual void ParseInterbot(const std::string& sender, std::string_view text) = 0;
};

}  // namespace chat
