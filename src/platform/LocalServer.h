#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Who is at the other end of a local connection, as the kernel tells it.
struct PeerCredentials {
    bool known = false;
    unsigned uid = 0;
    int pid = 0;
};

// What one accepted local connection tells its owner, on the event-loop thread.
class LocalClientListener {
public:
    virtual ~LocalClientListener() = default;
    virtual void onData(std::string bytes) = 0;  // what has arrived, as one text
    virtual void onWritten() = 0;                // some of what was written has gone out
    virtual void onClosed() = 0;                 // the peer is gone; nothing follows
};

// One accepted connection of the control socket. Writes never wait: they are queued and go
// out as the peer reads; the owner bounds what it queues by unsentBytes().
class LocalClient {
public:
    virtual ~LocalClient() = default;
    virtual void setListener(LocalClientListener* listener) = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual std::size_t unsentBytes() const = 0;
    // Stops reading and closes once what was written has gone out (or at once when the peer
    // does not read); onClosed follows.
    virtual void closeAfterWrites() = 0;
    virtual PeerCredentials peer() const = 0;
};

// A listening Unix-domain socket.
class LocalServer {
public:
    virtual ~LocalServer() = default;
    // Serves the socket at path (mode 0600), replacing a stale socket left there. False with
    // the reason in *error when it cannot.
    virtual bool listen(const std::string& path, std::string* error) = 0;
    // Every accepted connection is handed over here.
    virtual void setAcceptor(std::function<void(std::unique_ptr<LocalClient>)> accept) = 0;
    // Stops listening and removes the socket file when it is still the one it made.
    virtual void close() = 0;
};

}  // namespace platform
