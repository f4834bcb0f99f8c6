// The attached window and a control server in one process, over a real local socket: the bot's
// questions that are settled elsewhere close in the window, and its messages show there.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "Loopback.h"
#include "control/ControlFixture.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtLocalServer.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/RemoteBot.h"

namespace {

// Hidden boxes are passed over because findChildren also returns those that were closed but not
// deleted yet. Null when none is visible, so a wait can poll it.
template <typename Box>
Box* VisibleBox(QWidget& window) {
    for (Box* b : window.findChildren<Box*>())
        if (b->isVisible()) return b;
    return nullptr;
}

// The bot's side as the desktop has it: its own screen (here one that answers when the test
// says) asks beside the attached window.
class AttachedWindowTest : public ::testing::Test {
protected:
    // The server listens and is set as the router's target before the window connects. The final
    // wait looks at both ends, so a question asked by a test already has an attached window to go
    // to.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        screen.answerLater = true;
        ASSERT_TRUE(server.Listen(path));
        questions.route(&server);
        window.attachRemote(remote, remote, [] {});
        window.show();
        remote.start(100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return remote.attached() && server.clientCount() == 1; }, loopback::kWaitMs));
    }
    // Takes the server out of the router before the members are destroyed.
    void TearDown() override { questions.route(nullptr); }

    // The order of the members matters: each is built from those above it, as `remote` from the
    // window's view and `server` from its transport and view. They are destroyed in the reverse
    // order.
    QTemporaryDir folder;
    std::string path = folder.path().toStdString() + "/bot.sock";
    fake::RecordingView screen;
    presenter::Presenter view{screen};
    fake::Bot bot;
    fake::FakeLocalTime time;
    platform::qt::QtClock clock;
    platform::qt::QtLocalServer transport;
    control::ControlServer server{transport, view, bot, clock, clock, time,
                                  control::ControlServer::Identity{"felkbot", "0.98", static_cast<unsigned>(::geteuid())}};
    control::QuestionRouter questions{screen, control::QuestionRouter::OwnScreen::ShowsBoxes};
    ui::qt::MainWindow window{folder.path().toStdString()};
    ui::qt::RemoteBot remote{window.view(), path};
};

TEST_F(AttachedWindowTest, AQuestionAnsweredOnTheBotsOwnScreenClosesInTheWindow) {
    std::vector<std::optional<std::string>> idles;
    questions.prompt("New Idle", "Enter a new idle to add", [&](std::optional<std::string> t) { idles.push_back(t); });
    QInputDialog* prompt = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (prompt = VisibleBox<QInputDialog>(window)) != nullptr; }, loopback::kWaitMs))
        << "asked in the window";
    // A QPointer becomes null when the dialog is deleted, so the wait below can accept a deleted
    // box as well as a hidden one without touching freed memory.
    QPointer<QInputDialog> box = prompt;
    screen.answerPrompt("typed at the bot");
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull() || !box->isVisible(); }, loopback::kWaitMs))
        << "withdrawn from the window";
    // Comparing the whole vector also shows that the callback ran once: a second answer, from the
    // withdrawn prompt, would add an element.
    EXPECT_EQ(idles, (std::vector<std::optional<std::string>>{"typed at the bot"}));
    EXPECT_TRUE(remote.attached()) << "the window stays attached";

    // The window's answer closes the bot's own box instead.
    std::vector<bool> answers;
    questions.askYesNo("Disconnect?", "Are you sure you want to disconnect while you have ops?",
                       [&](bool yes) { answers.push_back(yes); });
    QMessageBox* sure = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sure = VisibleBox<QMessageBox>(window)) != nullptr; }, loopback::kWaitMs));
    // The click only starts the answer on its way through the local socket, so the callback has to
    // be waited for.
    sure->button(QMessageBox::Yes)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, loopback::kWaitMs));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The bot's own box must be gone without having been answered there, and it is recorded as
    // withdrawn under its title and text.
    EXPECT_TRUE(screen.openQuestions.empty());
    EXPECT_EQ(screen.withdrawn, std::vector<std::string>{"Disconnect?|Are you sure you want to disconnect while you have ops?"});
}

TEST_F(AttachedWindowTest, AMessageOfTheBotShowsInTheWindowAsTheSameBox) {
    questions.showMessage(output::MessageIcon::Error, "Error", "Invalid font size");
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = VisibleBox<QMessageBox>(window)) != nullptr; }, loopback::kWaitMs));
    EXPECT_EQ(box->windowTitle(), "Error");
    EXPECT_EQ(box->text(), "Invalid font size");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // With OK as the sole button the box is a plain notice, unlike the yes/no question of the
    // other test.
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok) << "no answer goes back";
    ASSERT_EQ(screen.messages.size(), 1u) << "and on the bot's own screen as before";
}

}  // namespace
