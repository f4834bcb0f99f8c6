#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ui/Boxes.h"
#include "ui/Output.h"

namespace net {

// Cuts the chat data of a connection into lines at CR LF and hands each complete event line,
// in order, to the event parser. Recognises the gateway's banner, its prompts and
// "Login incorrect", and glues a piece that does not start an event line to the line before.
//
// A line is handed on only once it is complete: the text after the last CR LF of a chunk is
// kept and the next chunk continues it, whatever its first byte. Every rule is applied to
// whole lines, so the lines dispatched do not depend on how the stream was cut into chunks.
class Framer {
public:
    Framer(const ui::BoxStates& boxes, ui::Output& out, std::function<void(const std::string&)> parseEvent,
           std::function<void()> loginIncorrect);

    void FrameLines(std::string_view chunk);
    // A new connection: nothing carried over.
    void Reset();

    // The unfinished line carried to the next chunk.
    const std::string& PartialLine() const { return partial_; }

private:
    const ui::BoxStates& boxes_;
    ui::Output& out_;
    std::function<void(const std::string&)> parseEvent_;
    std::function<void()> loginIncorrect_;
    std::string partial_;
    // A complete line kept back because the unfinished text after it continues it.
    std::string held_;
    // PartialLine is the rest of a line that began with a gateway prompt.
    bool afterPrompt_ = false;
};

}  // namespace net
