// Interbot messages from a random sender, against a random roster, levels and switches.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "moderation/Interbot.h"
#include "moderation/Lists.h"
#include "net/SendQueue.h"
#include "settings/Options.h"
#include "settings/Switches.h"
#include "presenter/Presenter.h"
#include "support/ScriptedSocket.h"
// The fuzz targets link the logic alone; the fakes come in with their sources.
#include "support/RecordingView.cpp"
#include "support/VirtualClock.cpp"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Input {
    const std::uint8_t* p;
    std::size_t left;
    std::uint8_t byte() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    fake::RecordingView view;
    fake::ScriptedSocket socket;
    fake::VirtualClock clock;
    chat::ChannelState channel;
    settings::Options options;
    settings::Switches boxes;
    output::Output out(view, channel.botName());
    moderation::Lists lists("/nonexistent-fuzz-dir", out);
    chat::ChannelRoster roster;
    presenter::Presenter shown(view);
    chat::ChannelList list(shown, out, channel);
    net::SendQueue queue(channel, boxes, socket, clock, clock, out);
    moderation::Interbot interbot(lists, roster, list, queue, channel, options, clock);

    static const char* kFlags[] = {"0010", "0000", "0002", "0012", "0020", "0030", "0001", "00"};
    const int users = in.byte() % 8;
    std::vector<moderation::AccessEntry> entries;
    for (int i = 0; i < users; ++i) {
        const std::uint8_t b = in.byte();
        std::string name = (b & 1 ? "u" : "U") + std::to_string(i);
        roster.AddRoster(name, "CHAT", kFlags[(b >> 1) % 8], b & 0x10, 0);
        list.ChatJoin(name);
        entries.push_back({in.byte(), name});
    }
    lists.SetUsers(entries);
    // Levels, then switches: designate, op, leave, and a fourth byte each that nothing reads.
    settings::InterbotOptions& ib = options.interbot;
    ib.designateLevel = in.byte();
    ib.opLevel = in.byte();
    ib.leaveLevel = in.byte();
    in.byte();
    ib.designateEnabled = in.byte() & 1;
    ib.opEnabled = in.byte() & 1;
    ib.leaveEnabled = in.byte() & 1;
    in.byte();
    channel.SetOps(in.byte() & 1);
    channel.SetCurrentChannel("Home");

    // Then messages, each a sender byte and a text up to a NUL.
    while (in.left > 0) {
        const std::uint8_t who = in.byte();
        std::string sender = who < 200 && users > 0 ? "U" + std::to_string(who % users) : "Stranger";
        std::string text;
        while (in.left > 0) {
            char c = static_cast<char>(in.byte());
            if (c == '\0') break;
            text += c;
        }
        const std::size_t before = queue.entries().size();
        interbot.ParseInterbot(sender, text);
        for (std::size_t i = before; i < queue.entries().size(); ++i) {
            const std::string& line = queue.entries()[i];
            Check(line.empty() || line.starts_with("/w ") || line.starts_with("/designate ") || line == "/resign" ||
                  line.starts_with("/join "));
        }
        clock.advance(in.byte() * 1000ull);
    }
    for (int i = 1; i <= list.count(); ++i) {
        int icon = list.icon(i);
        Check(icon == 3 || (icon >= 11 && icon <= 20));
    }
    // Every leave wait ends, and the bot goes back to the channel it left.
    clock.advance(86'400'000ull + 1000);
    Check(!interbot.leaveWaiting());
    Check(interbot.IBReturnChannel().empty() || interbot.IBReturnChannel() == "Home");
    return 0;
}
