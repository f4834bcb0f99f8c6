#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

// What Options.ini says, as one record: filled by the load sequence, refreshed by Refresh
// Settings, and read by every subsystem through a const reference. The few settings the
// running program changes go through OptionsWriter, which writes the file and the record.
//
// Names used in the window's behaviour and their fields here:
//   uName → account, uPass → password, nServer → server, ProxyHost → proxyHost,
//   HomeChannel → homeChannel, BackupChannel → backupChannel, ShowEL → showEnterLeave,
//   ShowInterbot → showInterbot, UseCommands → useCommands, DisabledPrefixes → disabledPrefixes,
//   IdleInt → idleIntervalMs, IdleType → idleType, AutoReconnect → autoReconnect.
namespace settings {

enum class ConnectionType { Socks4 = 0, Socks5 = 1, Direct = 2 };

// The mute request does nothing, so its level and switch are not kept.
struct InterbotOptions {
    int designateLevel = 0, opLevel = 0, leaveLevel = 0;
    // A request kind is enabled only while its Disable… setting begins with "0".
    bool designateEnabled = false, opEnabled = false, leaveEnabled = false;
};

struct Options {
    // The account and the way to the chat server; a connection attempt takes them when it starts.
    std::string account;
    std::optional<std::string> password;  // none: the stored password could not be opened
    std::string server;
    std::string proxyHost;
    ConnectionType connectionType = ConnectionType::Direct;
    std::uint64_t proxyTimeoutMs = 5000;  // 0 = no proxy time-out
    bool autoReconnect = false;

    // The channel and the chat events.
    std::string homeChannel, backupChannel;
    std::string trigger;
    bool showInterbot = true, showEnterLeave = false, useCommands = false;

    // The commands and the interbot exchange.
    std::array<std::string, 4> disabledPrefixes{"<>", "<>", "<>", "<>"};
    InterbotOptions interbot;
    std::uint64_t idleIntervalMs = 0;
    int idleType = 0;
};

// The longest interval a timer takes: 2^31 - 1 ms, in whole seconds.
inline constexpr std::uint64_t kMaxIdleSeconds = 2147483;

// Idle-Int (seconds) as the timer's interval in milliseconds: the leading decimal number of
// the text (none reads as 0, a negative one counts as 0), capped at what a timer takes.
std::uint64_t IdleIntervalMs(std::string_view seconds);

// The rules that turn one key's value into the record. Each applies one key by its own rule;
// the load sequence keeps the order of the reads.

// Idle-Int: seconds in the file, milliseconds in memory; an empty value counts as 0.
void ApplyIdleInterval(const std::string& value, Options& options);
// Commands: "1" turns remote commands off, "0" on, anything else leaves them.
void ApplyCommandsFlag(const std::string& value, Options& options);
// HideIB: "1" hides interbot whispers; any other value shows them.
void ApplyHideIB(const std::string& value, Options& options);
// Disable…: a request kind is enabled by "0", disabled by "1", else unchanged.
void ApplyDisableFlag(const std::string& value, bool& enabled);
// An access level: empty counts as 0; a value that is not a whole number 0..255 guards the
// request from everybody (255) rather than opening it to everybody.
int ParseLevel(const std::string& value);
// ConnectionType: 0, 1 or 2; anything else keeps the current type.
void ApplyConnectionType(const std::string& value, Options& options);
// SOCKS4Wait: seconds; 0 or empty means no time-out.
void ApplyProxyWait(const std::string& value, Options& options);
// Trigger: the first character.
void ApplyTrigger(const std::string& value, Options& options);

// The settings changed while the program runs: each writes Options.ini and updates the record.
class OptionsWriter {
public:
    OptionsWriter(SettingsStore& store, Options& options) : store_(store), options_(options) {}

    const Options& options() const { return options_; }
    // The remote "idle int N" command: the value is stored as given and read by IdleIntervalMs.
    void SetIdleInterval(const std::string& seconds);
    // The connection options dialog: the type, the proxy and its time-out as typed.
    void SetConnection(ConnectionType type, const std::string& proxyHost, const std::string& proxyWait);

private:
    SettingsStore& store_;
    Options& options_;
};

}  // namespace settings
