#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "net/SendQueue.h"
#include "text/Text.h"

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

// Queues one line, cut at its first line break.
inline void Post(Outbox& out, std::string_view text) { out.AddSend(text::CutAtLineBreak(text)); }

// Queues a whisper "/w " + user + reply; every reply begins with its own blank.
inline void Whisper(Outbox& out, std::string_view user, std::string_view reply) {
    std::string line = "/w ";
    line += user;
    line += reply;
    Post(out, line);
}

}  // namespace commands
