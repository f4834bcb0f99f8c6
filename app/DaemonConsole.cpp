/*
 * Ties standard input to the terminal: typed lines go to submitLine, overlong ones and the end of
 * input become notices, and the length of the send queue decides whether more is read.
 */
#include "DaemonConsole.h"

#include <unistd.h>

#include "platform/posix/ServiceManager.h"
#include "platform/posix/StandardStreams.h"
#include "session/BotSession.h"
#include "ui/terminal/TerminalView.h"

namespace felkbotd {

std::unique_ptr<platform::qt::LineReader> ReadConsole(ui::terminal::TerminalView& terminal,
                                                      const session::BotSession& session, Notice notice) {
    if (!platform::posix::StandardInputIsOpen()) return nullptr;
    platform::qt::LineReader::Handlers handlers;
    // The handlers hold references to terminal and session, so both must outlive the returned
    // reader.
    handlers.onLine = [&terminal](std::string_view line) { terminal.submitLine(line); };
    handlers.onTooLong = [notice] {
        notice("A console line longer than " + std::to_string(platform::qt::LineReader::kMaxLine) +
                   " bytes was not sent.",
               ui::colour::kRed);
    };
    // The end of standard input (Ctrl+D, a closed pipe) ends only the console. A service's is
    // /dev/null, whose end is no news.
    handlers.onEnd = [notice, interactive = platform::posix::StandardInputIsInteractive()] {
        if (interactive) notice("Standard input has ended: no more console lines; the bot goes on.", ui::colour::kGreen);
    };
    // With 99 lines queued reading goes on; at 100 it pauses until the queue is shorter again.
    handlers.mayRead = [&session] { return session.queuedLines() < kQueueFullLines; };
    return std::make_unique<platform::qt::LineReader>(STDIN_FILENO, std::move(handlers));
}

}  // namespace felkbotd
