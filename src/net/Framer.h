#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "settings/Switches.h"
#include "output/Output.h"

namespace net {

// Cuts the chat data of a connection into lines at CR LF and hands each complete event line,
// in order, to the event parser. Recognises the gateway's banner, its prompts and a refused
// logon ("Login incorrect", or "Login failed." from the other kind of server), and glues a piece that does not start an event line to the line before.
//
// A line is handed on only once it is complete: the text after the last CR LF of a chunk is
// kept and the next chunk continues it, whatever its first byte. A line that ends exactly at
// the end of a chunk, or is followed by unfinished text that would continue it, is held for
// kHoldMs, so that a continuation arriving with the next chunk is still glued to it; the next
// chunk, the end of the hold, Flush() or Reset() hands it on (a line followed by the start of
// another event line is complete and goes at once). Every rule is applied to whole lines, so the
// lines dispatched do not depend on how the stream was cut into chunks, as long as the chunks of
// one burst follow each other within kHoldMs.
//
// A line longer than kMaxLine bytes, glued pieces included, is dropped with one red line,
// with the rest of it up to its CR LF and any continuation pieces after it; Debug View does
// not echo it.
class Framer {
public:
    // Far above any line a real chat server sends.
    static constexpr std::size_t kMaxLine = 64 * 1024;
    // How long a line that ends a chunk waits for a continuation; below anything a user notices.
    static constexpr std::uint64_t kHoldMs = 20;

    Framer(const settings::Switches& boxes, output::Output& out, platform::TimerFactory& timers,
           std::function<void(const std::string&)> parseEvent, std::function<void()> loginIncorrect);

    void FrameLines(std::string_view chunk);
    // Hands on a line that waits for a possible continuation: before the connection is torn
    // down and before the program ends, so the line is neither lost nor late. Called by a handler
    // while a chunk is dispatched, the line goes right after that chunk's other lines.
    void Flush();
    // A new connection: the held line is handed on, and no unfinished text is carried over.
    void Reset();

    // The unfinished line carried to the next chunk.
    const std::string& PartialLine() const { return partial_; }

private:
    // Drops the rest of an over-long line up to its CR LF; returns what follows it.
    std::string_view skipLongLine(std::string_view chunk);
    void frameChunk(std::string_view chunk);
    void dispatch(std::span<const std::string> lines);

    const settings::Switches& boxes_;
    output::Output& out_;
    std::function<void(const std::string&)> parseEvent_;
    std::function<void()> loginIncorrect_;
    std::unique_ptr<platform::Timer> holdTimer_;
    std::string partial_;
    // A complete line kept back because the text after it may continue it.
    std::string held_;
    // PartialLine is the rest of a line that began with a gateway prompt.
    bool afterPrompt_ = false;
    // An over-long line is being dropped: its bytes up to the next CR LF (skipping_), then the
    // continuation pieces after it (dropping_). skipCr_: the last skipped byte was a CR.
    bool skipping_ = false;
    bool skipCr_ = false;
    bool dropping_ = false;
    int framing_ = 0;               // FrameLines is running (a handler may call back in)
    // Kept from chunk to chunk: what was carried joined to the chunk that continues it, and the
    // slots of the finished lines, whose storage the next chunk's lines reuse.
    std::string text_;
    std::vector<std::string> lines_;
    bool flushAfterChunk_ = false;  // Flush() was called meanwhile
};

}  // namespace net
