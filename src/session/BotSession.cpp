#include "session/BotSession.h"

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChatEvents.h"
#include "chat/EventParser.h"
#include "session/ChatForwarders.h"
#include "chat/WhoisProbe.h"
#include "commands/AntiIdle.h"
#include "commands/CommandInterpreter.h"
#include "commands/CommandRequirements.h"
#include "commands/ConsoleCommands.h"
#include "commands/ListReplies.h"
#include "commands/ModerationHooks.h"
#include "commands/Outbox.h"
#include "commands/Ping.h"
#include "settings/DefaultOptions.h"
#include "session/LoadSettings.h"
#include "text/Text.h"
#include "moderation/Designation.h"
#include "moderation/Interbot.h"
#include "moderation/ListCommands.h"
#include "moderation/Lists.h"
#include "moderation/Protection.h"
#include "net/Connection.h"
#include "net/InputLine.h"
#include "net/SendQueue.h"
#include "platform/Files.h"
#include "platform/Socket.h"
#include "ui/Appearance.h"

namespace session {

namespace {

const char* kQuitQuestion = "Are you sure you want to quit while still connected?";

// "database.txt (reason), safelist.txt (reason)": the lists a save at the end could not write.
std::string Unsaved(const std::vector<moderation::SaveFailure>& failed) {
    std::string s;
    for (const auto& f : failed) s += (s.empty() ? "" : ", ") + f.file + " (" + f.reason + ")";
    return s;
}

bool& boxState(core::SessionState& s, ui::Box box) {
    switch (box) {
        case ui::Box::AntiIdle: return s.antiIdleBox;
        case ui::Box::Protection: return s.protectionBox;
        case ui::Box::InterBot: return s.interbotBox;
        case ui::Box::DebugView: break;
    }
    return s.debugView;
}

}  // namespace

// Every subsystem, in the order they are built: each refers only to those above it, and the
// few calls that go back up (the framer to the parser, the input line to the console) are hooks.
struct BotSession::Parts {
    Parts(BotSession& s)
        : appearance(s.view_, s.settings_, s.state_),
          lists(s.dir_, s.out_, &s.platform_.timers),
          list(s.view_, s.out_, s.state_),
          queue(s.state_, s.platform_.socket, s.platform_.clock, s.platform_.timers, s.out_),
          outbox(queue),
          sender(queue),
          protection(lists, roster, queue, s.state_),
          designation(lists, roster, queue, s.state_, reqs),
          interbot(lists, roster, list, queue, s.state_, s.platform_.timers),
          listCommands(lists, queue, s.out_, s.view_),
          commandModeration(protection, listCommands),
          chatModeration(protection, designation, interbot),
          idle(s.state_, s.settings_, outbox, s.platform_.clock, s.platform_.timers, s.platform_.system,
               s.platform_.socket, s.view_),
          ping(outbox, s.out_, s.platform_.resolver, s.platform_.icmp),
          replies(lists, outbox, s.out_),
          interpreter(commands::CommandParts{s.state_, outbox, s.out_, lists, commandModeration, roster, reqs,
                                             idle, ping, replies, s, s.platform_.clock, s.platform_.system}),
          console(commands::CommandParts{s.state_, outbox, s.out_, lists, commandModeration, roster, reqs, idle,
                                         ping, replies, s, s.platform_.clock, s.platform_.system},
                  interpreter),
          probe(s.state_, s.platform_.socket, sender, s.platform_.timers),
          events(chat::ChatParts{s.state_, roster, list, s.view_, s.out_, probe, sender, chatModeration, interpreter,
                                 s.platform_.clock, [this] { connection.nConnected(); }}),
          parser(events, s.out_),
          connection(s.state_, s.platform_.socket, s.platform_.timers, s.out_, s.view_, queue, s.platform_.resolver,
                     [this](const std::string& line) { parser.ParseEvent(line); }, [this] { list.Clear(); }),
          input(s.view_, s.platform_.socket, queue, [this](const std::string& line) { console.ConsoleCommand(line); }) {}

