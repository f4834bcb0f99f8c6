#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/ChannelHooks.h"
#include "net/Outbox.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "settings/Switches.h"
#include "output/Output.h"

namespace net {

// What the queue reads of the connection it feeds (the Connection): whether the logon is
// complete, and whether the connection has ended.
class LogonGate {
public:
    virtual ~LogonGate() = default;
    virtual bool loggedOn() const = 0;
    virtual bool sessionEnded() const = 0;
};

// The paced queue of outgoing chat lines, and the last step that puts a line on the wire.
class SendQueue final : public Outbox {
public:
    SendQueue(const ChannelHooks& channel, const settings::Switches& boxes, platform::Socket& socket,
              platform::Clock& clock, platform::TimerFactory& timers, output::Output& out);
    ~SendQueue() override;

    void AddSend(std::string_view text) override;
    void DelSend(int index);
    void ClearSend() override;
    void MeSay(std::string_view text) override;
    void wSendData(std::string_view text) override;

    // Stops sending (the teardown of a connection); lines stay queued for the next logon.
    void Stop();
    // The logon is complete: start sending what is queued.
    void Resume();

    // The queued lines, head first. The empty queue is one empty entry, as the window's queue
    // was: DelSend and entries() keep that form; count() says how many lines wait.
    const std::vector<std::string>& entries() const { return queue_; }
    std::size_t count() const { return queue_.size() == 1 && queue_.front().empty() ? 0 : queue_.size(); }
    // A line was sent and its pause has not yet run out.
    bool pausing() const;

    // The connection whose logon the queue waits for (none: every line stays queued).
    void Follow(const LogonGate* connection);
    bool loggedOn() const override;
    // A rejoin went out at this tick: the line sent next is held five seconds after it.
    void RejoinedAt(std::uint64_t tick) override;

private:
    void Pump();
    struct Impl;
    std::vector<std::string> queue_{std::string()};
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
