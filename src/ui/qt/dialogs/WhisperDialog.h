#pragma once
#include <QDialog>
#include <array>

class QLineEdit;

namespace ui::qt {

struct SessionParts;

// "Users to be whispered": the six whisper shortcut names in [Users] User1..User6.
class WhisperDialog : public QDialog {
    Q_OBJECT
public:
    explicit WhisperDialog(SessionParts& parts, QWidget* parent = nullptr);

    // "Set User n" (1..6): stores row n as typed; the dialog stays open.
    void setUser(int n);

private:
    SessionParts& parts_;
    std::array<QLineEdit*, 6> users_{};
};

}  // namespace ui::qt
