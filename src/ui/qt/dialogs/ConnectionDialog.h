#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace ui::qt {

struct SessionParts;

// "Connection Options": how the bot reaches the server, and the proxy. "&Done" changes the
// running bot as well as Options.ini; the next connection attempt uses the new values.
class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDialog(SessionParts& parts, QWidget* parent = nullptr);

    void doneClicked();

private:
    SessionParts& parts_;
    QRadioButton *socks4_, *socks5_, *direct_;
    QLineEdit *timeout_, *proxy_;
};

}  // namespace ui::qt
