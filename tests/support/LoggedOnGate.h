#pragma once
#include "net/SendQueue.h"

namespace fake {

// A send queue's connection that is always logged on, for a queue tested without one.
struct LoggedOnGate : net::LogonGate {
    bool loggedOn() const override { return true; }
    bool sessionEnded() const override { return false; }
};

}  // namespace fake
