#pragma once
#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace ui::qt {

struct SessionParts;

// "Access List": views and edits the user database, the safelist, the shitlist and the
// auto-designate list in memory; each tab's Save writes its list's file.
class AccessListDialog : public QDialog {
    Q_OBJECT
public:
    enum TabId { Users = 0, Safe = 1, Shit = 2, Des = 3 };

    // Its prompts and boxes go through the View of parts; each flow goes on when it is answered.
    explicit AccessListDialog(SessionParts& parts, QWidget* parent = nullptr);
    ~AccessListDialog() override;

    // The buttons' actions on one tab, also reached by clicking them.
    void editEntry(TabId tab);
    void okEdit(TabId tab);
    void cancelEdit(TabId tab);
    void deleteEntry(TabId tab);
    void newEntry(TabId tab);
    void saveList(TabId tab);

    // Clears the four list boxes and fills them from the lists again.
    void refill();

protected:
    // Coming back to the window shows what remote commands changed in the lists meanwhile.
    void changeEvent(QEvent* e) override;
    // While an entry is being edited, Escape is its Cancel (Enter is its Ok); otherwise
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Tab {
        QListWidget* list = nullptr;
        std::array<QLineEdit*, 2> fields{};  // the second only on the access list and shitlist tabs
        QPushButton *del = nullptr, *add = nullptr, *edit = nullptr, *save = nullptr, *close = nullptr,
                    *ok = nullptr, *cancel = nullptr;
        std::string selected;  // the name of the entry last selected; its index is looked up on use
        bool editing = false;
    };

    void buildTab(TabId id, QTabWidget* tabs);
    void select(TabId id, int row);
    int selectedIndex(TabId id) const;  // -1 when nothing (or an entry no longer there) is selected
    void showFields(TabId id);
    void setEditing(TabId id, bool editing);
    void newUser();
    void newUserNamed(const std::string& name);
    void newUserLevel(const std::string& name, const std::optional<std::string>& answer);
    void newEntryAnswered(TabId id, const std::optional<std::string>& answer);
    // Why the fields of an edit cannot be stored (the access list's level), or nullptr.
    const char* refusal(TabId id) const;
    void storeFields(TabId id, int index);
    void endEdit(TabId id);

    SessionParts& parts_;
    std::array<Tab, 4> tabs_;
};

}  // namespace ui::qt
