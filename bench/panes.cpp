// The output panes under load: appending to a short and to a very long pane, and a burst of
// received lines given to the Qt view at once, with the resident memory each pane line costs.
#include <QApplication>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "QtBench.h"
#include "output/Output.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"

namespace {

// About 35 characters, in two colours, as a user's talk line is shown.
constexpr std::string_view kTag = "<SomeUser#2> ";
constexpr std::string_view kText = "hello there, how is it going?\r\n";
const QRgb kYellow = qRgb(255, 255, 0), kWhite = qRgb(255, 255, 255);

long PaneLines(const ui::qt::LogPane& pane) { return static_cast<long>(pane.lineCount()); }

void Fill(ui::qt::LogPane& pane, long lines) {
    for (long i = 0; i < lines; ++i) {
        pane.appendPiece(kTag, kYellow);
        pane.appendPiece(kText, kWhite);
        if (i % 100000 == 99999) pane.flush();
    }
    pane.flush();
}

// 1,000 coloured lines into a pane that already holds range(0) lines: one pass of the event
// loop (layout, scroll, paint) per 1,000 lines, as a burst from the wire arrives.
void BM_Append1000Lines(benchmark::State& state) {
    ui::qt::LogPane pane;
    pane.resize(600, 400);
    pane.show();
    Fill(pane, state.range(0));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            pane.appendPiece(kTag, kYellow);
            pane.appendPiece(kText, kWhite);
        }
        QCoreApplication::processEvents();  // the gathered pieces go in, then the pane paints
        pane.viewport()->repaint();
    }
    // Milliseconds per iteration read as microseconds per line.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Append1000Lines)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The main window on screen and the output operations that write into it.
struct ShownWindow {
    ShownWindow() : window(std::make_unique<ui::qt::MainWindow>("/nonexistent")), out(window->view(), name) {
        window->show();
        QCoreApplication::processEvents();
    }
    long logLines() const { return PaneLines(*window->pane(ui::Pane::Log)); }
    std::unique_ptr<ui::qt::MainWindow> window;
    std::string name = "Bot";
    output::Output out;
};

// 100,000 two-colour lines handed to the view at once, until they are painted in the pane.
void BM_BurstThroughView(benchmark::State& state) {
    const int lines = 100000;
    double seconds = 0, bytesPerLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownWindow>();
        long before = bench::ResidentBytes();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < lines; ++i) shown->out.UserSay("SomeUser#2", "hello there, how is it going?");
        QCoreApplication::processEvents();
        shown->window->pane(ui::Pane::Log)->viewport()->repaint();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        bytesPerLine = static_cast<double>(bench::ResidentBytes() - before) / lines;
        if (shown->logLines() < lines) state.SkipWithError("lines missing");
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["lines_per_s"] = lines / seconds;
    state.counters["rss_bytes_per_line"] = bytesPerLine;
}
// One run per process: a second run would start on the heap the first one left behind.
BENCHMARK(BM_BurstThroughView)->Iterations(1)->Unit(benchmark::kMillisecond);

// One talk line each in its own pass of the event loop, 200 a second, as a busy channel
// brings them: every line is laid out, scrolled to and painted on its own.
void BM_TrickleThroughView(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    double bytesPerLine = 0;
    for (auto _ : state) {
        ShownWindow shown;
        long before = bench::ResidentBytes();
        QEventLoop loop;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        int sent = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            shown.out.UserSay("SomeUser#2", "hello there, how is it going?");
            if (++sent == lines) loop.quit();
        });
        tick.start();
        loop.exec();
        QCoreApplication::processEvents();
        bytesPerLine = static_cast<double>(bench::ResidentBytes() - before) / lines;
        if (shown.logLines() < lines) state.SkipWithError("lines missing");
    }
    state.counters["rss_bytes_per_line"] = bytesPerLine;
}
BENCHMARK(BM_TrickleThroughView)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);

// One paint of the pane after its scroll bar was moved to the middle of a million lines
// (two places in turn, so each paint lays out lines it has not shown before).
void BM_RepaintAfterScrollToMiddle(benchmark::State& state) {
    ui::qt::LogPane pane;
    pane.resize(600, 400);
    pane.show();
    Fill(pane, 1000000);
    QCoreApplication::processEvents();
    QScrollBar* bar = pane.verticalScrollBar();
    int turn = 0;
    for (auto _ : state) {
        bar->setValue(bar->maximum() / 2 + (turn++ % 2) * 5000);
        pane.viewport()->repaint();
    }
}
BENCHMARK(BM_RepaintAfterScrollToMiddle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithQt(argc, argv); }
