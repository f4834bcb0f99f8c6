#include "ui/qt/dialogs/AccessListDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "text/Text.h"
#include "moderation/Lists.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"
#include "ui/qt/dialogs/Questions.h"

namespace ui::qt {

namespace {

constexpr const char* kNotNumber = "Enter a Number for access, no other characters";
constexpr const char* kOutOfRange = "Access must be between 0 and 100";

const QString kReadOnlyStyle = QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }");
const QString kEditableStyle = QStringLiteral("QLineEdit { background: white; }");

struct TabLayout {
    const char* caption;
    const char* list;
    const char* fieldNames[2];
    const char* frames[2];
    const char* newCaption;
};

constexpr TabLayout kTabs[4] = {
    {"Access list", "lstUsers", {"txtName", "txtAccess"}, {"User Name", "Access"}, "New User"},
    {"Safe List", "lstSafelist", {"txtSafeTag", nullptr}, {"User Name/Tag", nullptr}, "New Tag"},
    {"Shit list", "lstShitlist", {"txtShitTag", "txtShitReason"}, {"User Name/Tag", "Reason for being shitlisted"},
     "New Tag"},
    {"AutoDes", "lstAutoDes", {"txtDesTag", nullptr}, {"User Name/Tag", nullptr}, "New User"},
};

// The name (or tag) of entry i of a tab's list, and how many entries it holds.
std::size_t Count(const moderation::Lists& l, AccessListDialog::TabId t) {
    switch (t) {
        case AccessListDialog::Users: return l.users().size();
        case AccessListDialog::Safe: return l.safe().size();
        case AccessListDialog::Shit: return l.shit().size();
        case AccessListDialog::Des: return l.autodes().size();
    }
    return 0;
}

const std::string& NameAt(const moderation::Lists& l, AccessListDialog::TabId t, std::size_t i) {
    switch (t) {
        case AccessListDialog::Users: return l.users()[i].name;
        case AccessListDialog::Safe: return l.safe()[i];
        case AccessListDialog::Shit: return l.shit()[i].tag;
        case AccessListDialog::Des: break;
    }
    return l.autodes()[i];
}

int Lookup(const moderation::Lists& l, AccessListDialog::TabId t, const std::string& name) {
    if (name.empty()) return -1;
    switch (t) {
        case AccessListDialog::Users: return l.GetAccessIndex(name);
        case AccessListDialog::Safe: return l.GetSafeIndex(name);
        case AccessListDialog::Shit: return l.GetShitIndex(name);
        case AccessListDialog::Des: return l.GetDesIndex(name);
    }
    return -1;
}

// Two names are the same entry by the list's own comparison.
bool SameName(AccessListDialog::TabId t, const std::string& a, const std::string& b) {
    return (t == AccessListDialog::Users || t == AccessListDialog::Shit) ? text::IEquals(a, b) : a == b;
}

void Delete(moderation::Lists& l, AccessListDialog::TabId t, int index) {
    switch (t) {
        case AccessListDialog::Users: l.DeleteAccess(index); break;
        case AccessListDialog::Safe: l.DeleteSafeEntry(index); break;
        case AccessListDialog::Shit: l.DeleteShitEntry(index); break;
        case AccessListDialog::Des: l.DeleteDesEntry(index); break;
    }
}

QString Text(const QLineEdit* e) { return e->text(); }

}  // namespace

AccessListDialog::AccessListDialog(SessionParts& parts, QWidget* parent, Questions* questions)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(parts) {
    if (!questions) {
        ownQuestions_ = std::make_unique<QtQuestions>(this);
        questions = ownQuestions_.get();
    }
    questions_ = questions;
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Access List"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < 4; ++i) buildTab(static_cast<TabId>(i), tabs);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(tabs);
    SetDialogBody(this, body);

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
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) refill();
}

void AccessListDialog::keyPressEvent(QKeyEvent* e) {
    auto id = static_cast<TabId>(findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex());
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
        QSignalBlocker block(tab.list);
        tab.list->clear();
        int selectedRow = -1;
        int index = selectedIndex(id);
        for (std::size_t e = 0; e < Count(parts_.lists, id); ++e) {
            const std::string& name = NameAt(parts_.lists, id, e);
            if (name.empty()) continue;
            if (static_cast<int>(e) == index) selectedRow = tab.list->count();
            tab.list->addItem(FromCp1252(name));
        }
        // The selection follows its entry by name; an entry that is gone leaves nothing selected.
        if (selectedRow >= 0) {
            tab.list->setCurrentRow(selectedRow);
        } else {
            tab.selected.clear();
        }
        if (!tab.editing) showFields(id);
    }
}

void AccessListDialog::select(TabId id, int row) {
    Tab& tab = tabs_[id];
    if (tab.editing) return;
    tab.selected.clear();
    if (auto* item = tab.list->item(row)) {
        int index = Lookup(parts_.lists, id, ToCp1252(item->text()));
        if (index >= 0) tab.selected = NameAt(parts_.lists, id, static_cast<std::size_t>(index));
    }
    showFields(id);
}

int AccessListDialog::selectedIndex(TabId id) const {
    int index = Lookup(parts_.lists, id, tabs_[id].selected);
    return index < static_cast<int>(Count(parts_.lists, id)) ? index : -1;
}

