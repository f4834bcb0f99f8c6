// The boxes that only inform: none before the window is on the screen, then one at a time,
// each over the window and in the order asked; the settings warning names its file.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowOnSession.h"

namespace {

std::vector<QMessageBox*> ShownBoxes() {
    std::vector<QMessageBox*> shown;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(t); b && b->isVisible()) shown.push_back(b);
    return shown;
}

// A bot started on an Options.ini that holds no setting: every read at start comes back empty.
class NoticesAtStartTest : public ::testing::Test, protected WindowOnSession {
protected:
    NoticesAtStartTest()
        : WindowOnSession(std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe garbage \x00\x01", 22)) {}
    ~NoticesAtStartTest() override {
        for (QMessageBox* b : ShownBoxes()) b->close();
    }
};

TEST_F(NoticesAtStartTest, ACorruptFileGivesOneWarningNamingItThenTheOtherBoxesOneByOneOverTheWindow) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShownBoxes().empty());  // nothing before the window

    w.show();
    QCoreApplication::processEvents();
    std::vector<QString> seen;
    int warnings = 0;
    for (int i = 0; i < 10; ++i) {
        auto shown = ShownBoxes();
        if (shown.empty()) break;
        ASSERT_EQ(shown.size(), 1u) << "boxes on top of each other";
        QMessageBox* box = shown[0];
        seen.push_back(box->text());
        EXPECT_EQ(box->parentWidget(), &w);
        EXPECT_TRUE(w.frameGeometry().contains(box->frameGeometry().center()));
        if (box->text() == "An error has occurred while trying to read INI file") {
            ++warnings;
            EXPECT_TRUE(box->informativeText().contains(QString::fromStdString(dir.file("Options.ini"))))
                << box->informativeText().toStdString();
        }
        box->button(QMessageBox::Ok)->click();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "An error has occurred while trying to read INI file");  // the first is about the file
    EXPECT_EQ(warnings, 1);  // the whole start's warnings are one box
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(NoticesAtStartTest, LaterMessagesComeInTheOrderAskedAfterTheOneShowing) {
    w.show();
    QCoreApplication::processEvents();
    w.view().showMessage(ui::MessageIcon::Information, "Notes", "first");
    w.view().showMessage(ui::MessageIcon::Error, "Error", "second");
    EXPECT_EQ(ShownBoxes().size(), 1u);  // only what came before is up; nothing new in the caller
    std::vector<QString> order;
    for (int i = 0; i < 10 && !ShownBoxes().empty(); ++i) {
        ASSERT_EQ(ShownBoxes().size(), 1u);
        order.push_back(ShownBoxes()[0]->text());
        ShownBoxes()[0]->button(QMessageBox::Ok)->click();
        QCoreApplication::processEvents();
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "first");
    EXPECT_EQ(order.back(), "second");
}

}  // namespace
