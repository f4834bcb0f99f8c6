#pragma once
// A whole command stage on fakes: recording outbox, moderation hooks and session control,
// a virtual clock, a temporary program directory with real settings and lists.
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
#include "moderation/Lists.h"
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

class RecordingModeration : public commands::ModerationHooks {
public:
    explicit RecordingModeration(Events& e) : e_(e) {}
    void BanMatching(std::string_view t) override { log("ban:", t); }
    void KickMatching(std::string_view t) override { log("kick:", t); }
    void AddUserCmd(const std::string& u, std::string_view a) override { log("adduser:", u + "|" + std::string(a)); }
    void AddUserCon(std::string_view a) override { log("addusercon:", a); }
    void WhoisCmd(std::string_view a, const std::string& u) override { log("whois:", std::string(a) + "|" + u); }
    void WhoisCon(std::string_view a) override { log("whoiscon:", a); }
    void AddSafeCmd(std::string_view a, const std::string& u) override { log("addsafe:", std::string(a) + "|" + u); }
    void AddDesCmd(std::string_view a, const std::string& u) override { log("adddes:", std::string(a) + "|" + u); }
    void AddShitCmd(std::string_view a, const std::string& u) override { log("addshit:", std::string(a) + "|" + u); }
    void AddSafeCon(std::string_view a) override { log("addsafecon:", a); }
    void AddDesCon(std::string_view a) override { log("adddescon:", a); }
    void AddShitCon(std::string_view a) override { log("addshitcon:", a); }

private:
    void log(const char* what, std::string_view t) { e_.push_back(what + std::string(t)); }
    Events& e_;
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
    RecordingModeration moderation{events};
    chat::ChannelRoster roster;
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
    commands::CommandParts parts{channel, options, boxes, out, output, lists, moderation, roster, reqs, idle, ping, replies, control,
                                 clock, system};
    commands::CommandInterpreter interpreter{parts};
    commands::ConsoleCommands console{parts, interpreter};
};

}  // namespace cmdtest
