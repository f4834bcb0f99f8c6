// The whole receive path of the chat events: bytes in, through the framer, the event parser
// and the handlers, into a view that counts what the panes would show and records the rest.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChannelState.h"
#include "chat/ChatEvents.h"
#include "chat/EventParser.h"
#include "chat/WhoisProbe.h"
#include "net/Framer.h"
#include "platform/Socket.h"
#include "settings/Options.h"
#include "settings/Switches.h"
#include "output/Output.h"
#include "ui/View.h"
#include "presenter/Presenter.h"
#include "support/RecordingView.cpp"

namespace {

// A made-up chat session is cut into segment-sized chunks and pushed through the framer, whose
// finished lines go to the parser and on to the event handlers with their roster, list and output.
// The parts around them are stubs that return constants, drop what they get or merely count it, so
// the time measured is that of the receive logic. State is kept from one pass to the next, and the
// text is built to leave the channel at 40 users every time. A second benchmark only splits the
// same text at line ends, as the lower bound to compare with.
struct StillClock : platform::Clock, platform::TimerFactory {
    std::uint64_t tickMs() const override { return 123456; }
    std::string timeOfDay() const override { return "12:00:00"; }
    void reseed() override {}
    double random() override { return 0; }
    std::unique_ptr<platform::Timer> createTimer() override { return std::make_unique<platform::StillTimer>(); }
};

// Reports Connected at all times and drops what is sent, so code that asks for the state sees a
// live connection.
struct ClosedSocket : platform::Socket {
    void setListener(platform::SocketListener*) override {}
    void connectTo(const std::string&, int) override {}
    void send(std::string_view) override {}
    void close() override {}
    State state() const override { return State::Connected; }
};

// Counts the length of outgoing text without queueing it, and claims to be logged on from the
// start.
struct NullSend : net::Outbox {
    void AddSend(std::string_view t) override { bytes += t.size(); }
    void MeSay(std::string_view t) override { bytes += t.size(); }
    void wSendData(std::string_view t) override { bytes += t.size(); }
    void ClearSend() override {}
    void RejoinedAt(std::uint64_t) override {}
    bool loggedOn() const override { return true; }
    std::size_t bytes = 0;
};
// The hooks share one counter and take no action, so moderation never answers the traffic.
struct NullModeration : chat::ModerationHooks {
    void ProtectUser(const std::string&) override { ++calls; }
    void TagCheck(const std::string&) override { ++calls; }
    void ProtectAll() override { ++calls; }
    void AutoDesignate(const std::string&) override { ++calls; }
    void DesignateNext() override { ++calls; }
    void ParseInterbot(const std::string&, std::string_view) override { ++calls; }
    int calls = 0;
};
struct NullCommands : chat::CommandHooks {
    void RunCommand(const std::string&, std::string_view) override { ++calls; }
    void RejoinChannel() override { ++calls; }
    int calls = 0;
};

// Indexed modulo 7 below, so the divisor must change with the number of entries.
const char* const kProducts[] = {"[STAR]", "[SEXP]", "[W2BN]", "[D2DV]", "[CHAT]", "[DRTL]", "[WAR3]"};

// A channel of 40 users, then a steady mix: mostly talk, with joins and leaves of passers-by,
// emotes, whispers both ways, flag changes, information and errors.
std::string Traffic(int rounds) {
    std::string s = "2010 NAME FeLKBot\r\n1007 CHANNEL \"Op Home\"\r\n";
    auto user = [](int i) { return "User" + std::to_string(i) + "_abc"; };
    // Users 0 to 38. Those divisible by 9 (0, 9, 18, 27 and 36) get flags 0002, the rest 0010. The
    // bot's own entry after the loop makes 40.
    for (int i = 0; i < 39; ++i)
        s += "1001 USER " + user(i) + (i % 9 == 0 ? " 0002 " : " 0010 ") + kProducts[i % 7] + "\r\n";
    s += "1001 USER FeLKBot 0012 [CHAT]\r\n";
    for (int r = 0; r < rounds; ++r) {
        // The two speakers move through the 39 users at different steps: round 0 gives User0_abc
        // and User3_abc, round 1 User1_abc and User10_abc. They coincide now and then, as in round
        // 6, where (6 * 7 + 3) % 39 is 6 again.
        const std::string a = user(r % 39), b = user((r * 7 + 3) % 39), guest = "Guest" + std::to_string(r);
        s += "1005 TALK " + a + " 0010 \"hello everyone, how is the game tonight?\"\r\n";
        s += "1005 TALK " + b + " 0010 \"not bad at all\"\r\n";
        // Each guest leaves in the round it joined, so the channel peaks at 41 and is back at 40
        // when the round ends.
        s += "1002 JOIN " + guest + " 0010 " + kProducts[r % 7] + "\r\n";
        s += "1005 TALK " + guest + " 0010 \"hi all\"\r\n";
        s += "1023 EMOTE " + a + " 0010 \"waves at everyone\"\r\n";
        s += "1005 TALK " + a + " 0002 \"please keep it clean\"\r\n";
        s += "1004 WHISPER " + b + " 0010 \"are you a bot?\"\r\n";
        s += "1010 WHISPER " + b + " 0010 \"yes\"\r\n";
        // Two lines in one step: the flags change to 0020 and then return to 0010, so both are
        // real changes.
        s += "1009 USER " + b + " 0020\r\n1009 USER " + b + " 0010\r\n";
        s += "1016 INFO \"" + a + " is using StarCraft Brood War in channel Op Home.\"\r\n";
        s += "1003 LEAVE " + guest + " 0010\r\n";
        s += "1019 ERROR \"That user is not logged on.\"\r\n";
        s += "1005 TALK " + b + " 0010 \"see you later\"\r\n";
    }
    return s;
}

std::size_t CountLines(const std::string& s) {
    std::size_t n = 0;
    // Text after the last CR LF is not counted, and an empty string gives 0. Traffic(200) gives 2
    // + 39 + 1 opening lines and 14 for each round, 2,842 in all.
    for (std::size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
    return n;
}

void BM_ReceivePath(benchmark::State& st) {
    const std::string traffic = Traffic(200);
    const std::size_t lines = CountLines(traffic);
    fake::DiscardView view;
    chat::ChannelState channel;
    settings::Options options;
    settings::Switches boxes;
    options.showEnterLeave = true;
    boxes.Set(ui::Box::InterBot, true);
    options.useCommands = true;
    // No text in Traffic contains this character, so none of its lines is written as a trigger
    // command.
    options.trigger = "!";
    options.homeChannel = "Op Home";
    output::Output out(view, channel.botName());
    StillClock clock;
    ClosedSocket socket;
    NullSend send;
    NullModeration moderation;
    NullCommands commands;
    chat::ChannelRoster roster;
    presenter::Presenter shown(view);
    chat::ChannelList list(shown, out, channel);
    chat::WhoisProbe probe(boxes, socket, send, clock);
    chat::ChatEvents events(
        chat::ChatParts{channel, options, boxes, roster, list, shown, out, probe, send, moderation, commands, clock, [] {}});
    chat::EventParser parser(events, out);
    // The framer comes last because its callback uses the parser, which in turn was given the
    // events object; destruction then runs the other way round.
    net::Framer framer(boxes, out, clock, [&](const std::string& line) { parser.ParseEvent(line); }, [] {});
    constexpr std::size_t kChunk = 1460;  // about one TCP segment
    for (auto _ : st) {
        // Chunks are views into the text, so cutting them copies nothing. They end wherever 1,460
        // bytes fall, mostly inside a line, which the framer has to join up.
        for (std::size_t at = 0; at < traffic.size(); at += kChunk)
            framer.FrameLines(std::string_view(traffic).substr(at, kChunk));
        framer.Flush();  // the quiet after the burst
        benchmark::DoNotOptimize(view.appended);
    }
    // Checked after the timed loop. A guest whose leave was missed would raise one of these counts
    // above 40.
    if (roster.size() != 40 || list.count() != 40) st.SkipWithError("the channel did not stay at 40 users");
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * lines));
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * traffic.size()));
}
BENCHMARK(BM_ReceivePath);

// The floor: only cutting the same bytes at CR LF.
void BM_BareSplit(benchmark::State& st) {
    // Must be the same text as in BM_ReceivePath, or the two rates cannot be compared.
    const std::string traffic = Traffic(200);
    const std::size_t lines = CountLines(traffic);
    for (auto _ : st) {
        std::string_view rest = traffic;
        std::size_t n = 0;
        // Each step drops the line and its two end bytes: for "ab\r\ncd\r\n" the find gives 2, and
        // removing 4 leaves "cd\r\n".
        for (std::size_t at; (at = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(at + 2)) {
            std::string_view line = rest.substr(0, at);
            // Keeps the compiler from removing the cut, whose result is not used otherwise.
            benchmark::DoNotOptimize(line);
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * lines));
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * traffic.size()));
}
BENCHMARK(BM_BareSplit);

}  // namespace

// This stock main creates no QCoreApplication, so a benchmark added here must not depend on a Qt
// event loop.
BENCHMARK_MAIN();
