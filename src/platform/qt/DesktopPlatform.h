#pragma once
#include <string>

#include "platform/Platform.h"
#include "platform/posix/LinuxSystemInfo.h"
#include "platform/posix/SodiumSecretBox.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtIcmpEcho.h"
#include "platform/qt/QtResolver.h"
#include "platform/qt/QtSocket.h"

namespace platform::qt {

// The real outside world of the program on a Linux desktop, built once for the whole run.
struct DesktopPlatform {
    // keyFile: where the password key lives; empty for the user's data directory.
    explicit DesktopPlatform(std::string keyFile = {}) : secrets(std::move(keyFile)) {}

    platform::Platform parts() { return platform::Platform{socket, clock, clock, system, icmp, resolver, secrets}; }

    QtClock clock;
    QtSocket socket;
    posix::LinuxSystemInfo system;
    QtIcmpEcho icmp;
    QtResolver resolver;
    SodiumSecretBox secrets;
};

}  // namespace platform::qt
