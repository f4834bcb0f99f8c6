#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/Outbox.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "text/Version.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "platform/SystemInfo.h"
#include "output/Questions.h"

namespace commands {

inline constexpr const char* kIdlePrefix = "/me - " FELK_VERSION_TEXT " Beta - ";
// The longest idle the "&Add an idle" prompt accepts.
inline constexpr std::size_t kMaxPromptIdle = 229;
// "D Days, H Hours, M Minutes, S seconds" for a span of milliseconds.
std::string FormatElapsed(std::uint64_t ms);

// The text of the "&Notes" box: a short fixed list of notes for the operator.
inline constexpr const char* kNotesText =
    "Notes:\n"
    "- Remote commands are said in the channel behind the trigger, or whispered to the bot.\n"
    "- Every command needs the access level set for it under Commands in Options.ini.\n"
    "- Users who are not in the user database count as level 10.\n"
    "- Anti-idle posts its message only while the bot is logged on; an interval of 0 posts nothing.\n"
    "- Lists are saved when the program closes; edit them with the access list editor.\n"
    "- Console commands start with / at the input line; other / lines go to the server as typed.";

// The anti-idle messages, the timer that posts them, and the idle list in [Idles].
class AntiIdle {
public:
    AntiIdle(settings::OptionsWriter& options, settings::SettingsStore& settings, net::Outbox& out, platform::Clock& clock,
             platform::TimerFactory& timers, const platform::SystemInfo& system, const platform::Socket& socket,
             output::Questions& questions);
    ~AntiIdle();

    // The current message by IdleType; none for an unknown kind or a random pick with nothing stored.
    std::optional<std::string> GetIdleMessage();
    // The time from a tick until now.
    std::string FormatDuration(std::uint64_t start) const;
    // The tick the bot started at, for the "Bot Uptime" message (bUptime).
    void SetStartTick(std::uint64_t tick) { startTick_ = tick; }

    // Appends one message to [Idles]; false when the text cannot be stored (empty or with a line break).
    bool AddIdle(std::string_view text);
    // The remote "idle " command's work ("int N" sets the interval in seconds).
    void IdleCmd(const std::string& user, std::string_view args);

    // The "Enable Anti-Idle" box: starts a timer of IdleInt ms (none when it is 0), or stops it.
    void Start();
    void Stop();
    bool running() const;
    void IdleTimerProc();

    // Menu items: "&Add an idle", the panes' "&Add to idle list", "&Notes".
    void AddIdleMenu();
    void AddSelectionToIdle(std::string_view selection);
    void ShowNotes();

private:
    int StoredCount();

    settings::OptionsWriter& options_;
    settings::SettingsStore& settings_;
    net::Outbox& out_;
    platform::Clock& clock_;
    platform::TimerFactory& timers_;
    const platform::SystemInfo& system_;
    const platform::Socket& socket_;
    output::Questions& questions_;
    std::unique_ptr<platform::Timer> timer_;
    std::uint64_t startTick_ = 0;
};

}  // namespace commands
