#include "chat/WhoisProbe.h"

namespace chat {

WhoisProbe::WhoisProbe(const settings::Switches& boxes, const platform::Socket& socket, SendHooks& send,
                       platform::TimerFactory& timers)
    : boxes_(boxes), socket_(socket), send_(send), timer3_(timers.createTimer()), timer2_(timers.createTimer()) {
    timer3_->setInterval(kProbeIntervalMs);
    timer3_->setCallback([this] { onProbeTick(); });
    timer2_->setInterval(kProbeIntervalMs);
    timer2_->setCallback([this] { onTimeoutTick(); });
    // The probe timer is on from the start; it only counts while the slot holds a name, so a
    // quiet channel does not wake the bot every 3 seconds.
    probeEnabled_ = true;
}

void WhoisProbe::AddWhois(std::string_view name) {
    if (!WhoisQueue[0].empty()) return;
    WhoisQueue[0] = std::string(name);
    countProbe();
}

void WhoisProbe::countProbe() {
    if (probeEnabled_ && !WhoisQueue[0].empty() && !timer3_->isActive()) timer3_->start();
}

// A freed slot has no answer to wait for: its time-out must not free the next name early.
void WhoisProbe::ClearWhois() {
    WhoisQueue[0].clear();
    timer2_->stop();
}

void WhoisProbe::DeleteWhois(int index) {
    if (index < 0 || index >= static_cast<int>(WhoisQueue.size())) return;
    timer2_->stop();
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < WhoisQueue.size(); ++i)
        WhoisQueue[i] = std::move(WhoisQueue[i + 1]);
    WhoisQueue.back().clear();
}

int WhoisProbe::GetWhoisIndex(std::string_view name) const {
    for (std::size_t i = 0; i < WhoisQueue.size(); ++i)
        if (WhoisQueue[i] == name) return static_cast<int>(i);
    return -1;
}

void WhoisProbe::EnableProbeTimer() {
    probeEnabled_ = true;
    countProbe();
}
void WhoisProbe::DisableProbeTimer() {
    probeEnabled_ = false;
    timer3_->stop();
}
void WhoisProbe::EnableTimeoutTimer() {
    if (!timer2_->isActive()) timer2_->start();
}
void WhoisProbe::DisableTimeoutTimer() { timer2_->stop(); }

void WhoisProbe::onProbeTick() {
    // Not connected, interbot off or nothing to probe: look again at the next tick.
    if (WhoisQueue[0].empty()) {
        timer3_->stop();  // asleep until a name comes
        return;
    }
    if (socket_.state() != platform::Socket::State::Connected || !boxes_.on(settings::Switch::InterBot)) return;
    send_.AddSend("/whois " + WhoisQueue[0]);
    probeEnabled_ = false;
    timer3_->stop();
}

void WhoisProbe::onTimeoutTick() {
    DeleteWhois(0);
    timer2_->stop();
}

}  // namespace chat
