#pragma once
#include <string>
#include <string_view>

namespace platform {

// Error numbers the connection reports; the OS errors are mapped onto these.
inline constexpr int kErrConnectionRefused = 10061;
inline constexpr int kErrConnectionReset = 10054;

// What a TCP client socket tells its owner. All calls come on the event-loop thread.
class SocketListener {
public:
    virtual ~SocketListener() = default;
    virtual void onConnected() = 0;
    // Every byte waiting, as one text; the bytes are the socket's own and last for the call.
    virtual void onDataArrived(std::string_view bytes) = 0;
    virtual void onClosedByPeer() = 0;
    virtual void onError(int number, std::string description) = 0;
};

// One TCP client connection, reused across attempts.
class Socket {
public:
    enum class State { Closed, Connecting, Connected };
    virtual ~Socket() = default;
    virtual void setListener(SocketListener* listener) = 0;
    // Starts an attempt; the outcome arrives as onConnected or onError. A host name is resolved first.
    virtual void connectTo(const std::string& host, int port) = 0;
    virtual void send(std::string_view bytes) = 0;  // ignored unless connected
    virtual void close() = 0;                       // no events follow a close
    virtual State state() const = 0;
};

}  // namespace platform
