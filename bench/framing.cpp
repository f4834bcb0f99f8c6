// Receive framing throughput, and the delay from AddSend of a first line to its bytes
// reaching the socket (virtual clock: the logic's own cost; Qt event loop: the real delay).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>

#include "chat/ChannelState.h"
#include "net/Connection.h"
#include "platform/qt/QtClock.h"
#include "support/LoggedOnGate.h"
#include "support/ScriptedSocket.h"
#include "support/ShownConnection.h"
// The benchmarks link the program's libraries only; the fakes come in with their sources.
#include "support/RecordingView.cpp"
#include "support/VirtualClock.cpp"

namespace {

// Pieces of the net layer are wired by hand to fakes and timed in two ways. One benchmark pushes
// about a megabyte of chat events through a connection in fixed-size chunks and counts the lines
// that come out. The other two use the send queue alone, stopping it and adding one line per
// iteration; they differ in whether a virtual clock or the Qt event loop moves time. The
// application object in main must exist before the benchmarks run, because the last one pumps its
// events.
class NoResolver : public platform::Resolver {
public:
    void resolveIPv4(const std::string&, std::function<void(std::string)> done) override { done({}); }
};

// A channel's traffic: talk, joins, leaves, whispers, flags and emotes.
std::string EventStream(std::size_t bytes) {
    const char* lines[] = {
        "1005 TALK SomeUser 0010 \"hello there, how is everyone doing today?\"\r\n",
        "1002 JOIN NewComer 0010 [SEXP]\r\n",
        "1023 EMOTE SomeUser 0010 \"waves at everyone\"\r\n",
        "1004 WHISPER Friend 0010 \"say hi\"\r\n",
        "1009 USER NewComer 0012\r\n",
        "1003 LEAVE OldTimer 0010\r\n",
        "1018 INFO \"You are channel operator.\"\r\n",
    };
    std::string s;
    // Whole lines are appended until the size is reached, so the result never ends inside a line
    // and may run past bytes by part of one. The 7 must match the number of entries above.
    for (std::size_t i = 0; s.size() < bytes; ++i) s += lines[i % 7];
    return s;
}

void BM_ReceiveFraming(benchmark::State& st) {
    const std::size_t chunk = static_cast<std::size_t>(st.range(0));
    const std::string stream = EventStream(1 << 20);
    settings::Options options;
    settings::Switches boxes;
    chat::ChannelState channel;
    fake::VirtualClock clock;
    fake::ScriptedSocket socket;
    fake::RecordingView view;
    output::Output out{view, channel.botName()};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    NoResolver resolver;
    std::size_t lines = 0;
    fake::ShownConnection shown{view, [&] { channel.ConnectionEnded(); }};
    // Declared last, so it is destroyed before the objects handed to it. The line callback adds 1
    // for a line with text and 0 for an empty one.
    net::Connection conn{options, channel, shown, boxes, socket, clock, out, view, queue, resolver,
                         [&](const std::string& l) { lines += !l.empty(); }, [] {}};
    for (auto _ : st) {
        // Chunks ignore line ends. With 100-byte chunks the first two lines take 69 + 32 = 101
        // bytes, so the first chunk stops between the CR and the LF of the second line.
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            conn.onDataArrived(stream.substr(at, chunk));
    }
    benchmark::DoNotOptimize(lines);
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * stream.size()));
    // The count runs on over all iterations, which suits kIsRate: it divides the total by the
    // measured time.
    st.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
// A TCP segment's worth, a small read, and a large read.
BENCHMARK(BM_ReceiveFraming)->Arg(1460)->Arg(100)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_FirstLineDelayVirtual(benchmark::State& st) {
    chat::ChannelState channel;
    settings::Switches boxes;
    fake::LoggedOnGate loggedOn;
    fake::VirtualClock clock;
    fake::ScriptedSocket socket;
    socket.forceState(platform::Socket::State::Connected);
    fake::RecordingView view;
    output::Output out{view, channel.botName()};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    queue.Follow(&loggedOn);
    for (auto _ : st) {
        queue.Stop();  // no pause left from the line before
        queue.AddSend("/w Friend hello");
        // Time moves by zero, so the check below passes only if the line goes out with no virtual
        // delay.
        clock.advance(0);
        if (socket.sends.empty()) st.SkipWithError("nothing sent");
        // Emptied each time, or an earlier line would satisfy the next check.
        socket.sends.clear();
        socket.wire.clear();
    }
}
BENCHMARK(BM_FirstLineDelayVirtual);

// Counts what reaches it, for the real event loop.
class CountingSocket : public platform::Socket {
public:
    void setListener(platform::SocketListener*) override {}
    void connectTo(const std::string&, int) override {}
    void send(std::string_view bytes) override { sent += bytes.size(); }
    void close() override {}
    State state() const override { return State::Connected; }
    std::size_t sent = 0;
};

void BM_FirstLineDelayQtEventLoop(benchmark::State& st) {
    chat::ChannelState channel;
    settings::Switches boxes;
    fake::LoggedOnGate loggedOn;
    platform::qt::QtClock clock;
    CountingSocket socket;
    fake::RecordingView view;
    output::Output out{view, channel.botName()};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    queue.Follow(&loggedOn);
    QElapsedTimer t;
    double totalNs = 0;
    for (auto _ : st) {
        queue.Stop();
        const std::size_t before = socket.sent;
        // Started after Stop, so delay_us leaves out the cost of stopping, though the benchmark's
        // own time includes it.
        t.start();
        queue.AddSend("/w Friend hello");
        while (socket.sent == before) QCoreApplication::processEvents(QEventLoop::AllEvents);
        totalNs += static_cast<double>(t.nsecsElapsed());
    }
    // Mean per line: 3,000,000 ns over 1,000 iterations gives 3.
    st.counters["delay_us"] = benchmark::Counter(totalNs / 1000.0 / static_cast<double>(st.iterations()));
}
BENCHMARK(BM_FirstLineDelayQtEventLoop);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
