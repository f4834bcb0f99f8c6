// FeLK`BoT: starts the event loop, builds the platform pieces and the main window, runs the
// load sequence and shows the window. Everything after that happens on the event loop.
#include <QApplication>
#include <iostream>

#include "launch/Startup.h"
#include "platform/posix/PosixAppendFile.h"
#include "platform/posix/ProcessStart.h"
#include "platform/qt/DesktopPlatform.h"
#include "platform/qt/SignalWatcher.h"
#include "session/BotSession.h"
#include "ui/ChatLogView.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

int main(int argc, char** argv) {
    platform::posix::PrepareProcess();
    // The command line and the program directory are settled before a display is needed.
    const launch::Startup start = launch::Start(argc, argv, "felkbot", launch::Program::Window, std::cout, std::cerr);
    if (start.exitCode) return *start.exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName("felkbot");
    QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive

    platform::qt::DesktopPlatform desktop;
    platform::posix::PosixLocalTime localTime;
    platform::posix::PosixAppendFile files;
    ui::qt::MainWindow window(start.programDir);
    ui::ChatLogView view(window.view(), localTime, files, desktop.clock, start.programDir);
    session::BotSession session(view, desktop.parts(), start.programDir);
    view.readSetting(session.settings());
    ui::qt::SessionParts parts = ui::qt::PartsOf(session);
    window.attach(session, parts);

    // No window is left to ask on a signal: a list that could not be saved is told on standard error.
    platform::qt::SignalWatcher signalWatcher([&session](int) {
        if (const std::string unsaved = session.Terminate(); !unsaved.empty()) std::cerr << unsaved << std::endl;
    });

    session.Load();
    window.show();
    return QApplication::exec();
}
