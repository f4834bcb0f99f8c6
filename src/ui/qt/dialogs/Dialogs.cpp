#include "ui/qt/Dialogs.h"

#include <QPointer>

#include "ui/qt/dialogs/AccessListDialog.h"
#include "ui/qt/dialogs/ConnectionDialog.h"
#include "ui/qt/dialogs/FontsDialog.h"
#include "ui/qt/dialogs/OptionsDialog.h"
#include "ui/qt/dialogs/RequirementsDialog.h"
#include "ui/qt/dialogs/WhisperDialog.h"

namespace ui::qt {

namespace {

// One window of each kind, modal to the main window and opened without waiting for it to
// close: opening it again brings the open one to the front. Each is built afresh from the
// settings when it opens and deleted when it closes.
template <typename D>
void Open(QPointer<D>& slot, QWidget* parent, SessionParts& parts) {
    if (!slot) {
        slot = new D(parts, parent);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        slot->open();
    }
    slot->raise();
    slot->activateWindow();
}

QPointer<FontsDialog> gFonts;
QPointer<OptionsDialog> gOptions;
QPointer<ConnectionDialog> gConnection;
QPointer<WhisperDialog> gWhisper;
QPointer<AccessListDialog> gAccessList;
QPointer<RequirementsDialog> gRequirements;

}  // namespace

void OpenFontsDialog(QWidget* parent, SessionParts& parts) { Open(gFonts, parent, parts); }
void OpenOptionsDialog(QWidget* parent, SessionParts& parts) { Open(gOptions, parent, parts); }
void OpenConnectionDialog(QWidget* parent, SessionParts& parts) { Open(gConnection, parent, parts); }
void OpenWhisperDialog(QWidget* parent, SessionParts& parts) { Open(gWhisper, parent, parts); }
void OpenAccessListDialog(QWidget* parent, SessionParts& parts) { Open(gAccessList, parent, parts); }
void OpenRequirementsDialog(QWidget* parent, SessionParts& parts) { Open(gRequirements, parent, parts); }

bool DialogIsOpen(void (*open)(QWidget*, SessionParts&)) {
    if (open == &OpenFontsDialog) return gFonts;
    if (open == &OpenOptionsDialog) return gOptions;
    if (open == &OpenConnectionDialog) return gConnection;
    if (open == &OpenWhisperDialog) return gWhisper;
    if (open == &OpenAccessListDialog) return gAccessList;
    if (open == &OpenRequirementsDialog) return gRequirements;
    return false;
}

}  // namespace ui::qt
