// The whole session into the real window: what a pane line costs when talk comes from the
// wire, and a hostile amount of text on one line (a 1 MB talk line, 10 MB of talk lines of
// 60 KB, a 10 MB stream with no line end), each followed by a whispered command. The time
// runs from the first byte until the command's answer is on the wire and the pane has
// painted, as a user sees the bot come back.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "QtBench.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/OptionsText.h"
#include "support/PlatformFakes.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"

namespace {

using fake::WithValue;

// A logged-on bot in its home channel, with "boss" allowed to use "say".
struct LoggedOnBot {
    explicit LoggedOnBot(bool debugView) : window(dir.path()) {
        std::string ini(settings::DefaultOptionsIni());
        for (auto [k, v] : {std::pair{"Botname", "Relay"}, {"Password", "secret"}, {"Homechannel", "Home"},
                            {"ConnectionType", "2"}, {"Trigger", "!"}, {"Commands", "0"}})
            ini = WithValue(ini, k, v);
        dir.write("Options.ini", ini);
        dir.write("database.txt", "80 boss\r\n");
        session = std::make_unique<session::BotSession>(
            window.view(), outside.parts(), dir.path());
        session->Load();
        window.show();
        session->ConnectAction();
        outside.socket.acceptConnection();
        outside.socket.deliver("Connection from [127.0.0.1]\r\n2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n"
                       "1001 USER boss 0010 [CHAT]\r\n1001 USER Relay 0012 [CHAT]\r\n");
        if (debugView) session->BoxChanged(ui::Box::DebugView, true);
        outside.clock.advance(10000);
        QCoreApplication::processEvents();
        outside.socket.wire.clear();
    }
    // Delivers the bytes as a socket would (64 KB reads), then the command, and waits
    // until the answer went out and the panes painted; the seconds that took.
    double answerAfter(const std::string& bytes) {
        auto start = std::chrono::steady_clock::now();
        deliverInReads(bytes);
        outside.socket.deliver("1004 WHISPER boss 0010 \"say back\"\r\n");
        outside.clock.advance(100);  // past the framer's short hold of a line that ends a read, and the send timer
        QCoreApplication::processEvents();
        window.pane(ui::Pane::Log)->viewport()->repaint();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        answered = outside.socket.wire.find("back\r\n") != std::string::npos;
        return seconds;
    }

    // Delivers the bytes in 64 KB reads, each in its own pass of the event loop.
    void deliverInReads(const std::string& bytes) {
        constexpr std::size_t kRead = 65536;
        for (std::size_t at = 0; at < bytes.size(); at += kRead) {
            outside.socket.deliver(bytes.substr(at, kRead));
            QCoreApplication::processEvents();
        }
    }

    fake::TempDir dir;
    ui::qt::MainWindow window;
    fake::FakePlatform outside;
    std::unique_ptr<session::BotSession> session;
    bool answered = false;
};

void Run(benchmark::State& state, const std::string& bytes, bool debugView) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bot = std::make_unique<LoggedOnBot>(debugView);
        state.ResumeTiming();
        seconds = bot->answerAfter(bytes);
        state.PauseTiming();
        if (!bot->answered) state.SkipWithError("the command was not answered");
        bot.reset();
        state.ResumeTiming();
    }
    state.counters["s_to_answer"] = seconds;
}

std::string TalkLine(std::size_t textBytes) {
    return "1005 TALK someone 0010 \"" + std::string(textBytes, 'x') + "\"\r\n";
}

// The stream never ends its line; the command comes after a line end of its own.
std::string UnterminatedStream(std::size_t bytes) { return std::string(bytes, 'y') + "\r\n"; }

// 100,000 talk lines of about 35 characters from the wire, as a burst: the resident memory
// each costs, through the framer, the handlers, the view and the pane.
void BM_TalkBurstThroughSession(benchmark::State& state) {
    const int lines = 100000;
    std::string bytes;
    for (int i = 0; i < lines; ++i) bytes += "1005 TALK SomeUser#2 0010 \"hello there, how is it going?\"\r\n";
    double bytesPerLine = 0;
    for (auto _ : state) {
        LoggedOnBot bot(false);
        std::size_t before = bot.window.pane(ui::Pane::Log)->lineCount();
        long resident = bench::ResidentBytes();
        bot.deliverInReads(bytes);
        bot.outside.clock.advance(100);
        QCoreApplication::processEvents();
        bytesPerLine = static_cast<double>(bench::ResidentBytes() - resident) / lines;
        if (bot.window.pane(ui::Pane::Log)->lineCount() < before + lines) state.SkipWithError("lines missing");
    }
    state.counters["rss_bytes_per_line"] = bytesPerLine;
}
// One run per process, as the panes' own burst.
BENCHMARK(BM_TalkBurstThroughSession)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneMegabyteTalkLine(benchmark::State& state) { Run(state, TalkLine(1 << 20), state.range(0) != 0); }
BENCHMARK(BM_OneMegabyteTalkLine)->ArgName("debug_view")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Lines just under what the framer takes whole, one after another (10 MB in all): each reaches
// the pane, which shows the first bytes of each and a marker.
void BM_LongTalkLinesOneAfterAnother(benchmark::State& state) {
    std::string lines;
    while (lines.size() < (10u << 20)) lines += TalkLine(60000);
    Run(state, lines, state.range(0) != 0);
}
BENCHMARK(BM_LongTalkLinesOneAfterAnother)->ArgName("debug_view")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TenMegabyteStream(benchmark::State& state) { Run(state, UnterminatedStream(10 << 20), true); }
BENCHMARK(BM_TenMegabyteStream)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithQt(argc, argv); }