    ui::Appearance appearance;
    moderation::Lists lists;
    commands::CommandRequirements reqs;
    chat::ChannelRoster roster;
    chat::ChannelList list;
    net::SendQueue queue;
    commands::QueueOutbox outbox;
    chat::QueueSender sender;
    moderation::Protection protection;
    moderation::Designation designation;
    moderation::Interbot interbot;
    moderation::ListCommands listCommands;
    commands::ModerationForwarder commandModeration;
    chat::ModerationForwarder chatModeration;
    commands::AntiIdle idle;
    commands::Ping ping;
    commands::ListReplies replies;
    commands::CommandInterpreter interpreter;
    commands::ConsoleCommands console;
    chat::WhoisProbe probe;
    chat::ChatEvents events;
    chat::EventParser parser;
    net::Connection connection;
    net::InputLine input;
};

BotSession::BotSession(ui::View& view, platform::Platform platform, std::string programDir)
    : view_(view),
      platform_(platform),
      dir_(std::move(programDir)),
      settings_(platform::JoinPath(dir_, "Options.ini"), [this](const std::string& w) { view_.showSettingsWarning(w); }),
      out_(view_, state_.BotName) {
    settings_.setWriteTimers(platform_.timers);
    settings_.setReport([this](const std::string& line) { out_.ShowRed(line); });
    settings_.setSecretBox(&platform_.secrets, [this] {
        out_.ShowRed("The stored password cannot be decrypted; set it again in the Options dialog.\r\n");
    });
    parts_ = std::make_unique<Parts>(*this);
}

// A session that goes without one of the ends (which save everything) still writes what its
// last pass changed.
BotSession::~BotSession() {
    parts_->lists.SavePending();
    settings_.Flush();
}

moderation::Lists& BotSession::lists() { return parts_->lists; }
commands::CommandRequirements& BotSession::requirements() { return parts_->reqs; }
ui::Appearance& BotSession::appearance() { return parts_->appearance; }

void BotSession::Load() {
    Parts& p = *parts_;
    // A first start finds no Options.ini: put the complete default in the program directory.
    // One that exists but cannot be read is kept as it is, and the store says so.
    settings_.CreateIfMissing(settings::DefaultOptionsIni());

    const std::uint64_t now = platform_.clock.tickMs();
    state_.RejoinTick = now - 5000;
    state_.Closing = false;
    state_.SessionEnded = false;
    p.lists.ClearNameLists();
    view_.setDisconnectMenuEnabled(false);
    state_.bUptime = now;
    p.lists.LoadLists();
    state_.UseCommands = false;
    p.idle.Stop();
    state_.LastWhisperer = "Anonymous";

    readStartSettings();

    p.appearance.StartFont(settings_.ReadSetting("Options", "Font", settings::kShortRead));
    p.appearance.SetSize(static_cast<int>(text::LeadingNumber(settings_.ReadSetting("Options", "FontSize", settings::kShortRead))));
    p.appearance.LoadListColor();
    p.appearance.LoadListFont(settings_.ReadSetting("Options", "ListFont", settings::kShortRead));

    readProxy();
    ApplyTrigger(read("Options", "Trigger"), state_);
    ApplyIdleInterval(read("Options", "Idle-Int"), state_);

    commands::LoadRequirements(p.reqs, settings_);

    p.probe.ClearWhois();
    p.queue.ClearSend();

    const std::string autoConnect = settings_.ReadSetting("Options", "AutoConnect", settings::kShortRead);
    if (!autoConnect.empty() && autoConnect[0] == '1') p.connection.ConnectAction();
    settings::ApplyFlag(settings_.ReadSetting("Options", "AutoReConnect", settings::kShortRead), state_.AutoReconnect);
}

std::string BotSession::read(const char* section, const char* key) {
    return settings_.ReadSetting(section, key, settings::kShortRead);
}

// A box set from its setting by the flag rule; its change action runs when the state changes.
void BotSession::boxFromSetting(const char* section, const char* key, ui::Box box) {
    bool next = boxState(state_, box);
    settings::ApplyFlag(read(section, key), next);
    SetBox(box, next);
}

void BotSession::readInterbotSwitches() {
    ApplyDisableFlag(read("InterBot", "DisableLeave"), state_.interbot.leaveEnabled);
    ApplyDisableFlag(read("InterBot", "DisableDes"), state_.interbot.designateEnabled);
    ApplyDisableFlag(read("InterBot", "DisableOp"), state_.interbot.opEnabled);
    ApplyDisableFlag(read("InterBot", "DisableMute"), state_.interbot.muteEnabled);
}

void BotSession::readInterbotLevels() {
    state_.interbot.designateLevel = ParseLevel(read("InterBot", "Designate"));
    state_.interbot.opLevel = ParseLevel(read("InterBot", "Op"));
    state_.interbot.muteLevel = ParseLevel(read("InterBot", "Mute"));
}

void BotSession::readDisabledPrefixes() {
    for (int i = 0; i < 4; ++i)
        state_.DisabledPrefixes[i] = read("Options", ("Disable" + std::to_string(i + 1)).c_str());
}

void BotSession::readAccount() {
    state_.uName = read("Options", "Botname");
    view_.setStatusPanel(4, "Botname: " + state_.uName);
}

void BotSession::readServer() {
    state_.nServer = read("Options", "Server");
    view_.setStatusPanel(3, "Connecting to: " + state_.nServer);
}

void BotSession::readProxy() {
    state_.ProxyHost = read("Options", "Proxy");
    ApplyConnectionType(read("Options", "ConnectionType"), state_);
    ApplyProxyWait(read("Options", "SOCKS4Wait"), state_);
}

// Step 6 of the load sequence: every read in its order, each applied by its own rule.
void BotSession::readStartSettings() {
    ApplyIdleInterval(read("Options", "Idle-Int"), state_);
    readAccount();
    state_.nServer = read("Options", "Server");
    boxFromSetting("Options", "EnableAnti-Idle", ui::Box::AntiIdle);
    boxFromSetting("InterBot", "Enabled", ui::Box::InterBot);
    boxFromSetting("Options", "Protection", ui::Box::Protection);
    ApplyCommandsFlag(read("Options", "Commands"), state_);
    ApplyHideIB(read("InterBot", "HideIB"), state_);
    settings::ApplyFlag(read("Options", "EnterLeave"), state_.ShowEL);
    readInterbotSwitches();
    state_.interbot.leaveLevel = ParseLevel(read("InterBot", "Leave"));
    state_.IdleType = static_cast<int>(text::LeadingNumber(read("Options", "IdleType")));
    readDisabledPrefixes();
    readInterbotLevels();
    state_.uPass = settings_.OpenPassword(settings::kShortRead);
    readServer();
    view_.setStatusPanel(2, "Not Connected");
    view_.setStatusPanel(1, "Bot Started on " + platform_.clock.timeOfDay());
    state_.BackupChannel = read("Options", "Backup");
    state_.HomeChannel = read("Options", "Homechannel");
}

// Re-applies the settings while running; the connection keeps what it logged on with.
void BotSession::RefreshSettings() {
    readProxy();
    ApplyIdleInterval(read("Options", "Idle-Int"), state_);
    readAccount();
    ApplyTrigger(read("Options", "Trigger"), state_);
    readServer();
    state_.uPass = settings_.OpenPassword(settings::kShortRead);
    boxFromSetting("Options", "EnableAnti-Idle", ui::Box::AntiIdle);
    boxFromSetting("Options", "Protection", ui::Box::Protection);
    boxFromSetting("InterBot", "Enabled", ui::Box::InterBot);
    state_.BackupChannel = read("Options", "Backup");
    ApplyCommandsFlag(read("Options", "Commands"), state_);
    ApplyHideIB(read("InterBot", "HideIB"), state_);
    settings::ApplyFlag(read("Options", "EnterLeave"), state_.ShowEL);
    readInterbotSwitches();
    state_.IdleType = static_cast<int>(text::LeadingNumber(read("Options", "IdleType")));
    state_.interbot.leaveLevel = ParseLevel(read("InterBot", "Leave"));
    readInterbotLevels();
    readDisabledPrefixes();
    state_.HomeChannel = read("Options", "Homechannel");
    ApplyIdleInterval(read("Options", "Idle-Int"), state_);
    commands::LoadRequirements(parts_->reqs, settings_);
    settings::ApplyFlag(read("Options", "AutoReConnect"), state_.AutoReconnect);
}

// The click action of a box.
void BotSession::applyBox(ui::Box box, bool checked) {
    switch (box) {
        case ui::Box::AntiIdle:
            state_.antiIdleBox = checked;
            if (checked) parts_->idle.Start();
            else parts_->idle.Stop();
            settings_.WriteSetting("Options", "EnableAnti-Idle", checked ? "1" : "0");
            break;
        case ui::Box::Protection:
            state_.protectionBox = checked;
            settings_.WriteSetting("Options", "Protection", checked ? "1" : "0");
            break;
        case ui::Box::InterBot:
            state_.interbotBox = checked;
            settings_.WriteSetting("Interbot", "Enabled", checked ? "1" : "0");
            if (state_.Connected) parts_->queue.AddSend(checked ? core::kAwayInterbot : core::kAwayPlain);
            break;
        case ui::Box::DebugView:
            state_.debugView = checked;
            break;
    }
}

void BotSession::SetBox(ui::Box box, bool checked) {
    if (boxState(state_, box) == checked) return;
    view_.setBox(box, checked);
    applyBox(box, checked);
}

void BotSession::ClickBox(ui::Box box, bool checked) {
    view_.setBox(box, checked);
    applyBox(box, checked);
}

void BotSession::BoxChanged(ui::Box box, bool checked) {
    if (boxState(state_, box) == checked) return;
    applyBox(box, checked);
}

void BotSession::ConnectAction() { parts_->connection.ConnectAction(); }
void BotSession::DisconnectAction() { parts_->connection.DisconnectAction(); }
void BotSession::DisconnectMenu() { parts_->connection.ClearDisc(); }
bool BotSession::IsSocketConnected() const {
    return platform_.socket.state() == platform::Socket::State::Connected;
}
void BotSession::SubmitInput() { parts_->input.SubmitInput(); }

bool BotSession::CloseRequested() {
    if (ended_) return true;
    if (!state_.Connected) {
        closeProgram();
        return ended_;
    }
    if (closeQuestionOpen_) return false;  // the open question decides
    closeQuestionOpen_ = true;
    view_.askOkCancel("FeLK`BoT", kQuitQuestion, [this](bool ok) {
        closeQuestionOpen_ = false;
        // Meanwhile the program may have ended another way (a signal, the shutdown command).
        if (ok && !ended_) closeProgram();
    });
    return ended_;
}

// The close goes on: the lists are saved and every window unloads. When a list cannot be
// saved, the operator is asked first, while the window is still there to show it.
void BotSession::closeProgram() {
    const std::vector<moderation::SaveFailure> failed = parts_->lists.SafeLists();
    if (failed.empty()) {
        finishClose();
        return;
    }
    if (closeQuestionOpen_) return;
    closeQuestionOpen_ = true;
    view_.askYesNo("FeLK`BoT", "Could not save " + Unsaved(failed) + ". Exit anyway?", [this](bool yes) {
        closeQuestionOpen_ = false;
        if (!yes || ended_) return;  // No: the program goes on
        parts_->lists.SafeLists();  // the lists as they are now, once more
        finishClose();
    });
}

void BotSession::finishClose() {
    state_.SessionEnded = true;
    state_.Closing = true;
    endProgram();
}

void BotSession::Exit() { CloseRequested(); }

std::string BotSession::Terminate() {
    if (ended_) return {};
    state_.SessionEnded = true;
    const std::vector<moderation::SaveFailure> failed = parts_->lists.SafeLists();
    state_.Closing = true;
    endProgram();
    return failed.empty() ? std::string() : "Could not save " + Unsaved(failed) + ".";
}

void BotSession::Shutdown() {
    if (ended_) return;
    parts_->idle.Stop();
    state_.SessionEnded = true;
    parts_->lists.SafeLists();
    state_.Closing = true;
    endProgram();
}

// The window unloads: the connection goes, the anti-idle timer stops, every window closes.
void BotSession::endProgram() {
    ended_ = true;
    settings_.Flush();
    state_.SessionEnded = true;
    parts_->connection.CloseSocket();
    parts_->idle.Stop();
    view_.unloadAllForms();
}

void BotSession::BanUser(const std::string& selected) { parts_->designation.BanUser(selected); }
void BotSession::KickUser(const std::string& selected) { parts_->designation.KickUser(selected); }
void BotSession::DesignateUser(const std::string& selected) { parts_->designation.DesignateUser(selected); }
void BotSession::Resign() { parts_->designation.Resign(); }
void BotSession::AddToAccess(const std::string& selected) { parts_->listCommands.AddToAccess(selected); }
void BotSession::AddIdleMenu() { parts_->idle.AddIdleMenu(); }
void BotSession::AddSelectionToIdle(const std::string& selection) { parts_->idle.AddSelectionToIdle(selection); }
void BotSession::ShowNotes() { parts_->idle.ShowNotes(); }

void BotSession::WhisperShortcut(int n) {
    if (n < 1 || n > 6) return;
    std::string name = settings_.ReadSetting("Users", "User" + std::to_string(n), settings::kShortRead);
    view_.setInputText("/w " + name + (n == 3 ? "  " : " "));
    view_.focusInputAtEnd();
}

void BotSession::ReceiveForTest(const std::string& bytes) { parts_->connection.onDataArrived(bytes); }

}  // namespace session
