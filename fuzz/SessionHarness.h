// A whole bot session over the fakes of tests/support, in one program directory for the whole
// fuzzing process that every run rewrites: the account, channel, command and interbot settings
// of a bot in service, and users at every level in the lists. The fuzz targets that drive a
// session include this once.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "net/Framer.h"
#include "net/SendQueue.h"
#include "platform/Files.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/OptionsText.h"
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

using fake::WithValue;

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

// What the program directory holds at the start of a run.
struct Files {
    std::string options = ServiceOptions();
    std::string database = kDatabase;
    std::string safelist = "safe1\r\n";
    std::string shitlist = "badguy flooding\r\n";
    std::string autodes = "heir\r\n";
};

// The one program directory of the process. It lives in memory (/dev/shm) where there is one:
// a run writes every file and the session's saves flush theirs to disk, which on a real disk
// costs more than the run itself.
inline fake::TempDir& ProgramDir() {
    static const bool inMemory = [] {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) && setenv("TMPDIR", "/dev/shm", 1) == 0;
    }();
    static fake::TempDir dir;
    (void)inMemory;
    return dir;
}

// Puts the bytes in the program directory's file, unless the file is as the last call left it:
// a file written just now keeps the settings store reading it again at every read (its stamp is
// not settled yet), so a run that rewrote every file would cost several times one that does not.
// Every save replaces a file by another (its stamp changes), so a file the session saved is
// always written again.
inline void WriteFile(const std::string& name, const std::string& bytes) {
    struct Written {
        std::string bytes;
        std::optional<platform::FileStamp> stamp;
    };
    static std::map<std::string, Written> written;
    const std::string path = ProgramDir().file(name);
    const auto last = written.find(name);
    if (last != written.end() && last->second.bytes == bytes && last->second.stamp &&
        platform::StampOf(path) == last->second.stamp)
        return;
    ProgramDir().write(name, bytes);
    written[name] = {bytes, platform::StampOf(path)};
}

// The session and every fake around it. The constructor writes the program directory, makes
// the screen (the recording view unless the caller makes one of its own, on the fakes) and loads.
struct Harness {
    using Screen = std::function<ui::View&(Harness&)>;

    explicit Harness(const Files& start = {}) : Harness([](Harness& h) -> ui::View& { return h.recording; }, start) {}
    explicit Harness(const std::string& options) : Harness(Files{options}) {}
    Harness(const Screen& screen, const Files& start) : files(start) {
        WriteFile("Options.ini", files.options);
        WriteFile("database.txt", files.database);
        WriteFile("safelist.txt", files.safelist);
        WriteFile("shitlist.txt", files.shitlist);
        WriteFile("autodes.txt", files.autodes);
        recording.yesNoAnswers = {true, false, true, false};
        session = std::make_unique<session::BotSession>(screen(*this), fakes.parts(), ProgramDir().path());
        session->Load();
    }

    // Connects and logs on, through the proxy the settings name; the channel holds the listed
    // users, and the bot gets ops when asked.
    void LogOn(bool withOps = true) {
        session->ConnectAction();
        GrantProxy();
        Receive("Connection from [127.0.0.1]\r\nUsername: Password: 2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n"
                "1001 USER Relay 0010 [CHAT]\r\n1001 USER boss 0010 [CHAT]\r\n1001 USER mid 0010 [CHAT]\r\n"
                "1001 USER heir 0010 [CHAT]\r\n1001 USER safe1 0010 [CHAT]\r\n1001 USER stranger 0010 [STAR]\r\n"
                "1001 USER OtherBot 0010 [CHAT]\r\n");
        if (withOps) Receive("1009 USER Relay 0012\r\n");
    }
    void LogOnWithOps() { LogOn(true); }

    // The attempt under way opens, and the proxy of the settings (if any) grants the tunnel.
    void GrantProxy() {
        using State = platform::Socket::State;
        if (socket.state() == State::Connecting) socket.acceptConnection();
        if (socket.state() != State::Connected) return;
        switch (session->options().connectionType) {
            case settings::ConnectionType::Socks4: socket.deliver(std::string("\0\x5a\0\0\0\0\0\0", 8)); break;
            case settings::ConnectionType::Socks5:
                socket.deliver(std::string("\x05\0", 2));
                socket.deliver(std::string("\x05\0\0\x01\x7f\0\0\x01\x17\xf0", 10));
                break;
            case settings::ConnectionType::Direct: break;
        }
    }

    // Bytes from the server, then the quiet after them.
    void Receive(const std::string& bytes) {
        socket.deliver(bytes);
        clock.advance(net::Framer::kHoldMs);
    }

    // The bytes of the lines waiting in the send queue.
    std::size_t queuedBytes() const {
        std::size_t n = 0;
        for (const std::string& line : session->sendQueue().entries()) n += line.size();
        return n;
    }

    // Lets time pass until the send queue has sent everything it can (at most an hour).
    void Drain() {
        for (int i = 0; i < 60 && queuedBytes() > 0 && session->sendQueue().loggedOn(); ++i) clock.advance(60000);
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

    // Whether a line that begins with the text went on the wire after the logon's account lines.
    bool SentLineStarting(std::string_view start) const {
        for (std::size_t i = 0; i < socket.sends.size(); ++i) {
            const std::string_view s = socket.sends[i];
            const bool account = i > 0 && (socket.sends[i - 1] == "\x03\x04" || socket.sends[i - 1] == "\x03");
            if (s.starts_with(start) && !account) return true;
        }
        return false;
    }

    Files files;  // as the program directory holds them
    fake::RecordingView recording;
    fake::FakePlatform fakes;
    fake::ScriptedSocket& socket = fakes.socket;
    fake::VirtualClock& clock = fakes.clock;
    std::vector<std::shared_ptr<void>> screenParts;  // a screen's own pieces: they go before the fakes
    std::unique_ptr<session::BotSession> session;
};

}  // namespace fuzzsession
