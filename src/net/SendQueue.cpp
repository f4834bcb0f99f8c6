#include "net/SendQueue.h"

#include "text/Text.h"
#include "net/Socks.h"

namespace net {

namespace {

constexpr std::string_view kKeepAlive{"\0\r\n", 3};


}  // namespace

// The queue is drained by one single-shot timer: a zero-time kick after AddSend or Resume, and
// the pacing pauses after each line. Nothing runs while there is nothing to send.
struct SendQueue::Impl {
    enum class Phase { Idle, Kick, RejoinHold, Pause };

    const ChannelHooks& channel;
    const settings::Switches& boxes;
    const LogonGate* connection = nullptr;
    platform::Socket& socket;
    platform::Clock& clock;
    output::Output& out;
    std::unique_ptr<platform::Timer> timer;
    Phase phase = Phase::Idle;
    bool running = false;      // Timer1 started and not stopped by a teardown
    std::size_t sentLength = 0;  // length of the line whose pause is running
    std::uint64_t rejoinTick = 0;  // when the last rejoin went out (RejoinTick)

    Impl(const ChannelHooks& ch, const settings::Switches& b, platform::Socket& so, platform::Clock& c,
         platform::TimerFactory& timers, output::Output& o)
        : channel(ch), boxes(b), socket(so), clock(c), out(o), timer(timers.createTimer()) {
        timer->setSingleShot(true);
    }

    void arm(Phase p, std::uint64_t ms) {
        phase = p;
        timer->setInterval(ms);
        timer->start();
    }

    void cancel() {
        timer->stop();
        phase = Phase::Idle;
    }

    std::uint64_t lengthPauseMs() const {
        const double c = channel.haveOps() ? static_cast<double>(sentLength) * 35 + 2320
                                       : static_cast<double>(sentLength) * 25 + 1550;
        return static_cast<std::uint64_t>(text::RoundHalfEven(c / 1000.0)) * 1000;
    }

    // The connection is torn down or the program ends: no pause follows a line.
    bool ended() const { return !connection || connection->sessionEnded(); }
};

SendQueue::SendQueue(const ChannelHooks& channel, const settings::Switches& boxes, platform::Socket& socket,
                     platform::Clock& clock, platform::TimerFactory& timers, output::Output& out)
    : impl_(std::make_unique<Impl>(channel, boxes, socket, clock, timers, out)) {
    impl_->timer->setCallback([this] {
        Impl& d = *impl_;
        if (d.phase == Impl::Phase::RejoinHold && !d.ended()) {
            d.arm(Impl::Phase::Pause, d.lengthPauseMs());
            return;
        }
        d.phase = Impl::Phase::Idle;
        Pump();
    });
}

SendQueue::~SendQueue() = default;

void SendQueue::Pump() {
    Impl& d = *impl_;
    if (!d.running || d.phase != Impl::Phase::Idle) return;
    if (!loggedOn() || d.socket.state() != platform::Socket::State::Connected) return;
    // Empty entries count as nothing to send.
    while (queue_.size() > 1 && queue_.front().empty()) DelSend(0);
    if (queue_.front().empty()) return;

    // The line leaves the queue as it is sent, so nothing done during its pause can lose another.
    std::string line = std::move(queue_.front());
    DelSend(0);
    MeSay(line);

    if (d.ended()) return;
    d.sentLength = line.size();
    const std::uint64_t now = d.clock.tickMs();
    if (now < d.rejoinTick + 5000) d.arm(Impl::Phase::RejoinHold, 5000);
    else d.arm(Impl::Phase::Pause, d.lengthPauseMs());
}

void SendQueue::AddSend(std::string_view text) {
    if (queue_.size() == 1 && queue_.front().empty()) queue_.front().assign(text);
    else queue_.emplace_back(text);
    impl_->running = true;
    if (impl_->phase == Impl::Phase::Idle) impl_->arm(Impl::Phase::Kick, 0);
}

void SendQueue::DelSend(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= queue_.size()) return;
    if (queue_.size() == 1) queue_.front().clear();
    else queue_.erase(queue_.begin() + index);
}

void SendQueue::ClearSend() { queue_.assign(1, std::string()); }

void SendQueue::Stop() {
    impl_->cancel();
    impl_->running = false;
}

void SendQueue::Resume() {
    impl_->running = true;
    if (impl_->phase == Impl::Phase::Idle) impl_->arm(Impl::Phase::Kick, 0);
}

bool SendQueue::pausing() const {
    return impl_->phase == Impl::Phase::RejoinHold || impl_->phase == Impl::Phase::Pause;
}

void SendQueue::Follow(const LogonGate* connection) { impl_->connection = connection; }

bool SendQueue::loggedOn() const { return impl_->connection && impl_->connection->loggedOn(); }

void SendQueue::RejoinedAt(std::uint64_t tick) { impl_->rejoinTick = tick; }

void SendQueue::wSendData(std::string_view text) {
    // Only the part before the first CR, LF or NUL is sent, ended by CR LF when the text had a
    // line end there.
    auto p = text.find_first_of(text::kLineBreaks);
    if (p == std::string_view::npos) {
        if (!text.empty()) impl_->socket.send(text);
        return;
    }
    if (p == 0) return;
    std::string line(text.substr(0, p));
    line += "\r\n";
    impl_->socket.send(line);
}

void SendQueue::MeSay(std::string_view text) {
    Impl& d = *impl_;
    const bool keepAlive = text == kKeepAlive;
    if (d.boxes.on(settings::Switch::DebugView)) {
        if (text.empty()) return;
        if (keepAlive) {
            d.out.ShowDebug("Saying:     " + std::string(text) + "\r\n");
            d.socket.send(text);
            return;
        }
        std::string_view line = text::CutAtLineBreak(text);
        if (line.empty()) return;
        d.out.ShowDebug("Saying:     " + std::string(line) + "\r\n");
        d.socket.send(std::string(line) + "\r\n");
        return;
    }
    if (d.socket.state() != platform::Socket::State::Connected || text.empty()) return;
    if (keepAlive) {
        d.socket.send(text);
        return;
    }
    std::string_view line = text::CutAtLineBreak(text);
    if (line.empty()) return;

    if (text::IStartsWith(line, "/r ")) {
        wSendData(WhisperLine(d.channel.lastWhisperer(), line.substr(2)) + "\r\n");
        return;
    }
    if (text::IStartsWith(line, "/hex ")) {
        const std::string hexLine = "\xA3" + BytesToHex(line.substr(5));
        d.socket.send(hexLine + "\r\n");
        d.out.ShowCyan("<" + d.channel.botName() + "> ");
        d.out.ShowDebug(hexLine + "\r\n");
        return;
    }
    if (line.front() != '/') {
        d.out.ShowCyan("<" + d.channel.botName() + "> ");
        d.out.ShowDebug(std::string(line) + "\r\n");
    }
    wSendData(std::string(line) + "\r\n");
}

}  // namespace net
