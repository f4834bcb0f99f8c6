#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/ChannelHooks.h"
#include "net/Connection.h"
#include "net/SendQueue.h"
#include "platform/Resolver.h"
#include "settings/Options.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/ShownConnection.h"
#include "support/VirtualClock.h"
#include "settings/Switches.h"
#include "output/Output.h"

namespace nettest {

// Answers name lookups when the test says so.
class FakeResolver : public platform::Resolver {
public:
    void resolveIPv4(const std::string& host, std::function<void(std::string)> done) override {
        hosts.push_back(host);
        pending.push_back(std::move(done));
    }
    void answer(const std::string& dotted) {
        auto cb = std::move(pending.front());
        pending.erase(pending.begin());
        cb(dotted);
    }
    std::vector<std::string> hosts;
    std::vector<std::function<void(std::string)>> pending;
};

// The channel state above the connection, as the test sets it; a teardown clears the bot's
// name and operator status as the chat side's state does.
struct FakeChannel : net::ChannelHooks {
    bool haveOps() const override { return ops; }
    const std::string& botName() const override { return name; }
    const std::string& lastWhisperer() const override { return whisperer; }
    void ConnectionEnded() {
        name.clear();
        ops = false;
    }
    bool ops = false;
    std::string name;
    std::string whisperer = "Anonymous";
};

// One connection with every fake around it. The session starts as the load sequence leaves it.
class NetTest : public ::testing::Test {
protected:
    NetTest() {
        queue.RejoinedAt(clock.tickMs() - 5000);
        options.server = "10.1.2.3";
        options.proxyHost = "10.9.9.9";
        options.account = "bot";
        options.password = "secret";
        channel.name = "bot";
    }

    // Connects directly and completes the logon; what the logon sent is forgotten.
    void logOn() {
        conn.ConnectAction();
        socket.acceptConnection();
        conn.nConnected();
        socket.sends.clear();
        socket.wire.clear();
        view.log.clear();
    }

    std::string logText() const { return view.logText(); }
    std::string redText() const { return view.logTextIn(ui::colour::kRed); }

    settings::Options options;
    settings::Switches boxes;
    FakeChannel channel;
    fake::VirtualClock clock;
    fake::ScriptedSocket socket;
    fake::RecordingView view;
    output::Output out{view, channel.name};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    FakeResolver resolver;
    std::vector<std::string> lines;
    std::function<void()> onLine;  // runs as each line reaches the parser
    fake::ShownConnection shown{view, [this] { channel.ConnectionEnded(); }};
    net::Connection conn{options, channel, shown, boxes, socket, clock, out, view, queue, resolver,
                         [this](const std::string& l) {
                             lines.push_back(l);
                             if (onLine) onLine();
                         },
                         [this] { view.listClear(); }};
};

}  // namespace nettest
