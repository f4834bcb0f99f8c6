#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "text/Text.h"

// Where replies and other chat lines go: the paced send queue (SendQueue), or a recorder in
// tests. Post and Whisper are the one route every reply takes, and WhisperLine is the one place
// a "/w " line is built.
namespace net {

class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void AddSend(std::string_view text) = 0;
    virtual void ClearSend() = 0;
    // One line said now, past the queue.
    virtual void MeSay(std::string_view text) = 0;
    virtual void wSendData(std::string_view text) = 0;
    // A rejoin went out at this tick: the next line waits five seconds after it.
    virtual void RejoinedAt(std::uint64_t tick) = 0;
    // The connection's logon is complete, so a queued line goes out.
    virtual bool loggedOn() const = 0;
};

// "/w " + user + rest; a reply's rest begins with its own blank.
inline std::string WhisperLine(std::string_view user, std::string_view rest) {
    std::string line = "/w ";
    line += user;
    line += rest;
    return line;
}

// Queues one line, cut at its first line break.
inline void Post(Outbox& out, std::string_view text) { out.AddSend(text::CutAtLineBreak(text)); }

// Queues a whisper reply to a user.
inline void Whisper(Outbox& out, std::string_view user, std::string_view reply) { Post(out, WhisperLine(user, reply)); }

}  // namespace net
