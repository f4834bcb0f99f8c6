/*
 * Test support for the chat tests: event lines go through the chat parser and event handler, and
 * fakes record what comes out. A test sets options, boxes or channel state, calls Feed, then reads
 * the recorded view, the roster, the sent lines and the hook calls. The parts are built from one
 * another, so a member must stay declared after those it is built from. Feed clears no record by
 * itself; a test that wants only the later output empties the record first.
 */
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "chat/ChatEvents.h"
#include "chat/EventParser.h"
#include "chat/WhoisProbe.h"
#include "presenter/Presenter.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "settings/Options.h"
#include "support/VirtualClock.h"
#include "settings/Switches.h"

namespace fake {
// It lives in the namespace of Piece so that argument-dependent lookup finds it when whole vectors
// of pieces are compared.
inline bool operator==(const RecordingView::Piece& a, const RecordingView::Piece& b) {
    return a.text == b.text && a.colour == b.colour;
}
// gtest finds this by the same lookup and uses it in the message of a failed comparison; the casts
// make the colour parts print as numbers, not characters.
inline void PrintTo(const RecordingView::Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\" " << int(p.colour.r) << "," << int(p.colour.g) << "," << int(p.colour.b) << "}";
}
}  // namespace fake

namespace chattest {

// Records every outgoing line, by the way it left.
struct RecordingSend : net::Outbox {
    void AddSend(std::string_view t) override { queued.emplace_back(t); }
    void MeSay(std::string_view t) override { said.emplace_back(t); }
    void wSendData(std::string_view t) override { raw.emplace_back(t); }
    // A no-op, so lines already recorded stay for the test to check even when the code clears its
    // queue.
    void ClearSend() override {}
    void RejoinedAt(std::uint64_t) override {}
    bool loggedOn() const override { return true; }
    std::vector<std::string> queued, said, raw;
};

// Records the calls into moderation as "Call(args)"; a call named in failOn throws.
struct RecordingModeration : chat::ModerationHooks {
    void ProtectUser(const std::string& n) override { note("ProtectUser(" + n + ")"); }
    void TagCheck(const std::string& n) override { note("TagCheck(" + n + ")"); }
    void ProtectAll() override { note("ProtectAll()"); }
    void AutoDesignate(const std::string& n) override { note("AutoDesignate(" + n + ")"); }
    void DesignateNext() override { note("DesignateNext()"); }
    void ParseInterbot(const std::string& s, std::string_view t) override {
        note("ParseInterbot(" + s + "," + std::string(t) + ")");
    }
    void note(const std::string& c) {
        // Recorded before the throw, so a test sees the failing call too.
        calls.push_back(c);
        // The match is on the start of the text: failOn "AutoDesignate" fails
        // "AutoDesignate(Later)". An empty failOn is a prefix of any text, hence the second
        // condition.
        if (c.rfind(failOn, 0) == 0 && !failOn.empty()) throw std::runtime_error("hook failed");
    }
    std::vector<std::string> calls;
    std::string failOn;
};

struct RecordingCommands : chat::CommandHooks {
    void RunCommand(const std::string& user, std::string_view text) override {
        runs.push_back(user + ":" + std::string(text));
    }
    void RejoinChannel() override { ++rejoins; }
    std::vector<std::string> runs;
    int rejoins = 0;
};

// The chat subsystem wired to fakes, driven through event lines.
class ChatFixture : public ::testing::Test {
protected:
    ChatFixture() {
        socket.forceState(platform::Socket::State::Connected);
        options.homeChannel = "Op Home";
        options.backupChannel = "Backup";
        options.server = "useast.example";
    }

    void Feed(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines) parser.ParseEvent(l);
    }
    std::vector<int> Icons() const {
        std::vector<int> v;
        for (const auto& i : view.items) v.push_back(i.icon);
        return v;
    }
    // An empty roster gives one blank name, not an empty vector.
    std::vector<std::string> RosterNames() const {
        std::vector<std::string> v;
        for (const auto& e : roster.entries()) v.push_back(e.name);
        return v;
    }

    fake::VirtualClock clock;
    fake::ScriptedSocket socket;
    fake::RecordingView view;
    chat::ChannelState channel;
    settings::Options options;
    settings::Switches boxes;
    output::Output out{view, channel.botName()};
    chat::ChannelRoster roster;
    presenter::Presenter shown{view};
    chat::ChannelList list{shown, out, channel};
    RecordingSend send;
    RecordingModeration moderation;
    RecordingCommands commands;
    chat::WhoisProbe probe{boxes, socket, send, clock};
    int connectedCalls = 0;
    chat::ChatEvents events{chat::ChatParts{channel, options, boxes, roster, list, shown, out, probe, send, moderation, commands,
                                            clock, [this] { ++connectedCalls; }}};
    chat::EventParser parser{events, out};
};

}  // namespace chattest
