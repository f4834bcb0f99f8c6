// A whole run of the bot written as a script of steps: what the server sends, a close by the
// peer, a socket error, the proxy's grant, time passing, console lines, the buttons, a changed
// file, and the end of the program. The session targets read their input as such a script.
//
// Input: byte 0 is the mode (below); the rest is split at 0x1F into steps. The first piece is
// bytes from the server; every later piece begins with its kind:
//   S  bytes from the server (so is a piece of an unknown kind, its first byte included)
//   B  many bytes from the server: a decimal count (at most 256 KB, 1 MB in all), then text
//      repeated to that many bytes, in reads of 4 KB (so a line past the framer's cap fits)
//   C  the peer closes the connection         E  a socket error: 1 refused, 2 reset, else other
//   A  the connection attempt succeeds        P  the proxy grants the connection (SOCKS 4 or 5)
//   W  time passes: a decimal number of ms (at most ten minutes), else a wait from a table
//   L  a console line                         K  the Connect button     D  the Disconnect button
//   R  Refresh Settings
//   F  a file: o Options.ini (Key=Value lines to change, or a whole file that begins with "["),
//      d database.txt, s safelist.txt, h shitlist.txt, a autodes.txt (lines to add). Leading
//      file steps shape the files before the load; later ones change them on disk.
//   X  the program ends: t a termination signal, s the shutdown command, c the close box
//      (then a byte: odd answers OK), e File > Exit. Nothing is run after it.
// A target may give some other kinds a meaning of its own.
//
// Mode: bits 0-1 the connection type (0 SOCKS 4, 1 SOCKS 5, else direct); bit 2 set: the run
// starts unconnected, else logged on in the home channel; bit 3 set: without operator status.
#pragma once
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SessionHarness.h"

namespace fuzzsession {

struct Step {
    char kind;
    std::string_view body;
};

struct Mode {
    settings::ConnectionType type = settings::ConnectionType::Direct;
    bool loggedOn = true;
    bool ops = true;
};

inline Mode ReadMode(std::uint8_t byte) {
    Mode m;
    const int type = byte & 3;
    m.type = type == 0 ? settings::ConnectionType::Socks4
             : type == 1 ? settings::ConnectionType::Socks5
                         : settings::ConnectionType::Direct;
    m.loggedOn = (byte & 4) == 0;
    m.ops = (byte & 8) == 0;
    return m;
}

// The files of a bot in service that connects the mode's way.
inline Files ModeFiles(const Mode& mode) {
    Files files;
    const char* type = mode.type == settings::ConnectionType::Socks4   ? "0"
                       : mode.type == settings::ConnectionType::Socks5 ? "1"
                                                                        : "2";
    files.options = WithValue(files.options, "ConnectionType", type);
    return files;
}

// The kinds every session script knows.
inline constexpr std::string_view kKinds = "SBCEAPWLKDRFX";

// The steps of a script; ownKinds are the kinds a target adds.
inline std::vector<Step> Steps(std::string_view script, std::string_view ownKinds = {}) {
    std::vector<Step> steps;
    for (std::size_t at = 0, n = 0; at <= script.size(); ++n) {
        std::size_t end = script.find('\x1f', at);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view piece = script.substr(at, end - at);
        at = end + 1;
        if (piece.empty()) continue;
        const char kind = piece[0];
        const bool known = kKinds.find(kind) != std::string_view::npos || ownKinds.find(kind) != std::string_view::npos;
        if (n == 0 || !known) steps.push_back({'S', piece});
        else steps.push_back({kind, piece.substr(1)});
    }
    return steps;
}

// Options.ini with the changes of one file step.
inline std::string ChangedOptions(std::string ini, std::string_view change) {
    if (change.starts_with('[')) return std::string(change);
    for (std::size_t at = 0; at < change.size();) {
        std::size_t end = change.find('\n', at);
        if (end == std::string_view::npos) end = change.size();
        std::string_view line = change.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        const std::string key(line.substr(0, eq)), value(line.substr(eq + 1));
        if (ini.find("\n" + key + "=") != std::string::npos) {
            ini = WithValue(std::move(ini), key, value);
        } else {
            const std::size_t options = ini.find("[Options]\r\n");
            ini.insert(options == std::string::npos ? 0 : options + 11, key + "=" + value + "\r\n");
        }
    }
    return ini;
}

// The file of a file step, as the step leaves it; false when the step names no file.
inline bool ApplyFileStep(Files& files, std::string_view body) {
    if (body.empty()) return false;
    const std::string_view text = body.substr(1);
    switch (body[0]) {
        case 'o': files.options = ChangedOptions(std::move(files.options), text); return true;
        case 'd': files.database += text; return true;
        case 's': files.safelist += text; return true;
        case 'h': files.shitlist += text; return true;
        case 'a': files.autodes += text; return true;
        default: return false;
    }
}

inline const char* FileName(char which) {
    switch (which) {
        case 'o': return "Options.ini";
        case 'd': return "database.txt";
        case 's': return "safelist.txt";
        case 'h': return "shitlist.txt";
        case 'a': return "autodes.txt";
        default: return nullptr;
    }
}

// Milliseconds of a wait step.
inline std::uint64_t WaitMs(std::string_view body) {
    static constexpr std::uint64_t kWaits[] = {0, net::Framer::kHoldMs, 5, 1000, 2500, 3000, 4000, 30000};
    std::uint64_t ms = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), ms);
    if (error == std::errc() && end != body.data()) return std::min<std::uint64_t>(ms, 600000);
    return body.empty() ? net::Framer::kHoldMs : kWaits[static_cast<unsigned char>(body[0]) % 8];
}

