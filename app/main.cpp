// FeLK`BoT: starts the event loop, builds the platform pieces and the main window, runs the
// load sequence and shows the window. Everything after that happens on the event loop.
#include <QApplication>

#include "session/BotSession.h"
#include "platform/Files.h"
#include "platform/qt/DesktopPlatform.h"
#include "platform/qt/SignalWatcher.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("felkbot");
    QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive

    // The program directory is where the executable is, never the working directory.
    const std::string programDir = platform::ExecutableDirectory();

    platform::qt::DesktopPlatform desktop;
    ui::qt::MainWindow window(programDir);
    session::BotSession session(window.view(), desktop.parts(), programDir);
    ui::qt::SessionParts parts = ui::qt::PartsOf(session);
    window.attach(session, parts);

    platform::qt::SignalWatcher signalWatcher([&session](int) { session.Terminate(); });

    session.Load();
    window.show();
    return QApplication::exec();
}
