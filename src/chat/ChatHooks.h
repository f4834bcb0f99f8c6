#pragma once
#include <string>
#include <string_view>

namespace chat {

// The outgoing lines the chat events send: through the paced queue, as one line now, or as
// bytes straight to the socket.
class SendHooks {
public:
    virtual ~SendHooks() = default;
    virtual void AddSend(std::string_view text) = 0;
    virtual void MeSay(std::string_view text) = 0;
    virtual void wSendData(std::string_view text) = 0;
};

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
