#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QRadioButton;

namespace ui::qt {

struct SessionParts;

// "Options": account, server, channels, trigger, anti-idle, interbot and start-up settings.
// Works on Options.ini only; "Done" writes every control, closes and refreshes the settings.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(SessionParts& parts, QWidget* parent = nullptr);

    // The built-in server list, in its order.
    static const std::array<const char*, 9>& ServerAddresses();

    void doneClicked();

    // Escape, and a close from the window manager: with nothing changed the window closes;
    // otherwise it asks whether to save the changes (Save is "Done"), drop them, or stay.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    QStringList values() const;  // every control's state, to tell whether anything changed
    void commandsToggled(bool checked);

    SessionParts& parts_;
    QListWidget* servers_;
    QLineEdit *server_, *botName_, *botPass_, *home_, *backup_, *trigger_, *antiIdle_, *idleInterval_;
    QCheckBox *commands_, *enterLeave_, *autoConnect_, *autoReconnect_, *hideIb_;
    std::array<QRadioButton*, 5> idleTypes_{};
    std::array<QLineEdit*, 4> ibLevels_{};    // Leave, Designate, Op, Mute
    std::array<QCheckBox*, 4> ibDisable_{};   // Leave, Des, Op, Mute
    std::array<QLineEdit*, 4> disabledSay_{};
    QStringList loaded_;
    QPointer<QMessageBox> unsaved_;
};

}  // namespace ui::qt
