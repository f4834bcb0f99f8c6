// The window's questions: each box opens without holding up the caller, and the answer comes
// through the continuation when a button is pressed; the close of the window while connected.
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "net/Connection.h"
#include "output/Questions.h"
#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "support/PlatformFakes.h"
#include "support/TempDir.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"
#include "WindowOnSession.h"

namespace {

using ui::qt::MainWindow;

template <typename Box>
std::vector<Box*> OpenBoxes(const QWidget& in) {
    std::vector<Box*> open;
    for (Box* b : in.findChildren<Box*>())
        if (b->isVisible()) open.push_back(b);
    return open;
}

class QuestionsTest : public ::testing::Test {
protected:
    QuestionsTest() { w.show(); }
    // The questions are members of the port the view implements; they are called on it.
    output::Questions& questions() { return view; }
    MainWindow w{"/nonexistent"};
    ui::View& view = w.view();
};

TEST_F(QuestionsTest, ABoxAnswersThroughItsContinuationWhenAButtonIsPressed) {
    using Ask = void (output::Questions::*)(const std::string&, const std::string&, ui::View::Choice);
    struct Case {
        Ask ask;
        QMessageBox::StandardButton press;
        bool answer;
    } cases[] = {
        {&output::Questions::askOkCancel, QMessageBox::Ok, true},       {&output::Questions::askOkCancel, QMessageBox::Cancel, false},
        {&output::Questions::askYesNo, QMessageBox::Yes, true},         {&output::Questions::askYesNo, QMessageBox::No, false},
        {&output::Questions::askRetryCancel, QMessageBox::Retry, true}, {&output::Questions::askRetryCancel, QMessageBox::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        std::optional<bool> answer;
        (questions().*c.ask)("Title", "Text \x80", [&](bool a) { answer = a; });
        EXPECT_FALSE(answer);  // the call came back with the box still open
        auto boxes = OpenBoxes<QMessageBox>(w);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->windowModality(), Qt::WindowModal);
        EXPECT_EQ(boxes[0]->text(), QString("Text ") + QChar(0x20AC));
        boxes[0]->button(c.press)->click();
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(OpenBoxes<QMessageBox>(w).empty());
    }
}

// Enter gives the answer that loses nothing: a yes/no question asks before something that
// cannot be undone ("Could not save ... Exit anyway?").
TEST_F(QuestionsTest, EnterGivesTheSafeAnswer) {
    using Ask = void (output::Questions::*)(const std::string&, const std::string&, ui::View::Choice);
    const std::pair<Ask, bool> cases[] = {{&output::Questions::askYesNo, false}, {&output::Questions::askOkCancel, true},
                                          {&output::Questions::askRetryCancel, true}};
    for (const auto& [ask, byEnter] : cases) {
        std::optional<bool> answer;
        (questions().*ask)("FeLK`BoT", "Could not save safelist.txt. Exit anyway?", [&](bool a) { answer = a; });
        auto boxes = OpenBoxes<QMessageBox>(w);
        ASSERT_EQ(boxes.size(), 1u);
        QApplication::setActiveWindow(boxes[0]);
        QTest::keyClick(boxes[0], Qt::Key_Return);
        EXPECT_EQ(answer, byEnter);
        EXPECT_TRUE(OpenBoxes<QMessageBox>(w).empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QuestionsTest, APromptAnswersWithItsTextOrNothing) {
    for (bool accept : {true, false}) {
        std::optional<std::optional<std::string>> answer;
        view.prompt("", "Enter a new idle to add", [&](std::optional<std::string> a) { answer = a; });
        auto prompts = OpenBoxes<QInputDialog>(w);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0]->windowTitle(), "FeLK`BoT");
        EXPECT_FALSE(answer);
        prompts[0]->setTextValue(QString("caf") + QChar(0xE9));
        if (accept) prompts[0]->accept();
        else prompts[0]->reject();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, accept ? std::optional<std::string>("caf\xE9") : std::nullopt);
    }
}

