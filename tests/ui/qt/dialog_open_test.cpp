/*
 * Opens each settings dialog through its public function, twice in a row, and checks that one
 * window with the right title results and that closing it destroys it. The dialogs are found among
 * the application's top-level windows.
 */
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "dialog_support.h"
#include "ui/qt/Dialogs.h"

namespace {

using dialogtest::DialogTest;

// Collects every visible dialog, so that a second window would be counted and not overlooked.
std::vector<QDialog*> OpenDialogs() {
    std::vector<QDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) open.push_back(d);
    return open;
}

TEST_F(DialogTest, EachDialogOpensOnceAndIsGoneAfterItCloses) {
    dir.write("Options.ini", "[Options]\r\nServer=192.0.2.1\r\n");
    using Open = void (*)(QWidget*, ui::qt::SessionParts&);
    const Open opens[] = {ui::qt::OpenFontsDialog,      ui::qt::OpenOptionsDialog,    ui::qt::OpenConnectionDialog,
                          ui::qt::OpenWhisperDialog,    ui::qt::OpenAccessListDialog, ui::qt::OpenRequirementsDialog};
    // Matched to the functions above by position, so both arrays must keep the same order and
    // length.
    const char* titles[] = {"Channel List Features", "Options", "Connection Options", "Users to be whispered",
                            "Access List", "Required Privs"};
    for (int i = 0; i < 6; ++i) {
        opens[i](nullptr, parts);
        opens[i](nullptr, parts);  // the open window comes to the front; no second one
        auto open = OpenDialogs();
        ASSERT_EQ(open.size(), 1u) << titles[i];
        EXPECT_EQ(open[0]->windowTitle(), QString::fromLatin1(titles[i]));
        // Becomes null when the dialog is destroyed, which a plain pointer could not show.
        QPointer<QDialog> dialog = open[0];
        dialog->close();  // a request from outside (as at exit) closes every one of them
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << titles[i];
    }
}

}  // namespace
