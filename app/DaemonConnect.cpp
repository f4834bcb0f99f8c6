/*
 * Decides when the session connects. Start loads it and either connects or leaves waiting_ set;
 * Reloaded checks the settings again and connects once that wait is over.
 */
#include "DaemonConnect.h"

#include "platform/posix/ServiceManager.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "settings/Placeholders.h"
#include "text/Cp1252.h"

namespace felkbotd {

DaemonConnect::DaemonConnect(session::BotSession& session, Notice notice)
    : session_(session), notice_(std::move(notice)) {}

bool DaemonConnect::checkPlaceholders() {
    waiting_ = settings::HoldsShippedPlaceholders(session_.settings());
    if (waiting_) {
        notice_(text::Utf8ToCp1252(settings::PlaceholderNotice(session_.settings().path())), ui::colour::kRed);
        platform::posix::NotifyServiceManager("STATUS=Waiting: set the account and server in " +
                                              session_.settings().path());
    }
    return waiting_;
}

void DaemonConnect::Start() {
    // A first start makes the file before it is looked at.
    session_.settings().CreateIfMissing(settings::DefaultOptionsIni());
    const bool wait = checkPlaceholders();
    // Load gets false while placeholders remain, and the return below keeps ConnectAction from
    // running too.
    session_.Load(!wait);
    if (wait) return;
    // A value that begins with 1 leaves connecting to Load; an empty one or 0 connects here.
    const std::string autoConnect = session_.settings().ReadQuiet("Options", "AutoConnect", settings::kShortRead);
    if (autoConnect.empty() || autoConnect[0] != '1') session_.ConnectAction();
}

void DaemonConnect::Reloaded() {
    // A passed check clears waiting_, so later reloads do not connect again.
    if (waiting_ && !checkPlaceholders()) session_.ConnectAction();
}

}  // namespace felkbotd
