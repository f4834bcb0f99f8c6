#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chat/ChannelState.h"
#include "commands/SessionControl.h"
#include "platform/Platform.h"
#include "presenter/Presenter.h"
#include "settings/CommandRequirements.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/Switches.h"
#include "ui/Actions.h"
#include "output/Output.h"
#include "output/Questions.h"
#include "ui/View.h"

namespace ui { class Appearance; }
namespace moderation { class Lists; struct SaveFailure; }
namespace net { class Connection; class SendQueue; }
namespace session { class Controls; enum class SettingRead; }

namespace session {

// The running bot: owns every subsystem for the whole run, wires them together, and carries
// out the program's life cycle (load, refresh, close). It keeps the settings record and the
// bot's switches, and hands them to the subsystems read-only. What the logic publishes reaches
// the screen through its presenter.
class BotSession : public ui::Actions, public commands::SessionControl {
public:
    BotSession(ui::View& view, platform::Platform platform, std::string programDir);
    ~BotSession() override;

    // The main window's load sequence: lists, settings, command levels, pane appearance, and the
    // connection when AutoConnect is set and mayConnect (a bot that waits for its real account
    // passes false).
    void Load(bool mayConnect = true);

    // An orderly end without the question (a termination signal): lists saved, socket closed.
    // What could not be saved, as one line for standard error; "" when every list was saved.
    std::string Terminate();

    // ui::Actions
    void ConnectAction() override;
    void DisconnectAction() override;
    void DisconnectMenu() override;
    bool socketConnected() const override;
    void SubmitInput() override;
    // A line from outside the window (a control client) goes through the input line as if typed
    // there; what the operator was typing is put back afterwards.
    void SubmitLine(const std::string& line);
    void BoxChanged(settings::Switch box, bool checked) override;
    bool CloseRequested() override;
    void Exit() override;
    void RefreshSettings() override;
    void BanUser(const std::string& selected) override;
    void KickUser(const std::string& selected) override;
    void DesignateUser(const std::string& selected) override;
    void Resign() override;
    void AddToAccess(const std::string& selected) override;
    void AddIdleMenu() override;
    void AddSelectionToIdle(const std::string& selection) override;
    void ShowNotes() override;
    void WhisperShortcut(int n) override;
    // The line whisper shortcut n (1..6) puts in the input line; empty for none.
    std::string WhisperShortcutLine(int n);

    // SessionControl
    void Shutdown() override;
    void ClickBox(settings::Switch box, bool checked) override;

    // Ticks or clears a box and runs its change action only when its state changes (a setting
    // read at start, a front-end's start-up choice such as felkbotd's --debug-view).
    void SetBox(settings::Switch box, bool checked);

    // The pieces the window's dialogs work on, and what the tests look at.
    settings::SettingsStore& settings() { return settings_; }
    const settings::Options& options() const { return options_; }
    settings::OptionsWriter& optionsWriter() { return optionsWriter_; }
    const settings::Switches& switches() const { return switches_; }
    const chat::ChannelState& channel() const { return channel_; }
    const net::Connection& connection() const;
    const net::SendQueue& sendQueue() const;
    moderation::Lists& lists();
    settings::CommandRequirements& requirements();
    ui::Appearance& appearance();
    output::Output& output() { return out_; }
    presenter::Presenter& presenter() { return presenter_; }
    const std::string& programDir() const { return dir_; }
    // What the dialogs read and change of the lists and settings.
    Controls& controls();
    // How many lines wait in the send queue.
    std::size_t queuedLines() const;

    // The whole receive path, for tests and benchmarks: bytes as the socket delivers them.
    void ReceiveForTest(const std::string& bytes);

private:
    struct Parts;
    void applyBox(settings::Switch box, bool checked);
    std::string read(const char* section, const char* key);
    void boxFromSetting(const char* section, const char* key, settings::Switch box);
    void applySetting(SettingRead what);
    void closeProgram();
    std::vector<moderation::SaveFailure> saveListsAndEnd();
    void endProgram();

    output::Questions& questions_;  // the question port: the View's questions, asked by the logic
    presenter::Presenter presenter_;
    platform::Platform platform_;
    std::string dir_;
    settings::SettingsStore settings_;
    settings::Options options_;
    settings::OptionsWriter optionsWriter_;
    settings::Switches switches_;
    chat::ChannelState channel_;
    output::Output out_;
    std::unique_ptr<Parts> parts_;
    bool ended_ = false;
    bool closeQuestionOpen_ = false;  // the quit or the exit-anyway question is waiting
};

}  // namespace session
