#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/SessionState.h"
#include "net/Framer.h"
#include "net/SendQueue.h"
#include "net/Socks.h"
#include "platform/Clock.h"
#include "platform/Resolver.h"
#include "platform/Socket.h"
#include "ui/Output.h"
#include "ui/View.h"

namespace net {

// The one TCP connection to the chat server, direct or through a SOCKS proxy: connecting,
// the logon, the received data, the end of the connection and the automatic reconnect.
class Connection : public platform::SocketListener {
public:
    Connection(core::SessionState& state, platform::Socket& socket, platform::TimerFactory& timers,
               ui::Output& out, ui::View& view, SendQueue& queue, platform::Resolver& resolver,
               std::function<void(const std::string&)> parseEvent, std::function<void()> clearChannelList);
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

    // Logon: the opening through a proxy tunnel, and the account lines.
    void nLogin();
    void SendLogin(std::string_view name, std::string_view password);

    // Received data after the refused test: proxy replies or chat lines.
    void FrameLines(std::string_view text);
    void ProxyReceive(std::string_view text);

    // SocketListener
    void onConnected() override;
    void onDataArrived(std::string bytes) override;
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
    void emptyLabels();
    void disconnectNow();

    core::SessionState& state_;
    platform::Socket& socket_;
    ui::Output& out_;
    ui::View& view_;
    SendQueue& queue_;
    platform::Resolver& resolver_;
    std::function<void()> clearChannelList_;  // the channel list is chat's: it empties it
    Framer framer_;
    ProxyReplyReader proxy_;
    void wakeReconnect();
    std::unique_ptr<platform::Timer> reconnect_;
    std::unique_ptr<platform::Timer> proxyTimer_;  // tmrSOCKS4: waits for each proxy reply, SOCKS 4 and 5
    bool connectVisible_ = true;
    bool opsQuestionOpen_ = false;  // the disconnect question is waiting for its answer
    // How the current attempt goes and to which chat server, taken when it starts: changed
    // settings take effect at the next attempt, never on a connection in progress.
    core::ConnectionType type_ = core::ConnectionType::Direct;
    std::string server_;
    // Counts connection attempts, so that a late name lookup for an old attempt is dropped.
    std::uint64_t attempt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace net
