// The output panes under load: appending to a short and to a very long pane, and a burst of
// received lines given to the Qt view at once, with the resident memory each pane line costs.
#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "ui/Output.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"

namespace {

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// About 35 characters, in two colours, as a user's talk line is shown.
const QString kTag = QStringLiteral("<SomeUser#2> ");
const QString kText = QStringLiteral("hello there, how is it going?\n");

void Fill(ui::qt::LogPane& pane, long lines) {
    for (long i = 0; i < lines; ++i) {
        pane.appendPiece(kTag, QColor(255, 255, 0));
        pane.appendPiece(kText, Qt::white);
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
            pane.appendPiece(kTag, QColor(255, 255, 0));
            pane.appendPiece(kText, Qt::white);
        }
        QCoreApplication::processEvents();  // the gathered pieces go in, then the pane paints
        pane.viewport()->repaint();
    }
    // Milliseconds per iteration read as microseconds per line.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Append1000Lines)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// 100,000 two-colour lines handed to the view at once, until they are painted in the pane.
void BM_BurstThroughView(benchmark::State& state) {
    const int lines = 100000;
    double seconds = 0, bytesPerLine = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<ui::qt::MainWindow>("/nonexistent");
        window->show();
        QCoreApplication::processEvents();
        std::string name = "Bot";
        ui::Output out(window->view(), name);
        long before = ResidentBytes();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < lines; ++i) out.UserSay("SomeUser#2", "hello there, how is it going?");
        QCoreApplication::processEvents();
        window->pane(ui::Pane::Log)->viewport()->repaint();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        bytesPerLine = static_cast<double>(ResidentBytes() - before) / lines;
        if (window->pane(ui::Pane::Log)->document()->blockCount() < lines) state.SkipWithError("lines missing");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["lines_per_s"] = lines / seconds;
    state.counters["rss_bytes_per_line"] = bytesPerLine;
}
// One run per process: a second run would start on the heap the first one left behind.
BENCHMARK(BM_BurstThroughView)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
