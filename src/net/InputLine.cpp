/*
 * Takes the operator's typed text, records it in the history, then routes it to the console
 * callback or the send queue.
 */
#include "net/InputLine.h"

#include <algorithm>

#include "text/Text.h"

namespace net {

namespace {
constexpr std::size_t kHistorySize = 10;
}

InputLine::InputLine(InputBox& box, platform::Socket& socket, SendQueue& queue,
                     std::function<void(const std::string&)> console)
    : box_(box), socket_(socket), queue_(queue), console_(std::move(console)) {}

void InputLine::SubmitInput() {
    const std::string text = box_.inputText();
    // Returning here leaves the history as it was and skips inputTaken. An open socket is enough:
    // text entered before the logon waits in the queue.
    if (socket_.state() != platform::Socket::State::Connected || text.empty()) return;

    // Drop earlier copies among the first eleven entries, then put the text on top.
    const std::size_t scan = std::min<std::size_t>(history_.size(), kHistorySize + 1);
    auto end = std::remove_if(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(scan),
                              [&](const std::string& e) { return text::IEquals(e, text); });
    history_.erase(end, history_.begin() + static_cast<std::ptrdiff_t>(scan));
    history_.insert(history_.begin(), text);
    // Ten entries plus a new text make eleven, so the oldest goes; a repeated text lost its
    // earlier copy above, so nothing is cut.
    if (history_.size() > kHistorySize) history_.erase(history_.begin() + kHistorySize);
    box_.historyChanged(history_);

    if (text.front() == '/') {
        if (console_) console_(text);
    } else {
        queue_.AddSend(text);
    }
    box_.inputTaken();
}

}  // namespace net
