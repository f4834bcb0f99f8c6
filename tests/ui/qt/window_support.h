#pragma once
// The main window over the parts of a bot in a temporary program directory, with actions that
// record what the window asks of the bot: the fixture of the window's own tests.
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/RequirementKeys.h"
#include "moderation/Lists.h"
#include "output/Output.h"
#include "session/Controls.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/Actions.h"
#include "ui/Appearance.h"
#include "ui/Layout.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

namespace windowtest {

using ui::qt::MainWindow;

// How long a wait for a real display (a window manager's frame, a tray) may take before the test
// fails; a passing test waits only as long as the display takes. Generous for a busy machine.
constexpr int kDisplayWaitMs = 30000;

// Records what the window asks of the bot.
class RecordingActions : public ui::Actions {
public:
    std::vector<std::string> calls;
    bool connected = false;
    bool allowClose = true;

    void ConnectAction() override { calls.push_back("Connect"); }
    void DisconnectAction() override { calls.push_back("Disconnect"); }
    void DisconnectMenu() override { calls.push_back("DisconnectMenu"); }
    bool socketConnected() const override { return connected; }
    void SubmitInput() override { calls.push_back("Submit"); }
    void BoxChanged(ui::Box box, bool checked) override {
        calls.push_back("Box" + std::to_string(int(box)) + (checked ? "=1" : "=0"));
    }
    bool CloseRequested() override {
        calls.push_back("CloseRequested");
        return allowClose;
    }
    void Exit() override { calls.push_back("Exit"); }
    void RefreshSettings() override { calls.push_back("Refresh"); }
    void BanUser(const std::string& s) override { calls.push_back("Ban " + s); }
    void KickUser(const std::string& s) override { calls.push_back("Kick " + s); }
    void DesignateUser(const std::string& s) override { calls.push_back("Designate " + s); }
    void Resign() override { calls.push_back("Resign"); }
    void AddToAccess(const std::string& s) override { calls.push_back("Access " + s); }
    void AddIdleMenu() override { calls.push_back("AddIdle"); }
    void AddSelectionToIdle(const std::string& s) override { calls.push_back("Idle " + s); }
    void ShowNotes() override { calls.push_back("Notes"); }
    void WhisperShortcut(int n) override { calls.push_back("Whisper" + std::to_string(n)); }
};

// The pieces of a bot the window's dialogs would work on, in a temporary program directory.
struct Bot {
    explicit Bot(MainWindow& w)
        : settings(dir.file("Options.ini"), [](const std::string&) {}), out(w.view(), name),
          lists(dir.path(), out), appearance(w.view(), w.view(), settings),
          controls(settings, optionsWriter, lists, reqs), parts{controls, &appearance, actions, w.view()} {
        w.attach(actions, parts);
    }
    fake::TempDir dir;
    settings::SettingsStore settings;
    settings::Options options;
    settings::OptionsWriter optionsWriter{settings, options};
    std::string name = "Bot";
    output::Output out;
    moderation::Lists lists;
    settings::CommandRequirements reqs;
    ui::Appearance appearance;
    RecordingActions actions;
    session::LocalControls controls;
    ui::qt::SessionParts parts;
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : w("/nonexistent"), bot(w) {}
    ~MainWindowTest() override {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(t)) m->hide();
    }
    // Resizes the window so that its outer size, frame included, is the given one.
    void resizeOuter(QSize outer) { w.resize(outer - (w.frameGeometry().size() - w.size())); }
    QSize designSize() const { return QSize(ui::TwipsToPx(9495, w.dpi()), ui::TwipsToPx(7500, w.dpi())); }
    void showActive() {
        w.show();
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
    }
    MainWindow w;
    Bot bot;
    RecordingActions& actions = bot.actions;
};

}  // namespace windowtest
