// felkbotd: the chat bot without a window. The same session as the window's, on QtCore and
// QtNetwork only; the log goes to standard output, console commands come from standard input,
// and signals end it in order (SIGTERM, SIGINT) or re-read its settings (SIGHUP).
#include <QCoreApplication>
#include <csignal>
#include <iostream>

#include "ControlSocket.h"
#include "DaemonConnect.h"
#include "DaemonConsole.h"
#include "launch/SetPassword.h"
#include "launch/Startup.h"
#include "platform/posix/PosixAppendFile.h"
#include "platform/posix/ProcessStart.h"
#include "platform/posix/ServiceManager.h"
#include "platform/posix/StandardStreams.h"
#include "platform/qt/DesktopPlatform.h"
#include "platform/qt/SignalWatcher.h"
#include "platform/qt/StreamWriter.h"
#include "session/BotSession.h"
#include "text/Cp1252.h"
#include "text/Text.h"
#include "ui/ChatLogView.h"
#include "ui/terminal/TerminalView.h"

int main(int argc, char** argv) {
    platform::posix::PrepareProcess();
    const launch::Startup start = launch::Start(argc, argv, "felkbotd", launch::Program::Daemon, std::cout, std::cerr);
    if (start.exitCode) return *start.exitCode;
    if (start.line.setPassword) return launch::SetPassword(start.programDir, std::cout, std::cerr);

    // The plain Unix event dispatcher instead of GLib's: it measured cheaper for each wake-up
    // of a channel whose lines come one at a time, and the daemon needs nothing of GLib's loop.
    // The choice is made when the application is made; the environment is left as it was.
    const bool noGlibWasSet = qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (!noGlibWasSet) qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    if (!noGlibWasSet) qunsetenv("QT_NO_GLIB");
    QCoreApplication::setApplicationName("felkbotd");

    platform::qt::DesktopPlatform platform;
    platform::posix::PosixLocalTime localTime;
    platform::posix::PosixAppendFile files;
    const bool journal = platform::posix::StandardOutputIsJournal();
    const bool colour = !journal && platform::posix::StandardOutputWantsColour();
    platform::qt::StandardOutput standardOutput(ui::terminal::LostLinesNote(localTime, colour, journal));
    ui::terminal::TerminalView terminal(
        {colour, [&standardOutput](std::string_view lines) { standardOutput.write(lines); },
         [] { QCoreApplication::exit(0); }, journal,
         [](const std::string& status) { platform::posix::NotifyServiceManager("STATUS=" + status); }},
        localTime, platform.clock);
    ui::ChatLogView view(terminal, localTime, files, platform.clock, start.programDir);
    // To a window attached over the control socket when there is one; the stated answers only without.
    control::QuestionRouter questions(view, control::QuestionRouter::OwnScreen::AnswersAtOnce);
    session::BotSession session(questions, platform.parts(), start.programDir);
    terminal.attach(session);
    view.readSetting(session.settings());

    // Through the presenter, so that the control socket's clients see these lines too.
    auto notice = [&session](const std::string& text, ui::Rgb colour) {
        session.presenter().append(ui::Pane::Log, text + "\r\n", colour);
    };
    felkbotd::DaemonConnect connect(session, notice);
    auto reload = [&](const std::string& why) {
        platform::posix::NotifyServiceManager("RELOADING=1");
        session.RefreshSettings();
        view.readSetting(session.settings());
        notice(why + ": settings and command levels re-read.", ui::colour::kGreen);
        connect.Reloaded();
        platform::posix::NotifyServiceManager("READY=1");
    };
    auto stop = [&](const std::string& why) {
        platform::posix::NotifyServiceManager("STOPPING=1");
        notice(why + ": saving the lists and ending.", ui::colour::kGreen);
        if (const std::string unsaved = session.Terminate(); !unsaved.empty()) std::cerr << unsaved << std::endl;
    };
    platform::qt::SignalWatcher signalWatcher([&](int signal) {
        if (signal == SIGHUP) reload("SIGHUP");
        else stop(signal == SIGINT ? "SIGINT" : "SIGTERM");
    });
    app::ControlSocket control(session, questions, platform.clock, localTime, "felkbotd", [&] { reload("Reload on the control socket"); },
                               [&] { stop("Stop on the control socket"); });
    const auto input = felkbotd::ReadConsole(terminal, session, notice);

    notice("Program directory: " + text::Utf8ToCp1252(text::Printable(start.programDir)), ui::colour::kGreen);
    if (start.sharedFolderWarning) notice(*start.sharedFolderWarning, ui::colour::kYellow);
    if (start.rootWarning) notice(*start.rootWarning, ui::colour::kYellow);
    control.serve(start.line.socket, start.programDir);
    if (start.line.debugView) session.BoxChanged(ui::Box::DebugView, true);
    connect.Start();
    platform::posix::NotifyServiceManager("READY=1");  // the settings are read
    return QCoreApplication::exec();
}
