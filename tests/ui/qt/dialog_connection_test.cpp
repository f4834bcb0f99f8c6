/*
 * Checks the connection dialog in both directions: first that the running options fill its
 * controls, then that its done button writes them back. Each test builds the dialog on the shared
 * parts and finds controls by object name. The results are read from the live options and from the
 * stored settings, because one click must update both.
 */
#include <QPushButton>
#include <QRadioButton>

#include "dialog_support.h"
#include "ui/qt/dialogs/ConnectionDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::ConnectionDialog;

class ConnectionDialogTest : public DialogTest {
protected:
    QRadioButton* option(QObject* d, const char* name) { return d->findChild<QRadioButton*>(QString::fromLatin1(name)); }
};

TEST_F(ConnectionDialogTest, OpensWithTheRunningValues) {
    options.connectionType = settings::ConnectionType::Socks5;
    options.proxyHost = "192.0.2.7";
    options.proxyTimeoutMs = 7000;
    ConnectionDialog d(parts);
    EXPECT_TRUE(option(&d, "optSocks5")->isChecked());
    // The options hold milliseconds and the box shows seconds, so 7000 appears as "7".
    EXPECT_EQ(text(box(&d, "txtTimeout")), "7");
    EXPECT_EQ(text(box(&d, "txtProxy")), "192.0.2.7");
    // Two characters cap the time-out at 99 seconds, which is the 99000 of the last case below.
    EXPECT_EQ(box(&d, "txtTimeout")->maxLength(), 2);
    EXPECT_EQ(box(&d, "txtProxy")->maxLength(), 15);
}

TEST_F(ConnectionDialogTest, DoneAppliesAndStores) {
    struct Case {
        const char* option;
        settings::ConnectionType type;
        const char* typed;
        std::uint64_t timeoutMs;  // as at start: 0 or no number means no time-out
    };
    // The time-out is converted only for the running options: "12" becomes 12000, while "ab" has
    // no number and becomes 0 but is still stored as "ab".
    const Case cases[] = {
        {"optRegular", settings::ConnectionType::Direct, "12", 12000},
        {"optSocks4", settings::ConnectionType::Socks4, "0", 0},
        {"optSocks5", settings::ConnectionType::Socks5, "ab", 0},
        {"optSocks4", settings::ConnectionType::Socks4, "99", 99000},
    };
    for (const auto& c : cases) {
        ConnectionDialog d(parts);
        d.show();
        option(&d, c.option)->setChecked(true);
        type(box(&d, "txtTimeout"), c.typed);
        type(box(&d, "txtProxy"), "198.51.100.20");
        d.findChild<QPushButton*>("cmdDone")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(options.connectionType, c.type) << c.typed;
        EXPECT_EQ(options.proxyTimeoutMs, c.timeoutMs) << c.typed;
        EXPECT_EQ(options.proxyHost, "198.51.100.20");
        EXPECT_EQ(stored("Options", "ConnectionType"), std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(stored("Options", "SOCKS4Wait"), c.typed);  // stored as typed
        EXPECT_EQ(stored("Options", "Proxy"), "198.51.100.20");
    }
}

}  // namespace
