#pragma once

namespace platform {
class Socket;
class Clock;
class TimerFactory;
class SystemInfo;
class IcmpEcho;
class Resolver;
class SecretBox;

// The outside world the session runs on.
struct Platform {
    platform::Socket& socket;
    platform::Clock& clock;
    platform::TimerFactory& timers;
    platform::SystemInfo& system;
    platform::IcmpEcho& icmp;
    platform::Resolver& resolver;
    platform::SecretBox& secrets;
};

}  // namespace platform