// The bytes of a bulk step: the count in front, then the text repeated to that length.
inline std::string BulkBytes(std::string_view body) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), count);
    const std::string_view text = body.substr(static_cast<std::size_t>(end - body.data()));
    if (error != std::errc() || text.empty()) return {};
    std::string bytes;
    bytes.reserve(std::min<std::size_t>(count, 256 * 1024));
    while (bytes.size() < std::min<std::size_t>(count, 256 * 1024)) bytes += text;
    return bytes;
}

// Runs a script on a harness. A target overrides what its front-end does differently.
class Runner {
public:
    explicit Runner(Harness& h) : h_(h) {}
    virtual ~Runner() = default;

    // The files at the load: the base with the leading file steps applied.
    static Files StartFiles(const std::vector<Step>& steps, Files files = {}) {
        for (const Step& s : steps) {
            if (s.kind != 'F') break;
            ApplyFileStep(files, s.body);
        }
        return files;
    }

    // Carries out the steps after the leading file steps; false once the program has ended.
    void Run(const std::vector<Step>& steps, const Mode& mode) {
        if (mode.loggedOn) h_.LogOn(mode.ops);
        std::size_t i = 0;
        while (i < steps.size() && steps[i].kind == 'F') ++i;
        for (; i < steps.size() && !ended_; ++i) {
            const Step& s = steps[i];
            consumed_ += s.body.size() + 2;
            if (!ownStep(s)) commonStep(s);
            ended_ = programEnded();
            // What waits to be sent grows at most in proportion to what came in.
            FUZZ_CHECK(h_.queuedBytes() <= 65536 + 512 * consumed_);
        }
        if (!ended_) h_.clock.advance(60000);
    }

    bool ended() const { return ended_; }

protected:
    // The target's own meaning of a step; true when it took the step.
    virtual bool ownStep(const Step&) { return false; }
    virtual void consoleLine(std::string_view line) {
        h_.recording.input.assign(line);
        h_.session->SubmitInput();
    }
    virtual void end(std::string_view how) {
        const char kind = how.empty() ? 't' : how[0];
        if (kind == 's') {
            h_.session->Shutdown();
        } else if (kind == 'c' || kind == 'e') {
            h_.recording.okCancelAnswers = {how.size() > 1 && (how[1] & 1)};
            if (kind == 'c') h_.session->CloseRequested();
            else h_.session->Exit();
        } else {
            h_.session->Terminate();
        }
    }
    // Every way the program ends unloads the windows.
    virtual bool programEnded() const { return h_.recording.unloads > 0; }

    Harness& h_;
    bool ended_ = false;

private:
    using State = platform::Socket::State;

    void commonStep(const Step& s) {
        Files& files = h_.files;
        fake::ScriptedSocket& socket = h_.socket;
        switch (s.kind) {
            case 'C':
                if (socket.state() == State::Connected) socket.closeFromPeer();
                break;
            case 'E':
                if (socket.state() == State::Closed) break;
                if (s.body.starts_with('1')) socket.fail(platform::kErrConnectionRefused, "Connection refused");
                else if (s.body.starts_with('2')) socket.fail(platform::kErrConnectionReset, "Connection reset by peer");
                else socket.fail(10060, std::string(s.body));
                break;
            case 'A':
                if (socket.state() == State::Connecting) socket.acceptConnection();
                break;
            case 'P': h_.GrantProxy(); break;
            case 'B': {
                std::string bytes = BulkBytes(s.body);
                bytes.resize(std::min(bytes.size(), bulkLeft_));
                bulkLeft_ -= bytes.size();
                consumed_ += bytes.size();
                if (socket.state() == State::Connecting) socket.acceptConnection();
                for (std::size_t at = 0; at < bytes.size() && socket.state() == State::Connected; at += 4096)
                    socket.deliver(bytes.substr(at, 4096));
                break;
            }
            case 'W': h_.clock.advance(WaitMs(s.body)); break;
            case 'L': consoleLine(s.body); break;
            case 'K': h_.session->ConnectAction(); break;
            case 'D': h_.session->DisconnectAction(); break;
            case 'R': h_.session->RefreshSettings(); break;
            case 'F':
                if (ApplyFileStep(files, s.body)) {
                    const char which = s.body[0];
                    const std::string& text = which == 'o'   ? files.options
                                              : which == 'd' ? files.database
                                              : which == 's' ? files.safelist
                                              : which == 'h' ? files.shitlist
                                                             : files.autodes;
                    WriteFile(FileName(which), text);
                }
                break;
            case 'X': end(s.body); break;
            default:
                if (socket.state() == State::Connecting) socket.acceptConnection();
                if (socket.state() == State::Connected) socket.deliver(std::string(s.body));
                break;
        }
    }

    std::size_t consumed_ = 0;
    std::size_t bulkLeft_ = 1024 * 1024;  // a run's bulk steps bring at most 1 MB
};

}  // namespace fuzzsession
