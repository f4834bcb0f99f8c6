#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/Framer.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/OptionsText.h"
#include "support/PlatformFakes.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

// The real session over fakes of the outside world, in a temporary program directory.
class SessionFixture : public ::testing::Test, protected fake::FakePlatform {
protected:
    static std::string withValue(std::string ini, const std::string& key, const std::string& value) {
        return fake::WithValue(std::move(ini), key, value);
    }
    static std::string defaults() { return std::string(settings::DefaultOptionsIni()); }

    // Starts the session on an Options.ini (none: a first start).
    void start(const std::string* ini, platform::SecretBox& secrets) {
        if (ini) dir.write("Options.ini", *ini);
        session = std::make_unique<session::BotSession>(
            view, parts(secrets), dir.path());
        session->Load();
    }

    // Bytes from the server, then the quiet after them: a line that ends the chunk is handed on
    // once the framer's hold is over.
    void receive(const std::string& bytes) {
        socket.deliver(bytes);
        clock.advance(net::Framer::kHoldMs);
    }

    fake::TempDir dir;
    fake::RecordingView view;
    std::unique_ptr<session::BotSession> session;
};