// A box goes over the modal dialog in front of the window, but never over another question,
// which would take it along when it closes.
TEST_F(QuestionsTest, ABoxGoesOverTheDialogInFrontButNotOverAQuestion) {
    QApplication::setActiveWindow(&w);
    auto* dialog = new QDialog(&w);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    int answers = 0;
    view.askYesNo("First", "over the dialog", [&](bool) { ++answers; });
    view.askYesNo("Second", "beside the first", [&](bool) { ++answers; });
    auto boxes = OpenBoxes<QMessageBox>(w);
    ASSERT_EQ(boxes.size(), 2u);
    for (QMessageBox* b : boxes) EXPECT_EQ(b->parentWidget(), dialog) << b->windowTitle().toStdString();
    boxes[0]->button(QMessageBox::Yes)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OpenBoxes<QMessageBox>(w).size(), 1u);
    OpenBoxes<QMessageBox>(w)[0]->button(QMessageBox::No)->click();
    EXPECT_EQ(answers, 2);
    dialog->close();
}

TEST_F(QuestionsTest, QuestionsOpenWhenTheProgramEndsAreNeverAnswered) {
    bool answered = false;
    view.askOkCancel("FeLK`BoT", "still open", [&](bool) { answered = true; });
    view.prompt("New Idle", "still open", [&](std::optional<std::string>) { answered = true; });
    view.unloadAllForms();
    EXPECT_TRUE(OpenBoxes<QMessageBox>(w).empty());
    EXPECT_TRUE(OpenBoxes<QInputDialog>(w).empty());
    EXPECT_FALSE(answered);
}

// The real session behind the window, connected: the close is refused while the question is
// open, and OK then ends the program.
class WindowCloseTest : public ::testing::Test, protected WindowOnSession {
protected:
    WindowCloseTest() : WindowOnSession(std::string(settings::DefaultOptionsIni())) {
        w.show();
        outside.socket.acceptConnection();
        outside.socket.deliver("2010 NAME Bot\r\n");
    }
    QMessageBox* quitQuestion() {
        auto boxes = OpenBoxes<QMessageBox>(w);
        return boxes.size() == 1 && boxes[0]->text() == "Are you sure you want to quit while still connected?"
                   ? boxes[0]
                   : nullptr;
    }
};

TEST_F(WindowCloseTest, CloseWhileConnectedIsRefusedAndOkThenEndsTheProgram) {
    ASSERT_TRUE(session.connection().connected());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_NE(quitQuestion(), nullptr);
    EXPECT_FALSE(dir.exists("database.txt"));

    quitQuestion()->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(dir.exists("database.txt"));
    EXPECT_EQ(outside.socket.state(), platform::Socket::State::Closed);
}

TEST_F(WindowCloseTest, CancelKeepsTheProgramRunning) {
    EXPECT_FALSE(w.close());
    ASSERT_NE(quitQuestion(), nullptr);
    quitQuestion()->button(QMessageBox::Cancel)->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(session.connection().connected());
    EXPECT_FALSE(dir.exists("database.txt"));
}

// The tray's Exit with a list that cannot be saved: the window stays until the operator says
// to exit anyway.
TEST_F(WindowCloseTest, AListThatCannotBeSavedIsAskedAboutBeforeTheWindowGoes) {
    std::filesystem::create_directory(dir.file("database.txt"));
    QAction* trayExit = w.findChild<QAction*>("mnuTrayExitItem");
    ASSERT_NE(trayExit, nullptr);
    for (QMessageBox::StandardButton exitAnyway : {QMessageBox::No, QMessageBox::Yes}) {
        trayExit->trigger();
        ASSERT_NE(quitQuestion(), nullptr);
        quitQuestion()->button(QMessageBox::Ok)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto boxes = OpenBoxes<QMessageBox>(w);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0]->text().startsWith("Could not save database.txt (")) << boxes[0]->text().toStdString();
        EXPECT_TRUE(boxes[0]->text().endsWith("). Exit anyway?"));
        EXPECT_TRUE(w.isVisible());
        boxes[0]->button(exitAnyway)->click();
        EXPECT_EQ(w.isVisible(), exitAnyway == QMessageBox::No);
    }
}

}  // namespace
