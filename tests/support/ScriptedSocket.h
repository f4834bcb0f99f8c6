#pragma once
#include <string>
#include <vector>

#include "platform/Socket.h"

namespace fake {

// A socket whose peer is the test: it records what the program sends and lets the test
// raise the events a real connection would.
class ScriptedSocket : public platform::Socket {
public:
    struct Attempt {
        std::string host;
        int port;
    };

    void setListener(platform::SocketListener* l) override { listener_ = l; }
    void connectTo(const std::string& host, int port) override {
        attempts.push_back({host, port});
        state_ = State::Connecting;
    }
    void send(std::string_view bytes) override {
        if (state_ != State::Connected) return;
        sends.emplace_back(bytes);
        wire += bytes;
    }
    void close() override {
        ++closes;
        state_ = State::Closed;
    }
    State state() const override { return state_; }

    // Peer side.
    void acceptConnection() {
        state_ = State::Connected;
        if (listener_) listener_->onConnected();
    }
    void deliver(const std::string& bytes) {
        if (listener_) listener_->onDataArrived(bytes);
    }
    void closeFromPeer() {
        state_ = State::Closed;
        if (listener_) listener_->onClosedByPeer();
    }
    void fail(int number, const std::string& description) {
        state_ = State::Closed;
        if (listener_) listener_->onError(number, description);
    }
    // Sets the state without any event (a socket that is up before the test starts).
    void forceState(State s) { state_ = s; }

    std::vector<Attempt> attempts;
    std::vector<std::string> sends;  // each send() call
    std::string wire;                // everything sent, in order
    int closes = 0;

private:
    platform::SocketListener* listener_ = nullptr;
    State state_ = State::Closed;
};

}  // namespace fake
