// Users joining one channel, each once (200,000 of them), through the whole receive path of a
// running session: socket bytes, framer, event parser, the join handler with the roster and the
// channel list, the join line, the probe, protection and designation. Every join looks its user
// up in the roster and the list, so this is where a lookup that walks them shows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/PlatformFakes.h"
#include "support/RecordingView.cpp"
#include "support/TempDir.cpp"
#include "support/VirtualClock.cpp"

namespace {

std::string Joins(int count) {
    static const char* const kProducts[] = {"[STAR]", "[SEXP]", "[W2BN]", "[D2DV]", "[CHAT]", "[DRTL]"};
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "1002 JOIN Visitor" + std::to_string(i) + " 0010 " + kProducts[i % 6] + "\r\n";
    return s;
}

void BM_DistinctJoins(benchmark::State& st) {
    const int count = static_cast<int>(st.range(0));
    const std::string joins = Joins(count);
    fake::TempDir dir;
    dir.write("Options.ini", std::string(settings::DefaultOptionsIni()));
    fake::DiscardView view;
    fake::FakePlatform outside;
    session::BotSession session(view, outside.parts(), dir.path());
    session.Load();
    session.ConnectAction();
    outside.socket.acceptConnection();
    session.ReceiveForTest("2010 NAME FeLKBot\r\n");
    constexpr std::size_t kChunk = 1460;  // about one TCP segment
    for (auto _ : st) {
        session.ReceiveForTest("1007 CHANNEL \"Crowd\"\r\n");  // an empty channel each time
        for (std::size_t at = 0; at < joins.size(); at += kChunk) session.ReceiveForTest(joins.substr(at, kChunk));
        outside.clock.advance(100);  // a line that ends a chunk is held a moment for its continuation
    }
    if (view.channelLabel != "Crowd  (" + std::to_string(count) + ")")
        st.SkipWithError(("the channel did not fill: " + view.channelLabel).c_str());
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations()) * count);
}
// 200,000 users: within 3 s.
BENCHMARK(BM_DistinctJoins)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
