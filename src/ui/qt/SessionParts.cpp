#include "ui/qt/SessionParts.h"

#include "session/BotSession.h"

namespace ui::qt {

SessionParts PartsOf(session::BotSession& session) {
    return SessionParts{session.settings(), session.optionsWriter(), session.lists(), session.requirements(),
                        session.appearance(), session, session.view()};
}

}  // namespace ui::qt
