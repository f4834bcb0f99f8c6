// A whole bot session over the fakes of tests/support, in a program directory of its own that
// every run starts afresh: the account, channel, command and interbot settings of a bot in
// service, and users at every level in the lists. The fuzz targets that drive a session
// include this once.
#pragma once
#include <memory>
#include <string>

#include "Check.h"
#include "net/Framer.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/PlatformFakes.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
// The fuzz targets link the logic alone; the fakes come in with their sources.
#include "support/RecordingView.cpp"
#include "support/TempDir.cpp"
#include "support/VirtualClock.cpp"

namespace fuzzsession {

inline constexpr const char* kPassword = "Qv7#pLm2x9Rt";

// Replaces the value of the first key of that name; the key must be there.
inline std::string WithValue(std::string ini, const std::string& key, const std::string& value) {
    const auto p = ini.find("\n" + key + "=");
    FUZZ_CHECK(p != std::string::npos);
    const auto start = p + 1 + key.size() + 1;
    return ini.replace(start, ini.find("\r\n", start) - start, value);
}

// The Options.ini of a bot in service: commands (Commands=0), protection and interbot on, every interbot
// action allowed.
inline std::string ServiceOptions() {
    std::string ini(settings::DefaultOptionsIni());
    for (auto [key, value] : {std::pair{"Botname", "Relay"}, {"Password", kPassword}, {"Homechannel", "Home"},
                              {"ConnectionType", "2"}, {"Commands", "0"}, {"Protection", "1"},
                              {"EnableAnti-Idle", "1"}, {"Enabled", "1"}, {"DisableLeave", "0"},
                              {"DisableDes", "0"}, {"DisableOp", "0"}, {"DisableMute", "0"}})
        ini = WithValue(ini, key, value);
    return ini;
}

// Levels from 100 down to 10, a safe user, a shitlisted one and an heir for designation.
inline constexpr const char* kDatabase = "100 boss\r\n80 master\r\n50 mid\r\n40 pal\r\n10 low\r\n";

// The session and every fake around it. Start() writes the program directory and loads.
struct Harness {
    explicit Harness(const std::string& options) {
        static fake::TempDir dir;  // one for the whole fuzzing run, rewritten by every run
        dir.write("Options.ini", options);
        dir.write("database.txt", kDatabase);
        dir.write("safelist.txt", "safe1\r\n");
        dir.write("shitlist.txt", "badguy flooding\r\n");
        dir.write("autodes.txt", "heir\r\n");
        view.yesNoAnswers = {true, false, true, false};
        session = std::make_unique<session::BotSession>(view, fakes.parts(), dir.path());
        session->Load();
    }

    // Connects and logs on; the channel holds the listed users, and the bot gets ops.
    void LogOnWithOps() {
        session->ConnectAction();
        socket.acceptConnection();
        Receive("Connection from [127.0.0.1]\r\nUsername: Password: 2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n"
                "1001 USER Relay 0010 [CHAT]\r\n1001 USER boss 0010 [CHAT]\r\n1001 USER mid 0010 [CHAT]\r\n"
                "1001 USER heir 0010 [CHAT]\r\n1001 USER safe1 0010 [CHAT]\r\n1001 USER stranger 0010 [STAR]\r\n"
                "1001 USER OtherBot 0010 [CHAT]\r\n1009 USER Relay 0012\r\n");
    }

    // Bytes from the server, then the quiet after them.
    void Receive(const std::string& bytes) {
        session->ReceiveForTest(bytes);
        clock.advance(net::Framer::kHoldMs);
    }

    // No line goes on the wire with a CR, LF or NUL inside it, and each ends with CR LF. Not
    // lines: the logon's opening bytes (3 and 4, or 3 through a proxy) and the SOCKS 4 and 5
    // requests (they begin with the version byte, 4 or 5).
    void CheckWire() const {
        for (const std::string& send : socket.sends) {
            const std::string_view s = send;
            if (s == "\x03\x04" || s == "\x03" || s.starts_with('\x04') || s.starts_with('\x05')) continue;
            FUZZ_CHECK(s.size() >= 2 && s.ends_with("\r\n"));
            for (std::size_t at = 0; at < s.size();) {
                const std::size_t end = s.find("\r\n", at);
                const std::string_view line = s.substr(at, end - at);
                FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
                at = end + 2;
            }
        }
    }

    fake::RecordingView view;
    fake::FakePlatform fakes;
    fake::ScriptedSocket& socket = fakes.socket;
    fake::VirtualClock& clock = fakes.clock;
    std::unique_ptr<session::BotSession> session;
};

}  // namespace fuzzsession
