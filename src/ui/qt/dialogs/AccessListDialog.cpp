/*
 * Shows four name lists on four tabs built from one table, and changes them through the session's
 * controls. A tab remembers its selected entry by name, not by row, and looks the index up again
 * when it needs it, because the lists belong to the session and not to the dialog. Changes go to
 * the controls first and are then drawn by refill, which rereads all the tabs. An edit runs from
 * editEntry to okEdit or cancelEdit, with the tab's editing flag set in between. Questions are
 * answered later through callbacks that hold a QPointer, as the dialog may be gone by then.
 */
#include "ui/qt/dialogs/AccessListDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "text/Text.h"
#include "session/Controls.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"
#include "ui/View.h"

namespace ui::qt {

namespace {

constexpr const char* kNotNumber = "Enter a Number for access, no other characters";
constexpr const char* kOutOfRange = "Access must be between 0 and 100";

const QString kReadOnlyStyle = QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }");
const QString kEditableStyle = QStringLiteral("QLineEdit { background: white; }");

// What differs between the tabs. A null field name means that the tab has no such field.
struct TabLayout {
    const char* caption;
    const char* list;
    const char* fieldNames[2];
    const char* frames[2];
    const char* newCaption;
};

// Indexed by TabId, so the rows have to stand in its order. The first field is filled in each row,
// since showFields and storeFields use it untested.
constexpr TabLayout kTabs[4] = {
    {"Access list", "lstUsers", {"txtName", "txtAccess"}, {"User Name", "Access"}, "New User"},
    {"Safe List", "lstSafelist", {"txtSafeTag", nullptr}, {"User Name/Tag", nullptr}, "New Tag"},
    {"Shit list", "lstShitlist", {"txtShitTag", "txtShitReason"}, {"User Name/Tag", "Reason for being shitlisted"},
     "New Tag"},
    {"AutoDes", "lstAutoDes", {"txtDesTag", nullptr}, {"User Name/Tag", nullptr}, "New User"},
};

// The list each tab shows.
session::Controls::List ListOf(AccessListDialog::TabId t) {
    using List = session::Controls::List;
    switch (t) {
        case AccessListDialog::Users: return List::Database;
        case AccessListDialog::Safe: return List::Safe;
        case AccessListDialog::Shit: return List::Shit;
        case AccessListDialog::Des: break;
    }
    return List::Des;
}

QString Text(const QLineEdit* e) { return e->text(); }

}  // namespace

AccessListDialog::AccessListDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(parts) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Access List"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < 4; ++i) buildTab(static_cast<TabId>(i), tabs);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(tabs);
    SetDialogBody(this, body);

    // Walks all four tabs, so it can run only after each of them is built.
    refill();
}

AccessListDialog::~AccessListDialog() = default;

