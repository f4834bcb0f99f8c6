#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"
#include "settings/Options.h"
#include "presenter/Presenter.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
#include "settings/Switches.h"

// The pieces the moderation routines work on: lists in a temporary directory, a roster with its
// list view, the send queue (held: not logged on, so every line stays queued where the test can
// read it), the channel state, the settings record and the option boxes.
struct ModerationFixture : ::testing::Test {
    fake::TempDir dir;
    fake::RecordingView view;
    fake::ScriptedSocket socket;
    fake::VirtualClock clock;
    chat::ChannelState channel;
    settings::Options options;
    settings::Switches boxes;
    output::Output out{view, channel.botName()};
    moderation::Lists lists{dir.path(), out};
    chat::ChannelRoster roster;
    presenter::Presenter shown{view};
    chat::ChannelList list{shown, out, channel};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};

    // Puts a user in the roster and the channel list (plain icon 3 for the test).
    void join(const std::string& name, const std::string& flags = "0010") {
        roster.AddRoster(name, "CHAT", flags, false, clock.tickMs());
        list.ChatJoin(name);
    }

    // The lines queued so far, oldest first, and forgets them.
    std::vector<std::string> sent() {
        std::vector<std::string> lines;
        for (const auto& e : queue.entries())
            if (!e.empty()) lines.push_back(e);
        queue.ClearSend();
        return lines;
    }
};

using Lines = std::vector<std::string>;
