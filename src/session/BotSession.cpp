#include "session/BotSession.h"

#include "chat/BotTexts.h"
#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChatEvents.h"
#include "chat/EventParser.h"
#include "chat/WhoisProbe.h"
#include "commands/AntiIdle.h"
#include "commands/CommandInterpreter.h"
#include "commands/RequirementKeys.h"
#include "commands/ConsoleCommands.h"
#include "commands/ListReplies.h"
#include "commands/Ping.h"
#include "moderation/Designation.h"
#include "moderation/Interbot.h"
#include "moderation/ListCommands.h"
#include "moderation/Lists.h"
#include "moderation/Protection.h"
#include "net/Connection.h"
#include "net/InputLine.h"
#include "net/Outbox.h"
#include "net/SendQueue.h"
#include "platform/Files.h"
#include "platform/Socket.h"
#include "session/ChatForwarders.h"
#include "session/Controls.h"
#include "session/SettingReads.h"
#include "settings/DefaultOptions.h"
#include "text/Text.h"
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

}  // namespace

// What the connection reports: chat clears the channel state of a connection that ended, and
// the presenter shows the rest.
struct ConnectionReports final : net::ConnectionListener {
    ConnectionReports(presenter::Presenter& shown, chat::ChatEvents& chat) : shown(shown), chat(chat) {}
    void connectRequested() override { shown.connectRequested(); }
    void connectionChanged(const net::ConnectionStatus& status) override { shown.connectionChanged(status); }
    void connectionEnded() override {
        chat.ConnectionEnded();
        shown.connectionEnded();
    }
    void tornDown() override { shown.tornDown(); }
    presenter::Presenter& shown;
    chat::ChatEvents& chat;
};

// Every subsystem, in the order they are built: each refers only to those above it, and the
// few calls that go back up (the framer to the parser, the input line to the console) are hooks.
struct BotSession::Parts {
    Parts(BotSession& s)
        : appearance(s.presenter_, s.questions_, s.settings_),
          lists(s.dir_, s.out_, &s.platform_.timers),
          list(s.presenter_, s.out_, s.channel_),
          queue(s.channel_, s.switches_, s.platform_.socket, s.platform_.clock, s.platform_.timers, s.out_),
          protection(lists, roster, queue, s.switches_),
          designation(lists, roster, queue, s.channel_, reqs),
          interbot(lists, roster, list, queue, s.channel_, s.options_, s.platform_.timers),
          listCommands(lists, queue, s.out_, s.questions_),
          chatModeration(protection, designation, interbot),
          idle(s.optionsWriter_, s.settings_, queue, s.platform_.clock, s.platform_.timers, s.platform_.system,
               s.platform_.socket, s.questions_),
          ping(queue, s.out_, s.platform_.resolver, s.platform_.icmp),
          replies(lists, queue, s.out_),
          interpreter(commandParts(s)),
          console(commandParts(s), interpreter),
          probe(s.switches_, s.platform_.socket, queue, s.platform_.timers),
          events(chat::ChatParts{s.channel_, s.options_, s.switches_, roster, list, s.presenter_, s.out_, probe, queue,
                                 chatModeration, interpreter, s.platform_.clock, [this] { connection.nConnected(); }}),
          parser(events, s.out_),
          reports(s.presenter_, events),
          connection(s.options_, s.channel_, reports, s.switches_, s.platform_.socket, s.platform_.timers, s.out_,
                     s.questions_, queue,
                     s.platform_.resolver, [this](const std::string& line) { parser.ParseEvent(line); },
                     [this] { list.Clear(); }),
          input(s.presenter_, s.platform_.socket, queue, [this](const std::string& line) { console.ConsoleCommand(line); }),
          controls(s.settings_, s.optionsWriter_, lists, reqs) {}

    commands::CommandParts commandParts(BotSession& s) {
        return commands::CommandParts{s.channel_, s.options_, s.switches_, queue, s.out_, lists, protection, listCommands,
                                      roster, reqs, idle, ping, replies, s, s.platform_.clock, s.platform_.system};
    }