void AccessListDialog::buildTab(TabId id, QTabWidget* tabs) {
    const TabLayout& look = kTabs[id];
    Tab& tab = tabs_[id];
    auto* page = new QWidget(tabs);

    tab.list = new QListWidget(page);
    tab.list->setObjectName(QString::fromLatin1(look.list));
    tab.list->setMinimumSize(160, 220);

    auto* right = new QVBoxLayout;
    for (int f = 0; f < 2; ++f) {
        // The slot in tab.fields is left unset here, which is why showFields and setEditing test a
        // field before they use it.
        if (!look.fieldNames[f]) continue;
        auto* frame = new QGroupBox(QString::fromLatin1(look.frames[f]), page);
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(look.fieldNames[f]));
        edit->setReadOnly(true);
        edit->setStyleSheet(kReadOnlyStyle);
        edit->setMinimumWidth(200);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(edit);
        right->addWidget(frame);
        tab.fields[f] = edit;
    }
    right->addStretch();

    auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could press
        // Delete. setEditing makes Ok the default for the time of an edit.
        b->setAutoDefault(false);
        return b;
    };
    tab.del = button("Delete", "cmdDelete");
    tab.add = button(look.newCaption, "cmdNew");
    tab.edit = button("Edit", "cmdEdit");
    tab.ok = button("Ok", "cmdOk");
    tab.cancel = button("Cancel", "cmdCancel");
    tab.save = button("Save", "cmdSave");
    tab.close = button("Close", "cmdClose");
    tab.ok->hide();
    tab.cancel->hide();
    auto* buttons = new QHBoxLayout;
    for (auto* b : {tab.del, tab.add, tab.edit, tab.ok, tab.cancel, tab.save, tab.close}) buttons->addWidget(b);
    right->addLayout(buttons);

    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(tab.list);
    pageLayout->addLayout(right, 1);
    tabs->addTab(page, QString::fromLatin1(look.caption));

    connect(tab.list, &QListWidget::currentRowChanged, this, [this, id](int row) { select(id, row); });
    connect(tab.del, &QPushButton::clicked, this, [this, id] { deleteEntry(id); });
    connect(tab.add, &QPushButton::clicked, this, [this, id] { newEntry(id); });
    connect(tab.edit, &QPushButton::clicked, this, [this, id] { editEntry(id); });
    connect(tab.ok, &QPushButton::clicked, this, [this, id] { okEdit(id); });
    connect(tab.cancel, &QPushButton::clicked, this, [this, id] { cancelEdit(id); });
    connect(tab.save, &QPushButton::clicked, this, [this, id] { saveList(id); });
    connect(tab.close, &QPushButton::clicked, this, &QDialog::accept);
}

void AccessListDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; only on gaining it
    // are the lists read again, so that changes made elsewhere show up.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) refill();
}

void AccessListDialog::keyPressEvent(QKeyEvent* e) {
    auto id = static_cast<TabId>(findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex());
    // During an edit a plain Escape gives up the edit alone; otherwise the key goes on to QDialog,
    // which closes the dialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && tabs_[id].editing) {
        e->accept();
        cancelEdit(id);
        return;
    }
    QDialog::keyPressEvent(e);
}

void AccessListDialog::refill() {
    for (int i = 0; i < 4; ++i) {
        auto id = static_cast<TabId>(i);
        Tab& tab = tabs_[id];
        // Clearing the list and setting its row would emit currentRowChanged, and select would
        // then overwrite the remembered name in the middle of the refill.
        QSignalBlocker block(tab.list);
        tab.list->clear();
        int selectedRow = -1;
        int index = selectedIndex(id);
        auto& controls = parts_.controls;
        for (std::size_t e = 0; e < controls.listSize(ListOf(id)); ++e) {
            const std::string name = controls.listEntry(ListOf(id), e).name;
            if (name.empty()) continue;
            // Entries with empty names get no row, so rows and indexes can differ: with "a", ""
            // and "b", index 2 is row 1, the count before its own item is added.
            if (static_cast<int>(e) == index) selectedRow = tab.list->count();
            tab.list->addItem(FromCp1252(name));
        }
        // The selection follows its entry by name; an entry that is gone leaves nothing selected.
        if (selectedRow >= 0) {
            tab.list->setCurrentRow(selectedRow);
        } else {
            tab.selected.clear();
        }
        // Text being typed in an open edit is left alone; only the list beside it is redrawn.
        if (!tab.editing) showFields(id);
    }
}

void AccessListDialog::select(TabId id, int row) {
    Tab& tab = tabs_[id];
    // The fields belong to the selected entry until the edit ends, so the selection must not move.
    if (tab.editing) return;
    tab.selected.clear();
    // Row -1, no current row, has no item: the name stays cleared and the fields are emptied.
    if (auto* item = tab.list->item(row)) {
        int index = parts_.controls.findEntry(ListOf(id), ToCp1252(item->text()));
        // Keeps the name as the session's list holds it, not the text of the row.
        if (index >= 0) tab.selected = parts_.controls.listEntry(ListOf(id), static_cast<std::size_t>(index)).name;
    }
    showFields(id);
}

int AccessListDialog::selectedIndex(TabId id) const {
    int index = parts_.controls.findEntry(ListOf(id), tabs_[id].selected);
    // An index beyond the end counts as not found, so a caller that tests for 0 or more may pass
    // it to listEntry.
    return index < static_cast<int>(parts_.controls.listSize(ListOf(id))) ? index : -1;
}

