#include "ui/qt/dialogs/ConnectionDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "settings/Options.h"
#include "session/Controls.h"
#include "text/Text.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"

namespace ui::qt {

ConnectionDialog::ConnectionDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(parts) {
    setObjectName(QStringLiteral("frmConnection"));
    setWindowTitle(QStringLiteral("Connection Options"));

    auto* typeFrame = new QGroupBox(QStringLiteral("Connection Type"), this);
    socks4_ = new QRadioButton(QStringLiteral("SOCKS 4 Proxy"), typeFrame);
    socks4_->setObjectName(QStringLiteral("optSocks4"));
    socks5_ = new QRadioButton(QStringLiteral("SOCKS 5 Proxy"), typeFrame);
    socks5_->setObjectName(QStringLiteral("optSocks5"));
    direct_ = new QRadioButton(QStringLiteral("Regular Connect"), typeFrame);
    direct_->setObjectName(QStringLiteral("optRegular"));
    auto* typeLayout = new QVBoxLayout(typeFrame);
    for (auto* o : {socks4_, socks5_, direct_}) typeLayout->addWidget(o);

    auto* timeoutFrame = new QGroupBox(QStringLiteral("SOCKS 4 Options"), this);
    timeoutFrame->setToolTip(QStringLiteral("Enter 1-60 seconds"));
    auto* timeoutLabel = new QLabel(QStringLiteral("Seconds to wait before connection is timed out"), timeoutFrame);
    timeoutLabel->setWordWrap(true);
    timeout_ = new QLineEdit(timeoutFrame);
    timeout_->setObjectName(QStringLiteral("txtTimeout"));
    timeout_->setMaxLength(2);
    timeout_->setMaximumWidth(40);
    auto* timeoutLayout = new QVBoxLayout(timeoutFrame);
    timeoutLayout->addWidget(timeoutLabel);
    timeoutLayout->addWidget(timeout_);

    auto* proxyFrame = new QGroupBox(QStringLiteral("Proxy to use"), this);
    proxy_ = new QLineEdit(proxyFrame);
    proxy_->setObjectName(QStringLiteral("txtProxy"));
    proxy_->setMaxLength(15);
    auto* proxyLayout = new QVBoxLayout(proxyFrame);
    proxyLayout->addWidget(proxy_);

    auto* doneButton = new QPushButton(QStringLiteral("&Done"), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setDefault(true);  // Enter; Escape closes without applying

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(typeFrame);
    layout->addWidget(timeoutFrame);
    layout->addWidget(proxyFrame);
    layout->addWidget(doneButton);
    SetDialogBody(this, body);

    connect(doneButton, &QPushButton::clicked, this, &ConnectionDialog::doneClicked);

    // Open: the running bot's values.
    const session::ConnectionChoice options = parts_.controls.connection();
    switch (options.type) {
        case settings::ConnectionType::Socks4: socks4_->setChecked(true); break;
        case settings::ConnectionType::Socks5: socks5_->setChecked(true); break;
        case settings::ConnectionType::Direct: direct_->setChecked(true); break;
    }
    timeout_->setText(QString::number(options.proxyTimeoutMs / 1000));
    proxy_->setText(FromCp1252(options.proxyHost));
}

void ConnectionDialog::doneClicked() {
    const auto type = socks4_->isChecked()   ? settings::ConnectionType::Socks4
                      : socks5_->isChecked() ? settings::ConnectionType::Socks5
                                             : settings::ConnectionType::Direct;
    parts_.controls.SetConnection(type, ToCp1252(proxy_->text()), ToCp1252(timeout_->text()));
    accept();
}

}  // namespace ui::qt
