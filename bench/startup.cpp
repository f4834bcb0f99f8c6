// How long the program takes from its start to its main window being shown, and how much
// resident memory it holds then: the real platform pieces, the real window, a fresh program
// directory with the default Options.ini. Run with QT_QPA_PLATFORM=offscreen (or on a display).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "session/BotSession.h"
#include "platform/qt/DesktopPlatform.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

namespace {
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

int main(int argc, char** argv) {
    const auto t0 = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir keyDir;
    const std::string programDir = dir.path().toStdString();

    platform::qt::DesktopPlatform desktop((keyDir.path() + "/secret.key").toStdString());
    ui::qt::MainWindow window(programDir);
    session::BotSession session(window.view(), desktop.parts(), programDir);
    ui::qt::SessionParts parts = ui::qt::PartsOf(session, window.view());
    window.attach(session, parts);
    session.Load();
    window.show();
    // Shown means: the window is exposed and its first paint has been handled.
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("start to window shown: %.1f ms\nresident memory after start: %ld kB\n", ms, residentKb());
    std::fflush(stdout);
    std::_Exit(0);
}
