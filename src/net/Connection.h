#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/ChannelHooks.h"
#include "net/ConnectionReport.h"
#include "net/Framer.h"
#include "net/SendQueue.h"
#include "net/Socks.h"
#include "platform/Clock.h"
#include "platform/Resolver.h"
#include "platform/Socket.h"
#include "settings/Options.h"
#include "settings/Switches.h"
#include "output/Output.h"
#include "output/Questions.h"

namespace net {

// The one TCP connection to the chat server, direct or through a SOCKS proxy: connecting,
// the logon, the received data, the end of the connection and the automatic reconnect.
//
// The flags of the window's behaviour are read from the phase:
//   cTry → trying(), Connected → connected(), LoggedOn → loggedOn(), Closing → closing(),
//   SessionEnded → sessionEnded(), ProxyState 1 / 2 / 4 → Phase::ProxyGreeting / ProxyConnect /
//   LoggingOn and later.
class Connection : public platform::SocketListener, public LogonGate {
public:
    Connection(const settings::Options& options, const ChannelHooks& channel, ConnectionListener& listener,
               const settings::Switches& boxes, platform::Socket& socket, platform::TimerFactory& timers,
               output::Output& out, output::Questions& questions, SendQueue& queue, platform::Resolver& resolver, std::function<void(const std::string&)> parseEvent,
               std::function<void()> clearChannelList);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The Connect button and the "&Connect" menu item.
    void ConnectAction();
    // Starts one connection attempt.
    void wConnect();
    // The disconnect button: asks first while the bot has ops.
    void DisconnectAction();
    // Tears down the view of an ended connection; also the "&Disconnect" menu item.
    void ClearDisc();
    // The server confirmed the logon (event 2010).
    void nConnected();
    void CloseSocket();
    // Hands on a received line the framer holds back (the program is about to end).
    void HandOnReceived() { framer_.Flush(); }
    // The program is ending: from now on received data and socket errors are ignored.
    void StartClosing();

    Phase phase() const { return phase_; }
    // The operator wants the bot connected: the Connect button is hidden and the reconnect runs.
    bool trying() const { return phase_ != Phase::Idle && phase_ != Phase::Closing; }
    // The socket of the current attempt is open.
    bool connected() const;
    bool loggedOn() const override { return phase_ == Phase::LoggedOn; }
    bool closing() const { return phase_ == Phase::Closing; }
    // No attempt is under way: torn down, or ending.
    bool sessionEnded() const override {
        return phase_ == Phase::Idle || phase_ == Phase::Waiting || phase_ == Phase::Closing;
    }
    // The chat server of the current attempt.
    const std::string& server() const { return attemptSettings_.server; }
    // The phase, the server and the connect controls, as last published.
    const ConnectionStatus& status() const { return status_; }

    // Logon: the opening through a proxy tunnel, and the account lines.
    void nLogin();
    void SendLogin(std::string_view name, std::string_view password);

    // Received data after the refused test: proxy replies or chat lines.
    void FrameLines(std::string_view text);
    void ProxyReceive(std::string_view text);

    // SocketListener
    void onConnected() override;
    void onDataArrived(std::string_view bytes) override;
    void onClosedByPeer() override;
    void onError(int number, std::string description) override;

    const Framer& framer() const { return framer_; }
    const ProxyReplyReader& proxyReply() const { return proxy_; }

private:
    bool canLogOn();
    void sendHex(const std::string& hex);
    void startSocks4Request();
    void sendSocks4Request(const std::string& dotted);
    void startProxyTimer();
    void onProxyTimeout();
    void onReconnectTick();
    void setConnectVisible(bool connectVisible);
    void setMenus(bool connectMenu, bool disconnectMenu);
    void setPhase(Phase phase);
    void publish();
    void endConnection();
    void disconnectNow();
    void tearDown(bool keepTrying);

    // What an attempt takes from the settings when it starts.
    struct AttemptSettings {
        settings::ConnectionType type = settings::ConnectionType::Direct;
        std::string server, proxyHost, account;
        std::optional<std::string> password;
        std::uint64_t proxyTimeoutMs = 0;
    };

    const settings::Options& options_;
    const ChannelHooks& channel_;
    ConnectionListener& listener_;
    platform::Socket& socket_;
    output::Output& out_;
    output::Questions& questions_;
    SendQueue& queue_;
    platform::Resolver& resolver_;
    std::function<void()> clearChannelList_;  // the channel list is chat's: it empties it
    Framer framer_;
    ProxyReplyReader proxy_;
    void wakeReconnect();
    std::unique_ptr<platform::Timer> reconnect_;
    std::unique_ptr<platform::Timer> proxyTimer_;  // tmrSOCKS4: waits for each proxy reply, SOCKS 4 and 5
    bool opsQuestionOpen_ = false;  // the disconnect question is waiting for its answer
    Phase phase_ = Phase::Idle;
    bool connectButton_ = true, connectMenu_ = true, disconnectMenu_ = false;
    ConnectionStatus status_;  // what was last published
    // How the current attempt goes, to which chat server and with which account, taken when it
    // starts: changed settings take effect at the next attempt, never on a connection in progress.
    AttemptSettings attemptSettings_;
    // Counts connection attempts, so that a late name lookup for an old attempt is dropped.
    std::uint64_t attempt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace net
