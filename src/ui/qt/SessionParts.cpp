#include "ui/qt/SessionParts.h"

#include "core/BotSession.h"

namespace ui::qt {

SessionParts PartsOf(core::BotSession& session) {
    return SessionParts{session.settings(), session.state(), session.lists(), session.requirements(),
                        session.appearance(), session};
}

}  // namespace ui::qt
