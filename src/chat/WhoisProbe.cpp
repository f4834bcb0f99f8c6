#include "chat/WhoisProbe.h"

namespace chat {

WhoisProbe::WhoisProbe(const settings::Switches& boxes, const platform::Socket& socket, net::Outbox& send,
                       platform::TimerFactory& timers)
    : boxes_(boxes), socket_(socket), send_(send), probeTimer_(timers.createTimer()), timeoutTimer_(timers.createTimer()) {
    probeTimer_->setInterval(kProbeIntervalMs);
    probeTimer_->setCallback([this] { onProbeTick(); });
    timeoutTimer_->setInterval(kProbeIntervalMs);
    timeoutTimer_->setCallback([this] { onTimeoutTick(); });
    // The probe timer is on from the start; it only counts while the slot holds a name, so a
    // quiet channel does not wake the bot every 3 seconds.
    probeEnabled_ = true;
}

void WhoisProbe::AddWhois(std::string_view name) {
    if (!slot_.empty()) return;
    slot_ = std::string(name);
    countProbe();
}

void WhoisProbe::countProbe() {
    if (probeEnabled_ && !slot_.empty() && !probeTimer_->isActive()) probeTimer_->start();
}

// A freed slot has no answer to wait for: its time-out must not free the next name early.
void WhoisProbe::ClearWhois() {
    slot_.clear();
    timeoutTimer_->stop();
}

void WhoisProbe::DeleteWhois(int index) {
    if (index != 0) return;
    timeoutTimer_->stop();
    slot_.clear();
}

// The free slot holds "", so asking for "" finds it.
int WhoisProbe::GetWhoisIndex(std::string_view name) const { return slot_ == name ? 0 : -1; }

void WhoisProbe::EnableProbeTimer() {
    probeEnabled_ = true;
    countProbe();
}
void WhoisProbe::DisableProbeTimer() {
    probeEnabled_ = false;
    probeTimer_->stop();
}
void WhoisProbe::EnableTimeoutTimer() {
    if (!timeoutTimer_->isActive()) timeoutTimer_->start();
}
void WhoisProbe::DisableTimeoutTimer() { timeoutTimer_->stop(); }

void WhoisProbe::onProbeTick() {
    // Not connected, interbot off or nothing to probe: look again at the next tick.
    if (slot_.empty()) {
        probeTimer_->stop();  // asleep until a name comes
        return;
    }
    if (socket_.state() != platform::Socket::State::Connected || !boxes_.on(settings::Switch::InterBot)) return;
    send_.AddSend("/whois " + slot_);
    probeEnabled_ = false;
    probeTimer_->stop();
}

void WhoisProbe::onTimeoutTick() {
    DeleteWhois(0);
    timeoutTimer_->stop();
}

}  // namespace chat