void AccessListDialog::showFields(TabId id) {
    Tab& tab = tabs_[id];
    int index = selectedIndex(id);
    // Both stay empty when nothing is selected, which wipes the fields of an entry that is gone.
    // Only Users has a level and only Shit a reason.
    QString first, second;
    if (index >= 0) {
        const session::ListEntry entry = parts_.controls.listEntry(ListOf(id), static_cast<std::size_t>(index));
        first = FromCp1252(entry.name);
        if (id == Users) second = QString::number(entry.level);
        if (id == Shit) second = FromCp1252(entry.reason);
    }
    tab.fields[0]->setText(first);
    if (tab.fields[1]) tab.fields[1]->setText(second);
}

void AccessListDialog::setEditing(TabId id, bool editing) {
    Tab& tab = tabs_[id];
    tab.editing = editing;
    for (auto* f : tab.fields) {
        if (!f) continue;
        f->setReadOnly(!editing);
        f->setStyleSheet(editing ? kEditableStyle : kReadOnlyStyle);
    }
    tab.edit->setVisible(!editing);
    tab.add->setVisible(!editing);
    tab.del->setVisible(!editing);
    if (id == Users) tab.save->setVisible(!editing);
    tab.ok->setVisible(editing);
    // Enter stores the edit while it is open; afterwards no button of the tab is the default.
    tab.ok->setDefault(editing);
    tab.cancel->setVisible(editing);
    // The entry being edited cannot change under the fields.
    tab.list->setEnabled(!editing);
}

void AccessListDialog::editEntry(TabId id) {
    // Without a selected entry there is nothing the edit could be stored to.
    if (tabs_[id].editing || selectedIndex(id) < 0) return;
    setEditing(id, true);
    tabs_[id].fields[0]->setFocus();
}

// Gives the message for a level that cannot be stored, or null when okEdit may go on. 0 and 100
// pass, 101 is out of range, and a text that does not parse is no number. An empty name passes
// whatever the level, because storeFields then stores nothing.
const char* AccessListDialog::refusal(TabId id) const {
    const Tab& tab = tabs_[id];
    if (id != Users || text::Trim(ToCp1252(Text(tab.fields[0]))).empty()) return nullptr;
    auto level = text::ParseRounded(ToCp1252(Text(tab.fields[1])));
    return !level ? kNotNumber : (*level < 0 || *level > 100) ? kOutOfRange : nullptr;
}

void AccessListDialog::storeFields(TabId id, int index) {
    Tab& tab = tabs_[id];
    std::string name = text::TrimCopy(ToCp1252(Text(tab.fields[0])));
    if (name.empty()) return;  // a list holds no empty names: nothing is stored

    session::ListEntry entry{name, 0, {}};
    // Dereferenced without a test: okEdit calls this only after refusal has found the level to be
    // a number from 0 to 100.
    if (id == Users) entry.level = static_cast<int>(*text::ParseRounded(ToCp1252(Text(tab.fields[1]))));
    if (id == Shit) entry.reason = text::TrimCopy(ToCp1252(Text(tab.fields[1])));
    // The entry may end up at another index than the one passed in, so the returned one is used
    // from here on.
    index = parts_.controls.ReplaceEntry(ListOf(id), index, entry);
    // One entry per name: an entry renamed to another entry's name took its place.
    if (index < 0) return;
    // The selection takes the new name; under the old one refill would not find a renamed entry.
    tab.selected = parts_.controls.listEntry(ListOf(id), static_cast<std::size_t>(index)).name;
}

void AccessListDialog::okEdit(TabId id) {
    if (!tabs_[id].editing) return;
    // If the entry was removed during the edit, the edit ends with nothing stored and without a
    // message.
    if (selectedIndex(id) >= 0) {
        if (const char* why = refusal(id)) {
            // Retry keeps the edit open on the level; Cancel ends it with nothing stored.
            parts_.view.askRetryCancel("Error", why, [self = QPointer(this), id](bool retry) {
                // The box does not block, so by the time it is answered the dialog may be closed
                // or the edit ended by Cancel or Escape.
                if (!self || !self->tabs_[id].editing) return;
                if (!retry) {
                    self->endEdit(id);
                    return;
                }
                self->tabs_[id].fields[1]->setFocus();
                self->tabs_[id].fields[1]->selectAll();
            });
            return;
        }
        storeFields(id, selectedIndex(id));
    }
    endEdit(id);
}

