#pragma once
#include <functional>
#include <string>
#include <vector>

#include "net/ConnectionReport.h"
#include "net/SendQueue.h"
#include "platform/Socket.h"

namespace net {

// The operator's input line (Text1): Enter sends the text, or runs it as a console command
// when it begins with "/", and keeps a history of the last ten texts, newest first.
class InputLine {
public:
    InputLine(InputBox& box, platform::Socket& socket, SendQueue& queue,
              std::function<void(const std::string&)> console);

    void SubmitInput();
    const std::vector<std::string>& history() const { return history_; }

private:
    InputBox& box_;
    platform::Socket& socket_;
    SendQueue& queue_;
    std::function<void(const std::string&)> console_;
    std::vector<std::string> history_;
};

}  // namespace net
