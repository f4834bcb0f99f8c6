// felkbotd: the chat bot without a window. The same session as the window's, on QtCore and
// QtNetwork only; the log goes to standard output, console commands come from standard input,
// and signals end it in order (SIGTERM, SIGINT) or re-read its settings (SIGHUP).
#include <QCoreApplication>
#include <csignal>
#include <iostream>

#include "DaemonConsole.h"
#include "launch/Startup.h"
#include "platform/posix/PosixAppendFile.h"
#include "platform/posix/ProcessStart.h"
#include "platform/posix/StandardStreams.h"
#include "platform/qt/DesktopPlatform.h"
#include "platform/qt/SignalWatcher.h"
#include "platform/qt/StreamWriter.h"
#include "session/BotSession.h"
#include "text/Cp1252.h"
#include "ui/ChatLogView.h"
#include "ui/terminal/TerminalView.h"

namespace {

// The window waits for its Connect button or AutoConnect; a bot without a window has no button,
// so it connects at start either way.
void ConnectUnlessStarted(session::BotSession& session) {
    const std::string autoConnect = session.settings().ReadQuiet("Options", "AutoConnect", settings::kShortRead);
    if (autoConnect.empty() || autoConnect[0] != '1') session.ConnectAction();
}

}  // namespace

int main(int argc, char** argv) {
    platform::posix::PrepareProcess();
    const launch::Startup start = launch::Start(argc, argv, "felkbotd", launch::Program::Daemon, std::cout, std::cerr);
    if (start.exitCode) return *start.exitCode;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("felkbotd");

    platform::qt::DesktopPlatform platform;
    platform::posix::PosixLocalTime localTime;
    platform::posix::PosixAppendFile files;
    const bool colour = platform::posix::StandardOutputWantsColour();
    platform::qt::StandardOutput standardOutput(ui::terminal::LostLinesNote(localTime, colour));
    ui::terminal::TerminalView terminal(
        {colour, [&standardOutput](std::string_view lines) { standardOutput.write(lines); },
         [] { QCoreApplication::exit(0); }},
        localTime, platform.clock);
    ui::ChatLogView view(terminal, localTime, files, platform.clock, start.programDir);
    session::BotSession session(view, platform.parts(), start.programDir);
    terminal.attach(session);
    view.readSetting(session.settings());

    auto notice = [&view](const std::string& text, ui::Rgb colour) { view.append(ui::Pane::Log, text + "\r\n", colour); };
    platform::qt::SignalWatcher signalWatcher([&](int signal) {
        if (signal == SIGHUP) {
            session.RefreshSettings();
            view.readSetting(session.settings());
            notice("SIGHUP: settings and command levels re-read.", ui::colour::kGreen);
            return;
        }
        notice(std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + ": saving the lists and ending.", ui::colour::kGreen);
        if (const std::string unsaved = session.Terminate(); !unsaved.empty()) std::cerr << unsaved << std::endl;
    });
    const auto input = felkbotd::ReadConsole(terminal, session, notice);

    notice("Program directory: " + text::Utf8ToCp1252(start.programDir), ui::colour::kGreen);
    if (start.line.debugView) session.BoxChanged(ui::Box::DebugView, true);
    session.Load();
    ConnectUnlessStarted(session);
    return QCoreApplication::exec();
}