void AccessListDialog::endEdit(TabId id) {
    // Has to come before refill, which leaves the fields untouched while the tab is still editing.
    setEditing(id, false);
    refill();
}

void AccessListDialog::cancelEdit(TabId id) {
    if (!tabs_[id].editing) return;
    setEditing(id, false);
    // Puts the stored values back over whatever was typed.
    showFields(id);
}

void AccessListDialog::deleteEntry(TabId id) {
    int index = selectedIndex(id);
    if (index < 0) return;
    parts_.controls.DeleteEntry(ListOf(id), index);
    // Forgets the deleted name before refill looks for a row to select.
    tabs_[id].selected.clear();
    refill();
}

// First step of a chain: this asks for the name, newUserNamed for the level, and newUserLevel
// checks and adds. Cancelling either prompt or leaving it blank ends the chain with nothing added.
void AccessListDialog::newUser() {
    parts_.view.prompt("Name", "Enter new users name", [self = QPointer(this)](std::optional<std::string> name) {
        if (!self || !name) return;
        std::string trimmed = text::TrimCopy(*name);
        if (!trimmed.empty()) self->newUserNamed(trimmed);
    });
}

void AccessListDialog::newUserNamed(const std::string& name) {
    parts_.view.prompt("Access", "Enter ammount of access new user will have",
                       [self = QPointer(this), name](std::optional<std::string> answer) {
                           if (self) self->newUserLevel(name, answer);
                       });
}

// An answer of 100 is added, 150 or a text that is no number opens the retry box, and 40000 ends
// the chain silently.
void AccessListDialog::newUserLevel(const std::string& name, const std::optional<std::string>& answer) {
    if (!answer || text::Trim(*answer).empty()) return;
    auto level = text::ParseRounded(*answer);
    if (level && (*level < -32768 || *level > 32767)) return;  // beyond a 16-bit number: ends without a message
    if (!level || *level < 0 || *level > 100) {
        // Retry starts again with the name.
        parts_.view.askRetryCancel("Error", !level ? kNotNumber : kOutOfRange, [self = QPointer(this)](bool retry) {
            if (self && retry) self->newUser();
        });
        return;
    }
    // level holds a value from 0 to 100 here, as the other cases have returned above.
    parts_.controls.AddEntry(session::Controls::List::Database, {name, static_cast<int>(*level), {}});
    refill();
}

void AccessListDialog::newEntry(TabId id) {
    if (tabs_[id].editing) return;
    if (id == Users) {
        newUser();
        return;
    }
    // The three tabs without a level need one answer only, so they share this callback and differ
    // in the wording of the prompt.
    auto answered = [self = QPointer(this), id](std::optional<std::string> answer) {
        if (self) self->newEntryAnswered(id, answer);
    };
    if (id == Des) parts_.view.prompt("Enter new user", "Enter a new User.", answered);
    else parts_.view.prompt("Enter new tag", "Enter a new Tag.", answered);
}

void AccessListDialog::newEntryAnswered(TabId id, const std::optional<std::string>& answer) {
    if (!answer) return;
    std::string name = text::TrimCopy(*answer);
    if (name.empty()) return;
    // The level is 0 on these tabs. A new entry on the Shit tab starts with a fixed reason, which
    // can be changed afterwards with Edit.
    parts_.controls.AddEntry(ListOf(id), {name, 0, id == Shit ? "Tagbanned." : ""});
    refill();
}

void AccessListDialog::saveList(TabId id) {
    // Text still standing in the fields is not part of what is saved: only okEdit hands it to the
    // controls.
    parts_.controls.SaveList(ListOf(id));
}

}  // namespace ui::qt
