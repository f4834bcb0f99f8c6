#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chat/ChannelState.h"
#include "commands/SessionControl.h"
#include "platform/Platform.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "ui/Actions.h"
#include "ui/Boxes.h"
#include "ui/Output.h"
#include "ui/View.h"

namespace ui { class Appearance; }
namespace moderation { class Lists; struct SaveFailure; }
namespace commands { struct CommandRequirements; }
namespace net { class Connection; }

namespace session {

// The running bot: owns every subsystem for the whole run, wires them together, and carries
// out the program's life cycle (load, refresh, close). It keeps the settings record and the
// option boxes' states, and hands them to the subsystems read-only.
class BotSession : public ui::Actions, public commands::SessionControl {
public:
    BotSession(ui::View& view, platform::Platform platform, std::string programDir);
    ~BotSession() override;

    // The main window's load sequence: lists, settings, command levels, pane appearance, and the
    // connection when AutoConnect is set.
    void Load();

    // An orderly end without the question (a termination signal): lists saved, socket closed.
    // What could not be saved, as one line for standard error; "" when every list was saved.
    std::string Terminate();

    // ui::Actions
    void ConnectAction() override;
    void DisconnectAction() override;
    void DisconnectMenu() override;
    bool socketConnected() const override;
    void SubmitInput() override;
    void BoxChanged(ui::Box box, bool checked) override;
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

    // SessionControl
    void Shutdown() override;
    void ClickBox(ui::Box box, bool checked) override;

    // Ticks or clears a box and runs its change action only when its state changes (a setting
    // read at start, a front-end's start-up choice such as felkbotd's --debug-view).
    void SetBox(ui::Box box, bool checked);

    // The pieces the window's dialogs work on, and what the tests look at.
    settings::SettingsStore& settings() { return settings_; }
    const settings::Options& options() const { return options_; }
    settings::OptionsWriter& optionsWriter() { return optionsWriter_; }
    const ui::BoxStates& boxes() const { return boxes_; }
    const chat::ChannelState& channel() const { return channel_; }
    const net::Connection& connection() const;
    moderation::Lists& lists();
    commands::CommandRequirements& requirements();
    ui::Appearance& appearance();
    ui::Output& output() { return out_; }
    ui::View& view() { return view_; }
    const std::string& programDir() const { return dir_; }
    // How many lines wait in the send queue.
    std::size_t queuedLines() const;

    // The whole receive path, for tests and benchmarks: bytes as the socket delivers them.
    void ReceiveForTest(const std::string& bytes);

private:
    struct Parts;
    void applyBox(ui::Box box, bool checked);
    std::string read(const char* section, const char* key);
    void boxFromSetting(const char* section, const char* key, ui::Box box);
    void readStartSettings();
    void readInterbotSwitches();
    void readInterbotLevels();
    void readDisabledPrefixes();
    void readAccount();
    void readServer();
    void readProxy();
    void closeProgram();
    std::vector<moderation::SaveFailure> saveListsAndEnd();
    void endProgram();

    ui::View& view_;
    platform::Platform platform_;
    std::string dir_;
    settings::SettingsStore settings_;
    settings::Options options_;
    settings::OptionsWriter optionsWriter_;
    ui::BoxStates boxes_;
    chat::ChannelState channel_;
    ui::Output out_;
    std::unique_ptr<Parts> parts_;
    bool ended_ = false;
    bool closeQuestionOpen_ = false;  // the quit or the exit-anyway question is waiting
};

}  // namespace session
