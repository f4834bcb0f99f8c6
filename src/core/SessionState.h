#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The state the subsystems share, owned by BotSession for the whole run. Each subsystem
// reads and writes the fields its behaviour names; nothing here has logic of its own.
namespace core {

inline constexpr const char* kVersionText = "FeLK`BoT 0.98";
inline constexpr const char* kAwayInterbot = "/away FeLK`BoT 0.98 [IB]";
inline constexpr const char* kAwayPlain = "/away FeLK`BoT 0.98";
inline constexpr const char* kNoOne = "no one";
// The placeholder channel a rejoin passes through: the single byte 0xA6.
inline constexpr const char* kPlaceholderChannel = "\xA6";

enum class ConnectionType { Socks4 = 0, Socks5 = 1, Direct = 2 };

struct InterbotSettings {
    int designateLevel = 0, opLevel = 0, leaveLevel = 0, muteLevel = 0;
    // A request kind is enabled only while its Disable… setting begins with "0".
    bool designateEnabled = false, opEnabled = false, leaveEnabled = false, muteEnabled = false;
};

struct SessionState {
    // Connection
    bool Connected = false;
    bool cTry = false;
    bool SessionEnded = false;
    bool Closing = false;
    bool AutoReconnect = false;
    bool LoggedOn = false;  // the server confirmed the logon (event 2010); the queue sends only then
    ConnectionType connectionType = ConnectionType::Direct;
    int ProxyState = 1;  // 1 first request sent, 2 SOCKS 5 connect sent, 4 tunnel open
    std::string ProxyHost, uName, nServer, cServer;
    std::optional<std::string> uPass;  // none: the stored password could not be opened
    std::uint64_t proxyTimeoutMs = 5000;  // 0 = no proxy time-out

    // Channel
    bool HaveOps = false;
    std::string CurrentChannel, HomeChannel, BackupChannel;
    std::string DesignatedUser = kNoOne;
    std::string LastWhisperer = "Anonymous";
    std::string BotName;  // the name the server assigned, shown in Label1
    bool ShowInterbot = true, ShowEL = false, UseCommands = false;
    std::string Trigger;

    // The main window's option boxes, as the logic reads them.
    bool antiIdleBox = false, debugView = false, protectionBox = false, interbotBox = false;

    // Commands
    std::array<std::string, 4> DisabledPrefixes{"<>", "<>", "<>", "<>"};
    InterbotSettings interbot;
    std::uint64_t IdleInt = 0;  // milliseconds
    int IdleType = 0;
    std::uint64_t bUptime = 0;
    std::uint64_t RejoinTick = 0;
    bool Rejoining = false;

    // Pane appearance
    std::string sFont;
    int sSize = 9;
};

}  // namespace core
