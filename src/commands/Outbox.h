#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "net/SendQueue.h"

namespace commands {

// Where the commands put their chat lines: the send queue, or a recorder in tests.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void AddSend(std::string_view text) = 0;
    virtual void ClearSend() = 0;
    virtual void wSendData(std::string_view text) = 0;
    // A rejoin went out at this tick: the next line waits five seconds after it.
    virtual void RejoinedAt(std::uint64_t tick) = 0;
    // The connection's logon is complete, so a queued line goes out.
    virtual bool loggedOn() const = 0;
};

// The running program's outbox: the session's send queue.
class QueueOutbox : public Outbox {
public:
    explicit QueueOutbox(net::SendQueue& queue) : queue_(queue) {}
    void AddSend(std::string_view text) override { queue_.AddSend(text); }
    void ClearSend() override { queue_.ClearSend(); }
    void wSendData(std::string_view text) override { queue_.wSendData(text); }
    void RejoinedAt(std::uint64_t tick) override { queue_.RejoinedAt(tick); }
    bool loggedOn() const override { return queue_.loggedOn(); }

private:
    net::SendQueue& queue_;
};

// A text up to its first CR, LF or NUL: outside text never carries a second line onto the wire.
inline std::string_view CutAtLineBreak(std::string_view text) {
    const std::size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// Queues one line, cut at its first line break.
inline void Post(Outbox& out, std::string_view text) { out.AddSend(CutAtLineBreak(text)); }

}  // namespace commands
