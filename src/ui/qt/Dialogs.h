#pragma once

class QWidget;

namespace ui::qt {

struct SessionParts;

// The six settings dialogs, each opened from the main window's menus and buttons.
void OpenFontsDialog(QWidget* parent, SessionParts& parts);          // "Channel List Features"
void OpenOptionsDialog(QWidget* parent, SessionParts& parts);        // "Options"
void OpenConnectionDialog(QWidget* parent, SessionParts& parts);     // "Connection Options"
void OpenWhisperDialog(QWidget* parent, SessionParts& parts);        // "Users to be whispered"
void OpenAccessListDialog(QWidget* parent, SessionParts& parts);     // "Access List"
void OpenRequirementsDialog(QWidget* parent, SessionParts& parts);   // "Required Privs"

// True while the dialog that open opens is open.
bool DialogIsOpen(void (*open)(QWidget*, SessionParts&));

}  // namespace ui::qt
