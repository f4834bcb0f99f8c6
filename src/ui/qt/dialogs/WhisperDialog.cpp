/*
 * Shows six rows, each a name box with its own button, and stores one row at a time. The
 * constructor reads User1 to User6 into the boxes; a row's button and Enter in its box both call
 * setUser(), which writes that row alone.
 */
#include "ui/qt/dialogs/WhisperDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "session/Controls.h"
#include "settings/SettingsStore.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"

namespace ui::qt {

namespace {
std::string UserKey(int n) { return "User" + std::to_string(n); }
}  // namespace

WhisperDialog::WhisperDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      parts_(parts) {
    setObjectName(QStringLiteral("frmWhisper"));
    setWindowTitle(QStringLiteral("Users to be whispered"));

    auto* body = new QWidget(this);
    auto* layout = new QGridLayout(body);
    for (int i = 0; i < 6; ++i) {
        users_[i] = new QLineEdit(this);
        users_[i]->setObjectName(QStringLiteral("txtUser%1").arg(i + 1));
        users_[i]->setText(FromCp1252(parts_.controls.ReadSetting("Users", UserKey(i + 1), settings::kDialogRead)));
        auto* set = new QPushButton(QStringLiteral("Set User %1").arg(i + 1), this);
        set->setObjectName(QStringLiteral("cmdSetUser%1").arg(i + 1));
        // Keeps Enter in a box from also clicking one of the buttons as the dialog's default.
        set->setAutoDefault(false);
        // i is captured by value, so each row keeps its own number after the loop has moved on.
        connect(set, &QPushButton::clicked, this, [this, i] { setUser(i + 1); });
        // Enter in a row is that row's "Set User" button; Escape is "Close".
        connect(users_[i], &QLineEdit::returnPressed, this, [this, i] { setUser(i + 1); });
        layout->addWidget(users_[i], i, 0);
        layout->addWidget(set, i, 1);
    }
    auto* note = new QLabel(
        QStringLiteral("Use These to set the User names that you want to whisper when you press the user "
                       "whisper bottons"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note, 6, 0, 1, 2);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    // Closing writes nothing, so a name typed without its row being set is dropped.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 7, 1);
    SetDialogBody(this, body);
}

void WhisperDialog::setUser(int n) {
    // Rows count from 1 and the array from 0: n = 6 uses users_[5], and 0 or 7 would fall outside
    // it.
    if (n < 1 || n > 6) return;
    parts_.controls.WriteSetting("Users", UserKey(n), ToCp1252(users_[n - 1]->text()));
}


}  // namespace ui::qt
