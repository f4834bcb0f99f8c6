/*
 * Shows one short text box per entry of commands::RequirementFields() and hands all the texts back
 * together. The constructor fills fields_ in table order, and field() and saveAndApply() rely on
 * that shared index. Done and the close box go through saveAndApply() before accept(), while
 * Cancel goes straight to reject().
 */
#include "ui/qt/dialogs/RequirementsDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "session/Controls.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"

namespace ui::qt {

namespace {
constexpr int kColumns = 7;
}

RequirementsDialog::RequirementsDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(parts) {
    setObjectName(QStringLiteral("frmReqs"));
    setWindowTitle(QStringLiteral("Required Privs"));

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(
        new QLabel(QStringLiteral("Below you can change the amount of access needed to use the commands."), this));

    auto* grid = new QGridLayout;
    const auto& table = commands::RequirementFields();
    commands::RequirementTexts texts = parts_.controls.requirementTexts();
    // texts is read with the table's index, so it must hold at least as many entries as the table.
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(table[i].caption), this);
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QStringLiteral("txtReq_") + QString::fromLatin1(table[i].caption));
        edit->setMaxLength(3);
        edit->setFixedWidth(44);
        edit->setText(FromCp1252(texts[i]));
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(6, 2, 6, 4);
        frameLayout->addWidget(edit);
        // Fills rows of seven: entry 9 goes to row 1, column 2.
        grid->addWidget(frame, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        fields_.push_back(edit);
    }
    layout->addLayout(grid);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default on, a focused Cancel button would take Enter away from Done.
    cancel->setAutoDefault(false);
    auto* doneButton = new QPushButton(QStringLiteral("&Done"), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setAutoDefault(false);
    doneButton->setDefault(true);  // Enter
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(doneButton);
    layout->addLayout(buttons);
    SetDialogBody(this, body);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(doneButton, &QPushButton::clicked, this, &RequirementsDialog::doneClicked);
}

QLineEdit* RequirementsDialog::field(const char* caption) const {
    const auto& table = commands::RequirementFields();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::strcmp(table[i].caption, caption) == 0) return fields_[i];
    return nullptr;
}

// Sends every text, changed or not and unchecked, in the same order as requirementTexts()
// delivered them.
void RequirementsDialog::saveAndApply() {
    commands::RequirementTexts texts;
    for (const QLineEdit* f : fields_) texts.push_back(ToCp1252(f->text()));
    parts_.controls.SetRequirementTexts(texts);
}

void RequirementsDialog::doneClicked() {
    saveAndApply();
    accept();
}

// QDialog::closeEvent is not called, because it would lead to reject() and so end the dialog as
// Cancel does.
void RequirementsDialog::closeEvent(QCloseEvent* e) {
    // The close box stores and applies exactly as "&Done" does.
    saveAndApply();
    e->accept();
    accept();
}

}  // namespace ui::qt
