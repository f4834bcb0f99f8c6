#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control/Bot.h"
#include "control/ControlView.h"
#include "json/Json.h"
#include "platform/Clock.h"
#include "platform/LocalServer.h"

namespace control {

// Serves the control socket: greets each client, answers its requests (status, input, tail,
// reload, stop, attach) and sends pane lines and screen changes to the clients that asked for
// them. Only a peer of the bot's own user id is served. No client holds the bot up: what goes
// to a client waits in a bounded buffer, and a client that falls behind loses lines and is told
// how many. A bad request gets one error and the connection is closed; the bot goes on.
class ControlServer : public ScreenListener {
public:
    static constexpr std::size_t kClientBuffer = 4 * 1024 * 1024;

    struct Identity {
        std::string program;  // "felkbotd" or "felkbot"
        std::string version;
        unsigned uid = 0;     // the only user served
    };

    ControlServer(platform::LocalServer& transport, ControlView& screen, Bot& bot, platform::Clock& clock,
                  platform::TimerFactory& timers, Identity identity);
    ~ControlServer() override;

    // Serves the socket at path and says where in the log pane (or why not, in red).
    bool Listen(const std::string& path);
    // Clients connected now and being served.
    std::size_t clientCount() const;

    // ScreenListener
    void onPaneLine(const TimedLine& line) override;
    bool wantsChanges() const override { return attached_ > 0; }
    void onScreenChange(const std::string& line) override;

private:
    struct Client;
    void accept(std::unique_ptr<platform::LocalClient> link);
    void received(Client& c, const std::string& bytes);
    // Carries out one request line; false when it was bad (the client has been told and is closing).
    bool handle(Client& c, std::string_view line);
    bool request(Client& c, const json::Value& message, const std::string& kind);
    void sendStatus(Client& c);
    void sendTail(Client& c, std::int64_t lines);
    void attach(Client& c, std::int64_t lines);
    void refuse(Client& c, const std::string& why);
    void queue(Client& c, std::string_view line);
    void written(Client& c);
    void flush();
    void clientGone(Client& c);
    void endOfPass();

    platform::LocalServer& transport_;
    ControlView& screen_;
    Bot& bot_;
    platform::Clock& clock_;
    Identity identity_;
    std::uint64_t startTick_;
    std::unique_ptr<platform::Timer> flushTimer_;
    std::vector<std::unique_ptr<Client>> clients_;
    std::size_t attached_ = 0;        // clients that get every change
    std::set<unsigned> refusedUsers_;  // told once each
};

}  // namespace control
