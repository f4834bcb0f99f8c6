// FeLK`BoT: starts the event loop, builds the platform pieces and the main window, runs the
// load sequence and shows the window. Everything after that happens on the event loop.
#include <QApplication>

#include "core/BotSession.h"
#include "platform/Files.h"
#include "platform/posix/LinuxSystemInfo.h"
#include "platform/posix/SodiumSecretBox.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtIcmpEcho.h"
#include "platform/qt/QtResolver.h"
#include "platform/qt/QtSocket.h"
#include "platform/qt/SignalWatcher.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("felkbot");
    QApplication::setApplicationDisplayName("FeLK`BoT");
    QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive

    // The program directory is where the executable is, never the working directory.
    const std::string programDir = platform::ExecutableDirectory();

    platform::qt::QtClock clock;
    platform::qt::QtSocket socket;
    platform::posix::LinuxSystemInfo system;
    platform::qt::QtIcmpEcho icmp;
    platform::qt::QtResolver resolver;
    platform::SodiumSecretBox secrets;

    ui::qt::MainWindow window(programDir);
    core::BotSession session(window.view(), core::Platform{socket, clock, clock, system, icmp, resolver, secrets},
                             programDir);
    ui::qt::SessionParts parts{session.settings(), session.state(), session.lists(), session.requirements(),
                               session.appearance(), session};
    window.attach(session, parts);

    platform::qt::SignalWatcher signalWatcher([&session](int) { session.Terminate(); });

    session.Load();
    window.show();
    return QApplication::exec();
}