void AccessListDialog::showFields(TabId id) {
    Tab& tab = tabs_[id];
    int index = selectedIndex(id);
    QString first, second;
    if (index >= 0) {
        auto i = static_cast<std::size_t>(index);
        auto& lists = parts_.lists;
        switch (id) {
            case Users:
                first = FromCp1252(lists.users()[i].name);
                second = QString::number(lists.users()[i].level);
                break;
            case Shit:
                first = FromCp1252(lists.shit()[i].tag);
                second = FromCp1252(lists.shit()[i].reason);
                break;
            case Safe:
            case Des: first = FromCp1252(NameAt(lists, id, i)); break;
        }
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
    tab.ok->setDefault(editing);
    tab.cancel->setVisible(editing);
    // The entry being edited cannot change under the fields.
    tab.list->setEnabled(!editing);
}

void AccessListDialog::editEntry(TabId id) {
    if (tabs_[id].editing || selectedIndex(id) < 0) return;
    setEditing(id, true);
    tabs_[id].fields[0]->setFocus();
}

bool AccessListDialog::storeFields(TabId id, int index) {
    Tab& tab = tabs_[id];
    auto& lists = parts_.lists;
    auto i = static_cast<std::size_t>(index);
    std::string name = text::TrimCopy(ToCp1252(Text(tab.fields[0])));
    if (name.empty()) return true;  // a list holds no empty names: nothing is stored

    if (id == Users) {
        std::string levelText = ToCp1252(Text(tab.fields[1]));
        auto level = text::ParseRounded(levelText);
        const char* refusal = !level ? kNotNumber : (*level < 0 || *level > 100) ? kOutOfRange : nullptr;
        if (refusal) {
            if (questions_->askRetryCancel("Error", refusal)) {
                tab.fields[1]->setFocus();
                tab.fields[1]->selectAll();
                return false;
            }
            return true;
        }
        lists.users()[i] = {static_cast<int>(*level), name};
    } else if (id == Shit) {
        lists.shit()[i] = {name, text::TrimCopy(ToCp1252(Text(tab.fields[1])))};
    } else if (id == Safe) {
        lists.safe()[i] = name;
    } else {
        lists.autodes()[i] = name;
    }

    // One entry per name: an entry renamed to another entry's name takes its place.
    for (int j = static_cast<int>(Count(lists, id)) - 1; j >= 0; --j) {
        if (j != index && SameName(id, NameAt(lists, id, static_cast<std::size_t>(j)), name)) {
            Delete(lists, id, j);
            if (j < index) --index;
        }
    }
    tab.selected = NameAt(lists, id, static_cast<std::size_t>(index));
    return true;
}

void AccessListDialog::okEdit(TabId id) {
    Tab& tab = tabs_[id];
    if (!tab.editing) return;
    int index = selectedIndex(id);
    if (index >= 0 && !storeFields(id, index)) return;
    setEditing(id, false);
    refill();
}

void AccessListDialog::cancelEdit(TabId id) {
    if (!tabs_[id].editing) return;
    setEditing(id, false);
    showFields(id);
}

void AccessListDialog::deleteEntry(TabId id) {
    int index = selectedIndex(id);
    if (index < 0) return;
    Delete(parts_.lists, id, index);
    tabs_[id].selected.clear();
    refill();
}

void AccessListDialog::newUser() {
    for (;;) {
        auto name = questions_->prompt("Name", "Enter new users name");
        if (!name) return;
        std::string trimmed = text::TrimCopy(*name);
        if (trimmed.empty()) return;
        auto answer = questions_->prompt("Access", "Enter ammount of access new user will have");
        if (!answer || text::Trim(*answer).empty()) return;
        auto level = text::ParseRounded(*answer);
        if (!level) {
            if (questions_->askRetryCancel("Error", kNotNumber)) continue;
            return;
        }
        if (*level < -32768 || *level > 32767) return;  // beyond a 16-bit number: ends without a message
        if (*level < 0 || *level > 100) {
            if (questions_->askRetryCancel("Error", kOutOfRange)) continue;
            return;
        }
        parts_.lists.AddAccess(trimmed, static_cast<int>(*level));
        refill();
        return;
    }
}

void AccessListDialog::newEntry(TabId id) {
    if (tabs_[id].editing) return;
    if (id == Users) {
        newUser();
        return;
    }
    auto answer = id == Des ? questions_->prompt("Enter new user", "Enter a new User.")
                            : questions_->prompt("Enter new tag", "Enter a new Tag.");
    if (!answer) return;
    std::string name = text::TrimCopy(*answer);
    if (name.empty()) return;
    auto& lists = parts_.lists;
    if (id == Safe) lists.AddSafeEntry(name);
    else if (id == Shit) lists.AddShitEntry(name, "Tagbanned.");
    else lists.AddDesEntry(name);
    refill();
}

void AccessListDialog::saveList(TabId id) {
    auto& lists = parts_.lists;
    switch (id) {
        case Users: lists.SafeAccess(); break;
        case Safe: lists.SaveSafe(); break;
        case Shit: lists.SaveShit(); break;
        case Des: lists.SaveDes(); break;
    }
}

}  // namespace ui::qt