    ui::Appearance appearance;
    moderation::Lists lists;
    settings::CommandRequirements reqs;
    chat::ChannelRoster roster;
    chat::ChannelList list;
    net::SendQueue queue;
    moderation::Protection protection;
    moderation::Designation designation;
    moderation::Interbot interbot;
    moderation::ListCommands listCommands;
    ChatModerationForwarder chatModeration;
    commands::AntiIdle idle;
    commands::Ping ping;
    commands::ListReplies replies;
    commands::CommandInterpreter interpreter;
    commands::ConsoleCommands console;
    chat::WhoisProbe probe;
    chat::ChatEvents events;
    chat::EventParser parser;
    ConnectionReports reports;
    net::Connection connection;
    net::InputLine input;
    LocalControls controls;
};

BotSession::BotSession(ui::View& view, platform::Platform platform, std::string programDir)
    : questions_(view),
      presenter_(view),
      platform_(platform),
      dir_(std::move(programDir)),
      settings_(platform::JoinPath(dir_, "Options.ini"), [this](const std::string& w) { presenter_.ShowSettingsWarning(w); }),
      optionsWriter_(settings_, options_),
      out_(presenter_, channel_.botName()) {
    settings_.setWriteTimers(platform_.timers);
    settings_.setReport([this](const std::string& line) { out_.ShowRed(line); });
    settings_.setNote([this](const std::string& line) { out_.ShowTxt(line); });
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
settings::CommandRequirements& BotSession::requirements() { return parts_->reqs; }
ui::Appearance& BotSession::appearance() { return parts_->appearance; }
const net::Connection& BotSession::connection() const { return parts_->connection; }
const net::SendQueue& BotSession::sendQueue() const { return parts_->queue; }
Controls& BotSession::controls() { return parts_->controls; }

void BotSession::Load(bool mayConnect) {
    Parts& p = *parts_;
    // A first start finds no Options.ini: put the complete default in the program directory.
    // One that exists but cannot be read is kept as it is, and the store says so.
    settings_.CreateIfMissing(settings::DefaultOptionsIni());

    const std::uint64_t now = platform_.clock.tickMs();
    p.queue.RejoinedAt(now - 5000);  // no rejoin in the last five seconds
    p.lists.ClearNameLists();
    p.idle.SetStartTick(now);
    p.lists.LoadLists();
    options_.useCommands = false;
    p.idle.Stop();
    p.events.StartSession();

    for (SettingRead what : kStartReads) applySetting(what);

    p.appearance.StartFont(settings_.ReadSetting("Options", "Font", settings::kShortRead));
    p.appearance.SetSize(static_cast<int>(text::LeadingNumber(settings_.ReadSetting("Options", "FontSize", settings::kShortRead))));
    p.appearance.LoadListColor();
    p.appearance.LoadListFont(settings_.ReadSetting("Options", "ListFont", settings::kShortRead));

    for (SettingRead what : kStartReadsAfterAppearance) applySetting(what);

    p.probe.ClearWhois();
    p.queue.ClearSend();

    const std::string autoConnect = settings_.ReadSetting("Options", "AutoConnect", settings::kShortRead);
    if (mayConnect && !autoConnect.empty() && autoConnect[0] == '1') p.connection.ConnectAction();
    settings::ApplyFlag(settings_.ReadSetting("Options", "AutoReConnect", settings::kShortRead), options_.autoReconnect);
}

std::string BotSession::read(const char* section, const char* key) {
    return settings_.ReadSetting(section, key, settings::kShortRead);
}

// A box set from its setting by the flag rule; its change action runs when the state changes.
void BotSession::boxFromSetting(const char* section, const char* key, settings::Switch box) {
    bool next = switches_.on(box);
    settings::ApplyFlag(read(section, key), next);
    SetBox(box, next);
}

// One read of the settings, applied by its own rule.
void BotSession::applySetting(SettingRead what) {
    switch (what) {
        case SettingRead::Proxy:
            options_.proxyHost = read("Options", "Proxy");
            settings::ApplyConnectionType(read("Options", "ConnectionType"), options_);
            settings::ApplyProxyWait(read("Options", "SOCKS4Wait"), options_);
            break;
        case SettingRead::IdleInterval: settings::ApplyIdleInterval(read("Options", "Idle-Int"), options_); break;
        case SettingRead::Account:
            options_.account = read("Options", "Botname");
            presenter_.ShowStatusPanel(4, "Botname: " + options_.account);
            break;
        case SettingRead::Server: options_.server = read("Options", "Server"); break;
        case SettingRead::ServerShown:
            options_.server = read("Options", "Server");
            presenter_.ShowStatusPanel(3, "Connecting to: " + options_.server);
            break;
        case SettingRead::Trigger: settings::ApplyTrigger(read("Options", "Trigger"), options_); break;
        case SettingRead::Password: options_.password = settings_.OpenPassword(settings::kShortRead); break;
        case SettingRead::AntiIdleBox: boxFromSetting("Options", "EnableAnti-Idle", settings::Switch::AntiIdle); break;
        case SettingRead::InterBotBox: boxFromSetting("InterBot", "Enabled", settings::Switch::InterBot); break;
        case SettingRead::ProtectionBox: boxFromSetting("Options", "Protection", settings::Switch::Protection); break;
        case SettingRead::Commands: settings::ApplyCommandsFlag(read("Options", "Commands"), options_); break;
        case SettingRead::HideIB: settings::ApplyHideIB(read("InterBot", "HideIB"), options_); break;
        case SettingRead::EnterLeave: settings::ApplyFlag(read("Options", "EnterLeave"), options_.showEnterLeave); break;
        case SettingRead::InterbotSwitches:
            settings::ApplyDisableFlag(read("InterBot", "DisableLeave"), options_.interbot.leaveEnabled);
            settings::ApplyDisableFlag(read("InterBot", "DisableDes"), options_.interbot.designateEnabled);
            settings::ApplyDisableFlag(read("InterBot", "DisableOp"), options_.interbot.opEnabled);
            read("InterBot", "DisableMute");  // read in its place (an empty value warns); the mute request does nothing
            break;
        case SettingRead::LeaveLevel: options_.interbot.leaveLevel = settings::ParseLevel(read("InterBot", "Leave")); break;
        case SettingRead::IdleType:
            options_.idleType = static_cast<int>(text::LeadingNumber(read("Options", "IdleType")));
            break;
        case SettingRead::DisabledPrefixes:
            for (int i = 0; i < 4; ++i)
                options_.disabledPrefixes[i] = read("Options", ("Disable" + std::to_string(i + 1)).c_str());
            break;
        case SettingRead::InterbotLevels:
            options_.interbot.designateLevel = settings::ParseLevel(read("InterBot", "Designate"));
            options_.interbot.opLevel = settings::ParseLevel(read("InterBot", "Op"));
            read("InterBot", "Mute");  // read in its place (an empty value warns); the mute request does nothing
            break;
        case SettingRead::Backup: options_.backupChannel = read("Options", "Backup"); break;
        case SettingRead::HomeChannel: options_.homeChannel = read("Options", "Homechannel"); break;
        case SettingRead::CommandLevels: commands::LoadRequirements(parts_->reqs, settings_); break;
        case SettingRead::AutoReconnect: settings::ApplyFlag(read("Options", "AutoReConnect"), options_.autoReconnect); break;
        case SettingRead::StartedPanels:
            presenter_.ShowStatusPanel(2, "Not Connected");
            presenter_.ShowStatusPanel(1, "Bot Started on " + platform_.clock.timeOfDay());
            break;
    }
}

// Re-applies the settings while running; the connection keeps what it logged on with.
void BotSession::RefreshSettings() {
    for (SettingRead what : kRefreshReads) applySetting(what);
}

// The click action of a box.
void BotSession::applyBox(settings::Switch box, bool checked) {
    switches_.Set(box, checked);
    switch (box) {
        case settings::Switch::AntiIdle:
            if (checked) parts_->idle.Start();
            else parts_->idle.Stop();
            settings_.WriteSetting("Options", "EnableAnti-Idle", checked ? "1" : "0");
            break;
        case settings::Switch::Protection:
            settings_.WriteSetting("Options", "Protection", checked ? "1" : "0");
            break;
        case settings::Switch::InterBot:
            settings_.WriteSetting("Interbot", "Enabled", checked ? "1" : "0");
            if (parts_->connection.connected()) parts_->queue.AddSend(chat::AwayLine(checked));
            break;
        case settings::Switch::DebugView:
            break;
    }
}

void BotSession::SetBox(settings::Switch box, bool checked) {
    if (switches_.on(box) == checked) return;
    presenter_.ShowBox(box, checked);
    applyBox(box, checked);
}

void BotSession::ClickBox(settings::Switch box, bool checked) {
    presenter_.ShowBox(box, checked);
    applyBox(box, checked);
}

// The box a front-end shows is told again, so the snapshot and every other front-end have it.
void BotSession::BoxChanged(settings::Switch box, bool checked) {
    if (switches_.on(box) == checked) return;
    presenter_.ShowBox(box, checked);
    applyBox(box, checked);
}

void BotSession::ConnectAction() { parts_->connection.ConnectAction(); }
void BotSession::DisconnectAction() { parts_->connection.DisconnectAction(); }
void BotSession::DisconnectMenu() { parts_->connection.ClearDisc(); }
bool BotSession::socketConnected() const {
    return platform_.socket.state() == platform::Socket::State::Connected;
}
void BotSession::SubmitInput() { parts_->input.SubmitInput(); }

void BotSession::SubmitLine(const std::string& line) {
    const std::string typed = presenter_.inputText();
    presenter_.ReplaceInput(line);
    parts_->input.SubmitInput();
    if (!typed.empty()) presenter_.ReplaceInput(typed);
}

bool BotSession::CloseRequested() {
    if (ended_) return true;
    if (!parts_->connection.connected()) {
        closeProgram();
        return ended_;
    }
    if (closeQuestionOpen_) return false;  // the open question decides
    closeQuestionOpen_ = true;
    questions_.askOkCancel("FeLK`BoT", kQuitQuestion, [this](bool ok) {
        closeQuestionOpen_ = false;
        // Meanwhile the program may have ended another way (a signal, the shutdown command).
        if (ok && !ended_) closeProgram();
    });
    return ended_;
}

// The close goes on: the lists are saved and every window unloads. When a list cannot be
// saved, the operator is asked first, while the window is still there to show it.
void BotSession::closeProgram() {
    parts_->connection.HandOnReceived();  // a command read just before the end is carried out
    const std::vector<moderation::SaveFailure> failed = parts_->lists.SafeLists();
    if (failed.empty()) {
        endProgram();
        return;
    }
    if (closeQuestionOpen_) return;
    closeQuestionOpen_ = true;
    questions_.askYesNo("FeLK`BoT", "Could not save " + Unsaved(failed) + ". Exit anyway?", [this](bool yes) {
        closeQuestionOpen_ = false;
        if (!yes || ended_) return;  // No: the program goes on
        saveListsAndEnd();           // the lists as they are now, once more
    });
}

void BotSession::Exit() { CloseRequested(); }

std::string BotSession::Terminate() {
    if (ended_) return {};
    const std::vector<moderation::SaveFailure> failed = saveListsAndEnd();
    return failed.empty() ? std::string() : "Could not save " + Unsaved(failed) + ".";
}

void BotSession::Shutdown() {
    if (!ended_) saveListsAndEnd();
}

std::vector<moderation::SaveFailure> BotSession::saveListsAndEnd() {
    parts_->connection.HandOnReceived();
    std::vector<moderation::SaveFailure> failed = parts_->lists.SafeLists();
    endProgram();
    return failed;
}

// Every way the program ends, once the lists are saved: the anti-idle timer stops, the
// settings are written, the connection goes (ignoring what still arrives) and every window
// closes.
void BotSession::endProgram() {
    ended_ = true;
    parts_->idle.Stop();
    settings_.Flush();
    parts_->connection.StartClosing();
    parts_->connection.CloseSocket();
    presenter_.UnloadAllForms();
}

void BotSession::BanUser(const std::string& selected) { parts_->designation.BanUser(selected); }
void BotSession::KickUser(const std::string& selected) { parts_->designation.KickUser(selected); }
void BotSession::DesignateUser(const std::string& selected) { parts_->designation.DesignateUser(selected); }
void BotSession::Resign() { parts_->designation.Resign(); }
void BotSession::AddToAccess(const std::string& selected) { parts_->listCommands.AddToAccess(selected); }
void BotSession::AddIdleMenu() { parts_->idle.AddIdleMenu(); }
void BotSession::AddSelectionToIdle(const std::string& selection) { parts_->idle.AddSelectionToIdle(selection); }
void BotSession::ShowNotes() { parts_->idle.ShowNotes(); }

std::string BotSession::WhisperShortcutLine(int n) {
    if (n < 1 || n > 6) return {};
    std::string name = settings_.ReadSetting("Users", "User" + std::to_string(n), settings::kShortRead);
    return net::WhisperLine(name, n == 3 ? "  " : " ");
}

void BotSession::WhisperShortcut(int n) {
    if (n >= 1 && n <= 6) presenter_.FillInput(WhisperShortcutLine(n));
}

std::size_t BotSession::queuedLines() const {
    return parts_->queue.count();
}

void BotSession::ReceiveForTest(const std::string& bytes) { parts_->connection.onDataArrived(bytes); }

}  // namespace session
