#pragma once
// A whole command stage: the real moderation parts, lists and settings in a temporary program
// directory, on fakes for the outbox, the session control, the clock and the system.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/AntiIdle.h"
#include "commands/CommandInterpreter.h"
#include "commands/ConsoleCommands.h"
#include "commands/ListReplies.h"
#include "chat/ChannelState.h"
#include "commands/Ping.h"
#include "moderation/ListCommands.h"
#include "moderation/Lists.h"
#include "moderation/Protection.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
#include "settings/Switches.h"

namespace cmdtest {

using Events = std::vector<std::string>;

class RecordingOutbox : public net::Outbox {
public:
    explicit RecordingOutbox(Events& events) : events_(events) {}
    void AddSend(std::string_view t) override {
        adds.emplace_back(t);
        events_.push_back("add:" + std::string(t));
    }
    void ClearSend() override { events_.push_back("clear"); }
    void MeSay(std::string_view t) override { events_.push_back("say:" + std::string(t)); }
    void wSendData(std::string_view t) override { events_.push_back("wsend:" + std::string(t)); }
    void RejoinedAt(std::uint64_t tick) override { rejoinTick = tick; }
    bool loggedOn() const override { return logonComplete; }
    std::vector<std::string> adds;
    std::uint64_t rejoinTick = 0;
    bool logonComplete = false;

private:
    Events& events_;
};

class RecordingControl : public commands::SessionControl {
public:
    explicit RecordingControl(Events& e) : e_(e) {}
    void RefreshSettings() override { e_.push_back("refresh"); }
    void Shutdown() override { e_.push_back("shutdown"); }
    void ClickBox(ui::Box box, bool on) override {
        e_.push_back(std::string("box:") + (box == ui::Box::Protection ? "Protection" : box == ui::Box::InterBot ? "InterBot" : "other") +
                     ":" + (on ? "1" : "0"));
    }

private:
    Events& e_;
};

class FakeSystem : public platform::SystemInfo {
public:
    std::uint64_t totalPhysicalBytes() const override { return phys; }
    std::uint64_t totalSwapBytes() const override { return swap; }
    int freeResourcesPercent() const override { return free; }
    std::uint64_t uptimeMs() const override { return uptime; }
    std::uint64_t phys = 8ULL << 30, swap = 2ULL << 30, uptime = 0;
    int free = 37;
};

// Answers at once from a table (unknown hosts do not resolve), or holds the answer back.
class FakeResolver : public platform::Resolver {
public:
    explicit FakeResolver(Events& e) : e_(e) {}
    void resolveIPv4(const std::string& host, std::function<void(std::string)> done) override {
        e_.push_back("resolve:" + host);
        if (hold) {
            held.push_back({host, std::move(done)});
            return;
        }
        auto it = names.find(host);
        done(it == names.end() ? std::string() : it->second);
    }
    std::map<std::string, std::string> names;
    bool hold = false;
    std::vector<std::pair<std::string, std::function<void(std::string)>>> held;

private:
    Events& e_;
};

// Records each echo; the test completes it later.
class FakeEcho : public platform::IcmpEcho {
public:
    struct Request {
        std::string dotted, payload;
        std::uint32_t timeoutMs;
        std::function<void(platform::EchoResult)> done;
    };
    void echo(const std::string& d, const std::string& p, std::uint32_t t,
              std::function<void(platform::EchoResult)> done) override {
        requests.push_back({d, p, t, std::move(done)});
    }
    void complete(std::size_t i, int status, std::uint32_t rtt = 0, std::string explanation = {}) {
        requests.at(i).done({status, rtt, std::move(explanation)});
    }
    std::vector<Request> requests;
};

// Each list's entries as texts ("name:level" for access, "tag:reason" for the shitlist), to see
// what a command added or took away.
struct ListTexts {
    std::vector<std::string> users, safe, des, shit;

    explicit ListTexts(const moderation::Lists& l) : safe(l.safe()), des(l.autodes()) {
        for (const auto& u : l.users()) users.push_back(u.name + ":" + std::to_string(u.level));
        for (const auto& e : l.shit()) shit.push_back(e.tag + ":" + e.reason);
    }

    // "users+Bob:20" for each entry added, "safe-1" for entries taken away (by count).
    static void Changes(const ListTexts& before, const ListTexts& after, std::vector<std::string>& parts) {
        auto one = [&](const char* name, const std::vector<std::string>& a, const std::vector<std::string>& b) {
            if (b.size() < a.size()) {
                parts.push_back(name + std::string("-") + std::to_string(a.size() - b.size()));
                return;
            }
            for (const auto& e : b)
                if (std::find(a.begin(), a.end(), e) == a.end()) parts.push_back(name + std::string("+") + e);
        };
        one("users", before.users, after.users);
        one("safe", before.safe, after.safe);
        one("des", before.des, after.des);
        one("shit", before.shit, after.shit);
    }
};

struct Stage {
    Stage() {
        channel.SetBotName("Relay");
        channel.SetServer("srv.example");
        channel.SetCurrentChannel("Home");
        options.trigger = "!";
        socket.forceState(platform::Socket::State::Connected);
        out.logonComplete = true;
    }

    std::string Ini(const std::string& section, const std::string& key) {
        return settings.ReadQuiet(section, key, settings::kLongRead);
    }

    Events events;
    fake::TempDir dir;
    std::vector<std::string> warnings;
    settings::SettingsStore settings{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};
    chat::ChannelState channel;
    settings::Options options;
    settings::OptionsWriter optionsWriter{settings, options};
    settings::Switches boxes;
    RecordingOutbox out{events};
    fake::RecordingView view;
    output::Output output{view, channel.botName()};
    moderation::Lists lists{dir.path(), output};
    chat::ChannelRoster roster;
    moderation::Protection protection{lists, roster, out, boxes};
    moderation::ListCommands listCommands{lists, out, output, view};
    settings::CommandRequirements reqs;
    fake::VirtualClock clock{50'000'000};
    FakeSystem system;
    fake::ScriptedSocket socket;
    commands::AntiIdle idle{optionsWriter, settings, out, clock, clock, system, socket, view};
    FakeResolver resolver{events};
    FakeEcho echo;
    commands::Ping ping{out, output, resolver, echo};
    commands::ListReplies replies{lists, out, output};
    RecordingControl control{events};
    commands::CommandParts parts{channel, options, boxes, out, output, lists, protection, listCommands, roster, reqs, idle, ping, replies, control,
                                 clock, system};
    commands::CommandInterpreter interpreter{parts};
    commands::ConsoleCommands console{parts, interpreter};
};

}  // namespace cmdtest
