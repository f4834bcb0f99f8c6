#pragma once
#include <array>

// The reads of Options.ini that the start and "&Refresh Settings" make: one name per read (or
// group of reads applied by one rule), and the order each of the two makes them in. The
// session applies each; the orders matter because a read of an empty value warns in its place.
namespace session {

enum class SettingRead {
    Proxy,             // Proxy, ConnectionType, SOCKS4Wait
    IdleInterval,      // Idle-Int
    Account,           // Botname, shown in status panel 4
    Server,            // Server
    ServerShown,       // Server, shown in status panel 3
    Trigger,           // Trigger
    Password,          // Password, opened
    AntiIdleBox,       // EnableAnti-Idle: the anti-idle switch
    InterBotBox,       // [InterBot] Enabled: the interbot switch
    ProtectionBox,     // Protection: the protection switch
    Commands,          // Commands
    HideIB,            // [InterBot] HideIB
    EnterLeave,        // EnterLeave
    InterbotSwitches,  // [InterBot] DisableLeave, DisableDes, DisableOp, DisableMute
    LeaveLevel,        // [InterBot] Leave
    IdleType,          // IdleType
    DisabledPrefixes,  // Disable1..Disable4
    InterbotLevels,    // [InterBot] Designate, Op, Mute
    Backup,            // Backup
    HomeChannel,       // Homechannel
    CommandLevels,     // [Commands]
    AutoReconnect,     // AutoReConnect
    StartedPanels,     // not a read: status panels 2 and 1 at the start, in their place
};

// The load sequence's reads before the appearance.
inline constexpr std::array kStartReads{
    SettingRead::IdleInterval,     SettingRead::Account,        SettingRead::Server,
    SettingRead::AntiIdleBox,      SettingRead::InterBotBox,    SettingRead::ProtectionBox,
    SettingRead::Commands,         SettingRead::HideIB,         SettingRead::EnterLeave,
    SettingRead::InterbotSwitches, SettingRead::LeaveLevel,     SettingRead::IdleType,
    SettingRead::DisabledPrefixes, SettingRead::InterbotLevels, SettingRead::Password,
    SettingRead::ServerShown,      SettingRead::StartedPanels,  SettingRead::Backup,
    SettingRead::HomeChannel,
};

// The load sequence's reads after the appearance.
inline constexpr std::array kStartReadsAfterAppearance{
    SettingRead::Proxy, SettingRead::Trigger, SettingRead::IdleInterval, SettingRead::CommandLevels};

// Refresh Settings.
inline constexpr std::array kRefreshReads{
    SettingRead::Proxy,          SettingRead::IdleInterval,     SettingRead::Account,
    SettingRead::Trigger,        SettingRead::ServerShown,      SettingRead::Password,
    SettingRead::AntiIdleBox,    SettingRead::ProtectionBox,    SettingRead::InterBotBox,
    SettingRead::Backup,         SettingRead::Commands,         SettingRead::HideIB,
    SettingRead::EnterLeave,     SettingRead::InterbotSwitches, SettingRead::IdleType,
    SettingRead::LeaveLevel,     SettingRead::InterbotLevels,   SettingRead::DisabledPrefixes,
    SettingRead::HomeChannel,    SettingRead::IdleInterval,     SettingRead::CommandLevels,
    SettingRead::AutoReconnect,
};

}  // namespace session
