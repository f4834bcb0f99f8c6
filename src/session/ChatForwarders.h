#pragma once
#include "chat/ChatHooks.h"
#include "moderation/Designation.h"
#include "moderation/Interbot.h"
#include "moderation/Protection.h"

// The hooks of the chat events forwarded to the real moderation parts (above chat), for the
// session that wires them together.
namespace session {

class ChatModerationForwarder final : public chat::ModerationHooks {
public:
    ChatModerationForwarder(moderation::Protection& protection, moderation::Designation& designation,
                        moderation::Interbot& interbot)
        : protection_(protection), designation_(designation), interbot_(interbot) {}
    void ProtectUser(const std::string& name) override { protection_.ProtectUser(name); }
    void TagCheck(const std::string& name) override { protection_.TagCheck(name); }
    void ProtectAll() override { protection_.ProtectAll(); }
    void AutoDesignate(const std::string& name) override { designation_.AutoDesignate(name); }
    void DesignateNext() override { designation_.DesignateNext(); }
    void ParseInterbot(const std::string& sender, std::string_view text) override {
        interbot_.ParseInterbot(sender, text);
    }

private:
    moderation::Protection& protection_;
    moderation::Designation& designation_;
    moderation::Interbot& interbot_;
};

}  // namespace session
