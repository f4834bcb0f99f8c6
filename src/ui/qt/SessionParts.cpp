#include "ui/qt/SessionParts.h"

#include "session/BotSession.h"

namespace ui::qt {

SessionParts PartsOf(session::BotSession& session) {
    return SessionParts{session.controls(), &session.appearance(), session, session.view()};
}

}  // namespace ui::qt
