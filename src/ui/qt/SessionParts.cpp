/*
 * Bundles references into a running session and a view; both must outlive the result.
 */
#include "ui/qt/SessionParts.h"

#include "session/BotSession.h"
#include "ui/Appearance.h"

namespace ui::qt {

SessionParts PartsOf(session::BotSession& session, View& view) {
    return SessionParts{session.controls(), &session.appearance(), session, view};
}

}  // namespace ui::qt
