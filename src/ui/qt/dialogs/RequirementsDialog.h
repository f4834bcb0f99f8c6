#pragma once
#include <QDialog>
#include <vector>

#include "commands/RequirementsForm.h"

class QLineEdit;

namespace ui::qt {

struct SessionParts;

// "Required Privs": the required level of each bot command. "&Done" (Enter) and the close box
// store the levels in [Commands] and apply them to the running bot at once; "&Cancel" and
// Escape close the window and leave both the file and the running levels as they were.
class RequirementsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RequirementsDialog(SessionParts& parts, QWidget* parent = nullptr);

    void doneClicked();

    // The field of the frame with this caption ("Say", "D-esed", "Lag/Ping", ...); null when none.
    QLineEdit* field(const char* caption) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void saveAndApply();

    SessionParts& parts_;
    std::vector<QLineEdit*> fields_;  // in the order of commands::RequirementFields()
};

}  // namespace ui::qt
