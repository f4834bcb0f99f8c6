// The list files and Options.ini under load: loading large lists, a burst of remote adds
// through the whole receive path, and a burst of idleadd commands. The real session on fakes of
// the outside world, in a temporary program directory on the real disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "moderation/Lists.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/OptionsText.h"
#include "support/PlatformFakes.h"
#include "support/RecordingView.h"
#include "support/ScriptedSocket.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"
#include "output/Output.h"

namespace {

using fake::WithValue;

// The loading of one list file of state.range(0) records.
void LoadList(benchmark::State& state, const char* file, std::string (*record)(int)) {
    fake::TempDir dir;
    std::string bytes;
    for (int i = 0; i < state.range(0); ++i) bytes += record(i) + "\r\n";
    dir.write(file, bytes);
    fake::DiscardView view;
    std::string botName;
    output::Output out{view, botName};
    std::size_t loaded = 0;
    for (auto _ : state) {
        moderation::Lists lists(dir.path(), out);
        lists.LoadLists();
        loaded = lists.users().size() + lists.safe().size();
        benchmark::DoNotOptimize(loaded);
    }
    if (loaded != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not every record loaded");
}

void BM_LoadDatabase(benchmark::State& state) {
    LoadList(state, "database.txt", [](int i) { return std::to_string(20 + i % 60) + " User" + std::to_string(i); });
}
BENCHMARK(BM_LoadDatabase)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LoadSafelist(benchmark::State& state) {
    LoadList(state, "safelist.txt", [](int i) { return "[Clan" + std::to_string(i % 97) + "]Name" + std::to_string(i); });
}
BENCHMARK(BM_LoadSafelist)->Arg(200000)->Unit(benchmark::kMillisecond);

// A logged-on session in a fresh program directory, with a level-100 user "boss".
struct Stage {
    Stage() {
        std::string ini(settings::DefaultOptionsIni());
        ini = WithValue(ini, "Botname", "Relay");
        ini = WithValue(ini, "Password", "secret");
        ini = WithValue(ini, "ConnectionType", "2");
        ini = WithValue(ini, "Commands", "0");
        ini = WithValue(ini, "Numbers", "0");  // no stored idle messages yet
        dir.write("Options.ini", ini);
        dir.write("database.txt", "100 boss\r\n");
        session = std::make_unique<session::BotSession>(
            view, outside.parts(), dir.path());
        session->Load();
        session->ConnectAction();
        outside.socket.acceptConnection();
        session->ReceiveForTest("2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n");
        outside.clock.advance(50);
    }
    // One burst of whispered commands, the pass that ends it, then one more event and its pass.
    void burst(const std::string& command, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += "1004 WHISPER boss 0010 \"" + command + std::to_string(i) + "\"\r\n";
        session->ReceiveForTest(bytes);
        outside.clock.advance(50);
        session->ReceiveForTest("1002 JOIN Late 0010 [CHAT]\r\n");
        outside.clock.advance(50);
    }

    fake::TempDir dir;
    fake::DiscardView view;
    fake::FakePlatform outside;
    std::unique_ptr<session::BotSession> session;
};

// state.range(0) commands in one burst on a fresh stage each time; done tells whether the
// stage then shows all of their effect.
void Burst(benchmark::State& state, const std::string& command, bool (*done)(Stage&, int count)) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        state.ResumeTiming();
        stage->burst(command, count);
        state.PauseTiming();
        const bool ok = done(*stage, count);
        stage.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the burst did not take full effect");
            break;
        }
    }
}

// Remote adds, until they are all in safelist.txt and the next received event is handled.
void BM_AddSafeBurst(benchmark::State& state) {
    Burst(state, "addsafe name", [](Stage& stage, int count) {
        return stage.dir.read("safelist.txt").find("name" + std::to_string(count - 1) + "\r\n") != std::string::npos &&
               stage.session->lists().safe().size() == static_cast<std::size_t>(count) &&
               stage.view.listNames() == std::vector<std::string>{"Late"};  // the event after the burst
    });
}
BENCHMARK(BM_AddSafeBurst)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// idleadd commands, until Options.ini holds them all.
void BM_IdleAddBurst(benchmark::State& state) {
    Burst(state, "idleadd message number ", [](Stage& stage, int count) {
        return stage.dir.read("Options.ini").find("Numbers=" + std::to_string(count) + "\r\n") != std::string::npos;
    });
}
BENCHMARK(BM_IdleAddBurst)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
