#pragma once
#include <string>
#include <vector>

// What the connection and the input line publish about themselves, for whoever shows them (the
// session's presenter). Plain values, told after each change.
namespace net {

// The life cycle of the connection, one phase at a time.
enum class Phase {
    Idle,           // not connected and not trying: at start, after the disconnect button
    Waiting,        // torn down while trying: the reconnect tick starts the next attempt
    Connecting,     // an attempt is opening its TCP connection
    ProxyGreeting,  // the first SOCKS request is sent (the SOCKS 5 greeting, or the SOCKS 4 request)
    ProxyConnect,   // the SOCKS 5 connect request is sent
    LoggingOn,      // the chat server (or the tunnel to it) is open and the logon is sent
    LoggedOn,       // the server confirmed the logon (event 2010)
    Closing,        // the program ends: received data and socket errors are ignored
};

// The connection as it stands: its phase, the chat server of the current attempt, and which
// connect controls it offers. The controls follow the operator's actions rather than the phase
// alone: an automatic reconnect after a drop leaves the menus as the drop left them.
struct ConnectionStatus {
    Phase phase = Phase::Idle;
    std::string server;
    bool connectButton = true;    // the Connect button shows (otherwise the disconnect button)
    bool connectMenu = true;      // "&Connect" can be chosen
    bool disconnectMenu = false;  // "&Disconnect" can be chosen
    friend bool operator==(const ConnectionStatus&, const ConnectionStatus&) = default;
};

class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    // The operator asked for a connection (the Connect button, menu or tray item): the main
    // window comes up, also when the connection cannot start.
    virtual void connectRequested() = 0;
    // After every change of the status.
    virtual void connectionChanged(const ConnectionStatus& status) = 0;
    // A connection ended: the channel state it had (the bot's name, operator status) goes, and
    // so do the name and channel labels.
    virtual void connectionEnded() = 0;
    // The connection was torn down: the bot shows as not connected.
    virtual void tornDown() = 0;
};

// The screen's input line as the operator's input line logic reads and tells it.
class InputBox {
public:
    virtual ~InputBox() = default;
    virtual std::string inputText() const = 0;
    // The history changed (newest first).
    virtual void historyChanged(const std::vector<std::string>& history) = 0;
    // The text was taken: the log shows its end, the line is emptied and has the focus.
    virtual void inputTaken() = 0;
};

}  // namespace net
