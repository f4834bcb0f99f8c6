#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/Outbox.h"
#include "core/SessionState.h"
#include "settings/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "platform/SystemInfo.h"
#include "ui/View.h"

namespace commands {

inline constexpr const char* kIdlePrefix = "/me - FeLK`BoT 0.98 Beta - ";
// The longest idle the "&Add an idle" prompt accepts.
inline constexpr std::size_t kMaxPromptIdle = 229;
// The longest interval a timer takes: 2^31 - 1 ms, in whole seconds.
inline constexpr std::uint64_t kMaxIdleSeconds = 2147483;

// Idle-Int (seconds) as the timer's interval in milliseconds: the leading decimal number of
// the text (none reads as 0, a negative one counts as 0), capped at what a timer takes.
std::uint64_t IdleIntervalMs(std::string_view seconds);

// "D Days, H Hours, M Minutes, S seconds" for a span of milliseconds.
std::string FormatElapsed(std::uint64_t ms);

// The anti-idle messages, the timer that posts them, and the idle list in [Idles].
class AntiIdle {
public:
    AntiIdle(core::SessionState& state, settings::SettingsStore& settings, Outbox& out, platform::Clock& clock,
             platform::TimerFactory& timers, const platform::SystemInfo& system, const platform::Socket& socket,
             ui::View& view);
    ~AntiIdle();

    // The current message by IdleType; none for an unknown kind or a random pick with nothing stored.
    std::optional<std::string> GetIdleMessage();
    // The time from a tick until now.
    std::string FormatDuration(std::uint64_t start) const;

    // Appends one message to [Idles]; false when the text cannot be stored (empty or with a line break).
    bool AddIdle(std::string_view text);
    // The remote "idle " command's work ("int N" sets the interval in seconds).
    void IdleCmd(const std::string& user, std::string_view args);

    // The "Enable Anti-Idle" box: starts a timer of IdleInt ms (none when it is 0), or stops it.
    void Start();
    void Stop();
    bool IsRunning() const;
    void IdleTimerProc();

    // Menu items: "&Add an idle", the panes' "&Add to idle list", "&Notes".
    void AddIdleMenu();
    void AddSelectionToIdle(std::string_view selection);
    void ShowNotes();

private:
    int StoredCount();

    core::SessionState& state_;
    settings::SettingsStore& settings_;
    Outbox& out_;
    platform::Clock& clock_;
    platform::TimerFactory& timers_;
    const platform::SystemInfo& system_;
    const platform::Socket& socket_;
    ui::View& view_;
    std::unique_ptr<platform::Timer> timer_;
};

}  // namespace commands
