#pragma once
#include <functional>
#include <string>

#include "control/Bot.h"
#include "net/Connection.h"
#include "session/BotSession.h"

namespace control {

// How status names a connection phase: "idle", "connecting", "logged on", ...
std::string PhaseName(net::Phase phase);

// The running session as the control server reaches it. Reload and stop are the front-end's
// own (what its SIGHUP and SIGTERM do).
class SessionBot : public Bot {
public:
    SessionBot(session::BotSession& session, std::function<void()> reload, std::function<void()> stop)
        : session_(session), reload_(std::move(reload)), stop_(std::move(stop)) {}

    std::string botName() const override { return session_.channel().botName(); }
    std::string phase() const override { return PhaseName(session_.connection().phase()); }
    std::string channel() const override { return session_.channel().currentChannel(); }
    std::string programDir() const override { return session_.programDir(); }
    void submit(const std::string& line) override;
    bool act(const std::string& action, const std::string& user) override;
    void clickBox(settings::Switch box, bool on) override { session_.BoxChanged(box, on); }
    session::Controls& controls() override { return session_.controls(); }
    ui::AppearanceControls& appearance() override;
    std::string whisperLine(int n) override { return session_.WhisperShortcutLine(n); }
    void reload() override { reload_(); }
    void stop() override { stop_(); }

private:
    session::BotSession& session_;
    std::function<void()> reload_;
    std::function<void()> stop_;
};

}  // namespace control
