#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "chat/ChatHooks.h"
#include "net/Outbox.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "settings/Switches.h"

namespace chat {

inline constexpr std::uint64_t kProbeIntervalMs = 3000;

// The interbot probe: one name at a time is asked about with "/whois", and its answer shows
// whether it is a bot of this kind.
class WhoisProbe {
public:
    WhoisProbe(const settings::Switches& boxes, const platform::Socket& socket, net::Outbox& send,
               platform::TimerFactory& timers);

    // The one-name slot ("" when free).
    void AddWhois(std::string_view name);  // dropped while the slot is occupied
    void ClearWhois();
    void DeleteWhois(int index);
    int GetWhoisIndex(std::string_view name) const;  // exact; -1 when absent
    const std::string& GetZero() const { return slot_; }

    // Timer3 (probeTimer_): sends the probe of the slot's name. Enabling a running timer leaves its count as is.
    void EnableProbeTimer();
    void DisableProbeTimer();
    // Timer2 (timeoutTimer_): frees the slot when no qualifying answer came in time.
    void EnableTimeoutTimer();
    void DisableTimeoutTimer();
    bool probeTimerActive() const { return probeEnabled_; }
    bool timeoutTimerActive() const { return timeoutTimer_->isActive(); }

private:
    void onProbeTick();
    void onTimeoutTick();
    void countProbe();
    const settings::Switches& boxes_;
    const platform::Socket& socket_;
    net::Outbox& send_;
    std::string slot_;  // WhoisQueue, the one-name slot
    std::unique_ptr<platform::Timer> probeTimer_, timeoutTimer_;
    bool probeEnabled_ = false;  // the probe timer is on; it counts only while the slot holds a name
};

}  // namespace chat
