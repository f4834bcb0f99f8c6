/*
 * Builds the tabbed options window, fills it from the stored settings and writes them back when
 * the user is done. The constructor creates the controls, calls load() and then keeps a values()
 * snapshot in loaded_; reject() compares a fresh snapshot with it to decide whether closing needs
 * a question. The Done button and the question's Save answer both end in doneClicked(), which
 * stores the controls, closes the window and then asks parts_.actions for a refresh. Box text goes
 * through FromCp1252 on the way in and ToCp1252 on the way out.
 */
#include "ui/qt/dialogs/OptionsDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QCloseEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "session/Controls.h"
#include "settings/SettingsStore.h"
#include "text/Text.h"
#include "ui/Actions.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"

namespace ui::qt {

namespace {

constexpr const char* kOptions = "Options";
constexpr const char* kInterBot = "InterBot";

constexpr const char* kUnsavedQuestion = "The options have been changed. Save them?";

constexpr const char* kDisabledSayNote =
    "Makes it so that people can not make your bot say strings starting with certian letters, helpful if "
    "your bot has access to other bots and you do not want people using that, or disabling commands "
    "starting with / .  to disable a field, enter:  <>";

// Takes each byte as one Latin-1 character, so captions passed here must not hold UTF-8 sequences.
QString Q(const char* s) { return QString::fromLatin1(s); }

// A maxLength of 0 keeps QLineEdit's own limit. A positive one also cuts text set by the program:
// with a limit of 1, a stored trigger of "!?" loads as "!", and Done then writes "!".
QLineEdit* Box(const char* name, QWidget* parent, int maxLength = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(Q(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QCheckBox* Check(const char* caption, const char* name, QWidget* parent) {
    auto* c = new QCheckBox(Q(caption), parent);
    c->setObjectName(Q(name));
    return c;
}

// Gives the form that FirstIsOne reads back: "1" for ticked, "0" for clear.
const char* Flag(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

// Looks at the first character alone: "1" and "10" count as on, while "01", " 1" and an empty
// value count as off.
bool FirstIsOne(const std::string& value) { return !value.empty() && value[0] == '1'; }

}  // namespace

// The array is a function-local static, so the returned reference stays valid after the call and
// does not depend on a dialog existing.
const std::array<const char*, 9>& OptionsDialog::ServerAddresses() {
    // Placeholders from the documentation address ranges, so that none of them is a real host:
    // the operator types the real server into the box below the list.
    static const std::array<const char*, 9> servers = {
        "192.0.2.1", "192.0.2.2", "192.0.2.3",
        "198.51.100.1", "198.51.100.2", "198.51.100.3",
        "203.0.113.1", "203.0.113.2", "203.0.113.3",
    };
    return servers;
}

OptionsDialog::OptionsDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), parts_(parts) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    // Left: the server list, the server box and Done.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select Server"), this));
    servers_ = new QListWidget(this);
    servers_->setObjectName(QStringLiteral("lstServers"));
    servers_->setToolTip(QStringLiteral("Server List"));
    servers_->setMaximumWidth(140);
    left->addWidget(servers_);
    server_ = Box("txtServer", this);
    server_->setToolTip(QStringLiteral("Type in server here if not in List."));
    server_->setMaximumWidth(140);
    left->addWidget(server_);
    auto* doneButton = new QPushButton(QStringLiteral("Done"), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setDefault(true);  // Enter
    left->addWidget(doneButton);

    auto* tabs = new QTabWidget(this);

    // Bot: account, channels, trigger and start-up boxes.
    auto* botTab = new QWidget(tabs);
    auto* botForm = new QFormLayout;
    botName_ = Box("txtBotName", botTab);
    botPass_ = Box("txtBotPass", botTab);
    botPass_->setEchoMode(QLineEdit::Password);
    botPass_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // shown as "*"
    home_ = Box("txtHomeChannel", botTab);
    backup_ = Box("txtBackupChannel", botTab);
    trigger_ = Box("txtTrigger", botTab, 1);
    botForm->addRow(QStringLiteral("Bot Name"), botName_);
    botForm->addRow(QStringLiteral("Bot Pass"), botPass_);
    botForm->addRow(QStringLiteral("Home Channel"), home_);
    botForm->addRow(QStringLiteral("Backup Channel"), backup_);
    botForm->addRow(QStringLiteral("Bot Trigger"), trigger_);
    commands_ = Check("Disable Commands", "chkCommands", botTab);
    enterLeave_ = Check("Show Join/Leave", "chkEnterLeave", botTab);
    autoConnect_ = Check("Auto Connect on start", "chkAutoConnect", botTab);
    autoReconnect_ = Check("Auto Reconnect", "chkAutoReconnect", botTab);
    auto* botLayout = new QVBoxLayout(botTab);
    botLayout->addLayout(botForm);
    for (auto* c : {commands_, enterLeave_, autoConnect_, autoReconnect_}) botLayout->addWidget(c);
    botLayout->addStretch();
    tabs->addTab(botTab, QStringLiteral("Bot"));

    // Anti-Idle: the kind of message, the single message and the interval.
    auto* idleTab = new QWidget(tabs);
    const char* idleCaptions[5] = {"Use Single Idle:", "Load Random idle from INI file.", "Show Bot Uptime",
                                   "Show Computer Uptime", "Show computer Specs"};
    auto* idleLayout = new QVBoxLayout(idleTab);
    for (int i = 0; i < 5; ++i) {
        // The five buttons share idleTab as parent, and Qt makes radio buttons with a common
        // parent exclusive, so checking one clears the others without a button group.
        idleTypes_[i] = new QRadioButton(Q(idleCaptions[i]), idleTab);
        idleTypes_[i]->setObjectName(QStringLiteral("optIdle%1").arg(i + 1));
        idleLayout->addWidget(idleTypes_[i]);
        if (i == 0) {
            antiIdle_ = Box("txtAntiIdle", idleTab, 255);
            idleLayout->addWidget(antiIdle_);
        }
    }
    auto* intervalForm = new QFormLayout;
    idleInterval_ = Box("txtIdleInterval", idleTab);
    intervalForm->addRow(QStringLiteral("Idle Interval"), idleInterval_);
    idleLayout->addLayout(intervalForm);
    idleLayout->addStretch();
    tabs->addTab(idleTab, QStringLiteral("Anti-Idle"));

    // InterBot: hiding the messages, and each request's level and switch.
    auto* ibTab = new QWidget(tabs);
    auto* ibLayout = new QGridLayout(ibTab);
    hideIb_ = Check("Hide IB messages from whisper window", "chkHideIB", ibTab);
    ibLayout->addWidget(hideIb_, 0, 0, 1, 2);
    const char* frames[4] = {"Leave", "Designate", "Op", "Mute"};
    const char* levelNames[4] = {"txtLeave", "txtDesignate", "txtOp", "txtMute"};
    const char* disableCaptions[4] = {"Disable Leave", "Disable Des", "Disable Op", "Disable Mute"};
    const char* disableNames[4] = {"chkDisableLeave", "chkDisableDes", "chkDisableOp", "chkDisableMute"};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QGroupBox(Q(frames[i]), ibTab);
        auto* form = new QFormLayout(frame);
        ibLevels_[i] = Box(levelNames[i], frame);
        form->addRow(QStringLiteral("Privs Required:"), ibLevels_[i]);
        ibDisable_[i] = Check(disableCaptions[i], disableNames[i], frame);
        form->addRow(ibDisable_[i]);
        // Fills two columns below the check box in row 0: Leave (i = 0) lands in row 1, column 0,
        // and Mute (i = 3) in row 2, column 1. Row 3 stays empty and takes the spare height.
        ibLayout->addWidget(frame, 1 + i / 2, i % 2);
    }
    ibLayout->setRowStretch(3, 1);
    tabs->addTab(ibTab, QStringLiteral("InterBot"));

    // Disabled Say prefixes, and the protection message that is not in use.
    auto* sayTab = new QWidget(tabs);
    auto* sayFrame = new QGroupBox(QStringLiteral("Disabled Say"), sayTab);
    auto* sayLayout = new QVBoxLayout(sayFrame);
    auto* note = new QLabel(Q(kDisabledSayNote), sayFrame);
    note->setWordWrap(true);
    sayLayout->addWidget(note);
    auto* sayForm = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        // The limit of 3 matches the width to which doneClicked() pads each prefix.
        disabledSay_[i] = Box("", sayFrame, 3);
        disabledSay_[i]->setObjectName(QStringLiteral("txtDisable%1").arg(i + 1));
        disabledSay_[i]->setMaximumWidth(60);
        sayForm->addRow(QStringLiteral("#%1").arg(i + 1), disabledSay_[i]);
    }
    sayLayout->addLayout(sayForm);
    auto* protection = new QGroupBox(QStringLiteral("Protection Message"), sayTab);
    auto* protectionLayout = new QVBoxLayout(protection);
    // No member points to this box, so load() and doneClicked() pass it by. values() does find it,
    // but its text cannot change while the group is disabled, so it never counts as an edit.
    protectionLayout->addWidget(new QLineEdit(protection));
    protection->setEnabled(false);
    auto* sayTabLayout = new QVBoxLayout(sayTab);
    sayTabLayout->addWidget(sayFrame);
    sayTabLayout->addWidget(protection);
    sayTabLayout->addStretch();
    tabs->addTab(sayTab, QStringLiteral("Disabled Say"));

    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    // Joining body's layout moves the widgets in left from the dialog to body, so their first
    // parent does not matter.
    layout->addLayout(left);
    layout->addWidget(tabs, 1);
    SetDialogBody(this, body);

    // Only the text in server_ is stored. Selecting a line in the list therefore changes nothing
    // until a double click copies it into the box.
    connect(servers_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { server_->setText(item->text()); });
    // Must be connected before load(): a stored Commands value of 1 ticks the box there, and the
    // toggled signal from that makes the trigger read-only from the start.
    connect(commands_, &QCheckBox::toggled, this, &OptionsDialog::commandsToggled);
    connect(doneButton, &QPushButton::clicked, this, &OptionsDialog::doneClicked);

    load();
    // Taken after load(), so that values which loading itself shortened or replaced by a default
    // are not mistaken for the user's changes.
    loaded_ = values();
    // The focus starts on the server in the box: its line in the list, or the box itself.
    const auto inList = servers_->findItems(server_->text(), Qt::MatchExactly);
    if (!inList.isEmpty()) {
        servers_->setCurrentItem(inList.first());
        servers_->setFocus();
    } else {
        server_->setFocus();
    }
}

// Clearing the box again does not bring editing back. Read-only stops typing only; doneClicked()
// still stores the trigger text.
void OptionsDialog::commandsToggled(bool checked) {
    // Once commands are disabled the trigger stays read-only while the dialog is open.
    if (checked) trigger_->setReadOnly(true);
}

// Expects every control to exist, and to be called once per dialog: the addresses are appended to
// servers_, so a second call would list them twice.
void OptionsDialog::load() {
    auto& s = parts_.controls;
    auto read = [&](const char* section, const char* key) { return s.ReadSetting(section, key, settings::kDialogRead); };
    auto text = [&](QLineEdit* box, const char* key) { box->setText(FromCp1252(read(kOptions, key))); };

    for (const char* address : ServerAddresses()) servers_->addItem(Q(address));

    text(botName_, "Botname");
    botPass_->setText(FromCp1252(s.ReadPassword(settings::kDialogRead)));
    text(server_, "Server");
    text(home_, "Homechannel");
    text(backup_, "Backup");
    text(trigger_, "Trigger");
    // These two boxes take the number the key holds; the others its first character.
    commands_->setChecked(text::LeadingNumber(read(kOptions, "Commands")) == 1);
    enterLeave_->setChecked(text::LeadingNumber(read(kOptions, "EnterLeave")) == 1);
    // The two ways of reading differ for a value such as "10": its first character ticks this box,
    // but as a number it is not 1 and would leave EnterLeave clear.
    autoConnect_->setChecked(FirstIsOne(read(kOptions, "AutoConnect")));
    autoReconnect_->setChecked(FirstIsOne(read(kOptions, "AutoReConnect")));
    antiIdle_->setText(FromCp1252(s.ReadLongSetting(kOptions, "Anti-Idle")));
    text(idleInterval_, "Idle-Int");
    std::string idleType = read(kOptions, "IdleType");
    // Maps the stored digits 1 to 5 to the indexes 0 to 4, so "3" selects idleTypes_[2], "Show Bot
    // Uptime". An empty value, "0" or "7" falls back to index 1, the random idle. The range check
    // also keeps the index inside the array.
    int type = (!idleType.empty() && idleType[0] >= '1' && idleType[0] <= '5') ? idleType[0] - '1' : 1;
    idleTypes_[type]->setChecked(true);

    hideIb_->setChecked(FirstIsOne(read(kInterBot, "HideIB")));
    // Both key lists follow the order in which the constructor filled ibLevels_ and ibDisable_;
    // reordering one alone would show a level under the wrong frame.
    const char* levelKeys[4] = {"Leave", "Designate", "Op", "Mute"};
    const char* disableKeys[4] = {"DisableLeave", "DisableDes", "DisableOp", "DisableMute"};
    for (int i = 0; i < 4; ++i) {
        ibLevels_[i]->setText(FromCp1252(read(kInterBot, levelKeys[i])));
        ibDisable_[i]->setChecked(FirstIsOne(read(kInterBot, disableKeys[i])));
    }
    // The keys are Disable1 to Disable4. The temporary string behind c_str() lives until the end
    // of the full expression, so it outlasts the read.
    for (int i = 0; i < 4; ++i)
        disabledSay_[i]->setText(FromCp1252(read(kOptions, ("Disable" + std::to_string(i + 1)).c_str())));
}

// Passes on every value, changed or not, just as it stands in its box; an emptied box goes out as
// an empty string. The button and the unsaved-changes question both call it, so a new setting
// needs adding only here and in load().
void OptionsDialog::doneClicked() {
    auto& s = parts_.controls;
    auto write = [&](const char* section, const char* key, const std::string& value) {
        s.WriteSetting(section, key, value);
    };
    auto box = [](const QLineEdit* e) { return ToCp1252(e->text()); };

    write(kOptions, "Botname", box(botName_));
    write(kOptions, "Commands", Flag(commands_));
    write(kOptions, "EnterLeave", Flag(enterLeave_));
    write(kInterBot, "HideIB", Flag(hideIb_));
    write(kOptions, "Homechannel", box(home_));
    s.WritePassword(box(botPass_));
    write(kOptions, "Backup", box(backup_));
    write(kOptions, "Anti-Idle", box(antiIdle_));
    write(kOptions, "Idle-Int", box(idleInterval_));
    write(kOptions, "Server", box(server_));
    write(kOptions, "Trigger", box(trigger_));
    // Starts at the number that matches load()'s fallback. A checked button at index i is stored
    // as i + 1, the reverse of the mapping in load().
    int idleType = 2;
    for (int i = 0; i < 5; ++i)
        if (idleTypes_[i]->isChecked()) idleType = i + 1;
    write(kOptions, "IdleType", std::to_string(idleType));
    // The fixed indexes repeat the frame order from the constructor: 0 Leave, 1 Designate, 2 Op, 3
    // Mute.
    write(kInterBot, "Leave", box(ibLevels_[0]));
    write(kInterBot, "Designate", box(ibLevels_[1]));
    write(kInterBot, "Op", box(ibLevels_[2]));
    write(kInterBot, "Mute", box(ibLevels_[3]));
    write(kInterBot, "DisableLeave", Flag(ibDisable_[0]));
    write(kOptions, "AutoConnect", Flag(autoConnect_));
    write(kOptions, "AutoReConnect", Flag(autoReconnect_));
    write(kInterBot, "DisableDes", Flag(ibDisable_[1]));
    write(kInterBot, "DisableOp", Flag(ibDisable_[2]));
    write(kInterBot, "DisableMute", Flag(ibDisable_[3]));
    for (int i = 0; i < 4; ++i) {
        std::string prefix = box(disabledSay_[i]);
        // Stores a prefix at a width of three: "/" gains two spaces, "<>" gains one, and an empty
        // box becomes three spaces.
        if (prefix.size() < 3) prefix.resize(3, ' ');
        write(kOptions, ("Disable" + std::to_string(i + 1)).c_str(), prefix);
    }

    auto& actions = parts_.actions;  // the window may be gone once it has closed
    accept();
    // Comes after all the writes, so that the refresh can pick up the new values.
    actions.RefreshSettings();
}

// The result is compared position by position, which works because findChildren walks an unchanged
// widget tree in the same order each time. The isCheckable test leaves out push buttons such as
// Done. The selected line of the server list is not part of the state.
QStringList OptionsDialog::values() const {
    QStringList out;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) out << e->text();
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable()) out << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

// The comparison is by value, so text that was typed and then put back closes the window without a
// question.
void OptionsDialog::reject() {
    // Escape and the window manager's close: nothing typed is dropped without a word.
    if (values() == loaded_) {
        QDialog::reject();
        return;
    }
    // unsaved_ is a QPointer and the box deletes itself on closing, so this becomes null again and
    // a later Escape can ask anew.
    if (unsaved_) return;  // already asking
    unsaved_ = new QMessageBox(QMessageBox::Question, windowTitle(), QString::fromLatin1(kUnsavedQuestion),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    unsaved_->setObjectName(QStringLiteral("optionsUnsaved"));
    unsaved_->setDefaultButton(QMessageBox::Save);
    unsaved_->setEscapeButton(QMessageBox::Cancel);
    unsaved_->setAttribute(Qt::WA_DeleteOnClose);
    // Discard calls the base class directly, because this override would find the same differences
    // and ask again. Cancel matches neither branch, which leaves the dialog open with its edits.
    connect(unsaved_, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Save) doneClicked();
        else if (answer == QMessageBox::Discard) QDialog::reject();
    });
    // open() returns at once, so reject() ends with the dialog still showing and the answer
    // arrives later in the handler above.
    unsaved_->open();
}

void OptionsDialog::closeEvent(QCloseEvent* e) {
    // A close the program asks for (as at exit) is not a question to the user.
    if (!e->spontaneous()) {
        // Bypasses reject(), so edits that were not saved are dropped and nothing is written.
        e->accept();
        return;
    }
    // The base class calls reject() and ignores the event if the dialog is still visible
    // afterwards, so the window stays while the question is open.
    QDialog::closeEvent(e);  // as Escape
}

}  // namespace ui::qt
