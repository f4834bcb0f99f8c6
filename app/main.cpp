// FeLK`BoT: starts the event loop, builds the platform pieces and the main window, runs the
// load sequence and shows the window. Everything after that happens on the event loop.
#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>

#include "ControlSocket.h"
#include "launch/Startup.h"
#include "platform/posix/PosixAppendFile.h"
#include "platform/posix/ProcessStart.h"
#include "platform/qt/DesktopPlatform.h"
#include "platform/qt/SignalWatcher.h"
#include "session/BotSession.h"
#include "ui/ChatLogView.h"
#include "launch/ControlSocket.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RemoteBot.h"
#include "ui/qt/SessionParts.h"

namespace {

// A start refused because another bot has the program directory: the line on standard error is
// also shown in a box when there is a display to show it on, and the program ends with status 1
// when the box is closed.
int ShowRefusal(int argc, char** argv, const std::string& line) {
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) return 1;
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Critical, "FeLK`BoT", QString::fromStdString(line), QMessageBox::Ok);
    QObject::connect(&box, &QMessageBox::finished, &app, &QApplication::quit);
    platform::qt::SignalWatcher watcher([](int) { QApplication::quit(); });  // or a signal ends it
    box.open();
    QApplication::exec();
    return 1;
}

// felkbot --attach: the window of a bot that runs already, over its control socket. It runs no
// bot of its own: closing it, or a signal, only ends the window.
int RunAttached(const launch::Startup& start) {
    const std::string path = start.line.socket ? *start.line.socket : launch::SocketPlaceFor(start.programDir).path;
    ui::qt::MainWindow window(start.programDir);
    ui::qt::RemoteBot bot(window.view(), path);
    window.attachRemote(bot, bot, [&bot] { bot.StopBot(); });
    platform::qt::SignalWatcher signalWatcher([](int) { QCoreApplication::quit(); });
    bot.start();
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    platform::posix::PrepareProcess();
    // The command line and the program directory are settled before a display is needed.
    const launch::Startup start = launch::Start(argc, argv, "felkbot", launch::Program::Window, std::cout, std::cerr);
    if (start.exitCode) return start.refusal.empty() ? *start.exitCode : ShowRefusal(argc, argv, start.refusal);

    QApplication app(argc, argv);
    QApplication::setApplicationName("felkbot");
    QApplication::setQuitOnLastWindowClosed(false);  // the tray keeps a hidden window alive
    if (start.line.attach) return RunAttached(start);

    platform::qt::DesktopPlatform desktop;
    platform::posix::PosixLocalTime localTime;
    platform::posix::PosixAppendFile files;
    ui::qt::MainWindow window(start.programDir);
    ui::ChatLogView view(window.view(), localTime, files, desktop.clock, start.programDir);
    // Asked here and in a window attached over the control socket: the first answer counts.
    control::QuestionRouter questions(view, control::QuestionRouter::OwnScreen::ShowsBoxes);
    session::BotSession session(questions, desktop.parts(), start.programDir);
    view.readSetting(session.settings());
    ui::qt::SessionParts parts = ui::qt::PartsOf(session, window.view());
    window.attach(session, parts);

    // No window is left to ask on a signal: a list that could not be saved is told on standard error.
    platform::qt::SignalWatcher signalWatcher([&session](int) {
        if (const std::string unsaved = session.Terminate(); !unsaved.empty()) std::cerr << unsaved << std::endl;
    });

    if (start.sharedFolderWarning) view.append(ui::Pane::Log, *start.sharedFolderWarning + "\r\n", ui::colour::kYellow);
    if (start.rootWarning) view.append(ui::Pane::Log, *start.rootWarning + "\r\n", ui::colour::kYellow);
    // felkbotctl's reload and stop: Refresh Settings, and an end without the question.
    app::ControlSocket control(
        session, questions, desktop.clock, localTime, "felkbot",
        [&] {
            session.RefreshSettings();
            view.readSetting(session.settings());
        },
        [&] {
            if (const std::string unsaved = session.Terminate(); !unsaved.empty()) std::cerr << unsaved << std::endl;
        });
    control.serve(start.line.socket, start.programDir);

    session.Load();
    window.show();
    return QApplication::exec();
}
