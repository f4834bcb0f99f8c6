#include "control/SessionBot.h"

namespace control {

std::string PhaseName(net::Phase phase) {
    switch (phase) {
    case net::Phase::Idle: return "idle";
    case net::Phase::Waiting: return "waiting to reconnect";
    case net::Phase::Connecting: return "connecting";
    case net::Phase::ProxyGreeting: return "proxy greeting";
    case net::Phase::ProxyConnect: return "proxy connect";
    case net::Phase::LoggingOn: return "logging on";
    case net::Phase::LoggedOn: return "logged on";
    case net::Phase::Closing: return "closing";
    }
    return "unknown";
}

// The line goes through the input line as if typed there, so it takes the same road as the
// window's Enter key or a line on felkbotd's standard input.
void SessionBot::submit(const std::string& line) {
    session_.view().setInputText(line);
    session_.SubmitInput();
}

}  // namespace control
