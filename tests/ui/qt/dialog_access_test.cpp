/*
 * Clicks through the access list dialog's tabs for users, safelist and shitlist, and checks the
 * shared lists, the files and the widgets afterwards. The dialog works on the same lists that the
 * tests fill and read, so changes made on either side must meet. Its prompts and error boxes go to
 * a fake view, which answers from queues the test fills beforehand, or later when the test says
 * so. Widgets are found by object name, so renaming one in the dialog breaks these tests. A dialog
 * must be open before a helper that looks up widgets is used.
 */
#include <QListWidget>
#include <QPushButton>

#include "dialog_support.h"
#include "ui/qt/dialogs/AccessListDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::AccessListDialog;

// Boxes and prompts are recorded as title, bar, text; these two must match the dialog's wording
// exactly.
constexpr const char* kNotNumber = "Error|Enter a Number for access, no other characters";
constexpr const char* kOutOfRange = "Error|Access must be between 0 and 100";

class AccessListDialogTest : public DialogTest {
protected:
    AccessListDialog& open() {
        // The new dialog is built before the assignment destroys the previous one, so a test may
        // call this repeatedly. It has no parent widget, which leaves the pointer as its only
        // owner.
        dialog = std::make_unique<AccessListDialog>(parts, nullptr);
        return *dialog;
    }
    QListWidget* list(const char* name) { return dialog->findChild<QListWidget*>(QString::fromLatin1(name)); }
    // A button of the tab whose list box has this name.
    QPushButton* button(const char* listName, const char* buttonName) {
        // Several tabs use the same button names, such as cmdDelete. Searching from the list box's
        // parent finds the one on the right tab, as long as both sit directly in the same
        // container.
        return list(listName)->parentWidget()->findChild<QPushButton*>(QString::fromLatin1(buttonName));
    }
    void pick(const char* listName, const std::string& entry) {
        // The widgets hold Unicode and the lists Windows-1252, so names are converted on the way
        // in and out. Exactly one match is demanded, since selecting one of two equal entries
        // would be ambiguous.
        auto items = list(listName)->findItems(ui::qt::FromCp1252(entry), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry;
        list(listName)->setCurrentItem(items.front());
    }
    std::vector<std::string> shown(const char* listName) {
        std::vector<std::string> names;
        for (int i = 0; i < list(listName)->count(); ++i) names.push_back(ui::qt::ToCp1252(list(listName)->item(i)->text()));
        return names;
    }
    // An unknown name has level 10 here, so tests use other levels to see whether a user was
    // really stored.
    int levelOf(const std::string& name) { return lists.GetAccess(name); }

    std::unique_ptr<AccessListDialog> dialog;
};

TEST_F(AccessListDialogTest, EditAfterDeletesAndAnAddChangesTheChosenUser) {
    for (auto [name, level] : {std::pair{"anna", 20}, {"bert", 30}, {"carl", 40}, {"dora", 50}})
        lists.AddAccess(name, level);
    open();
    // Deleting two entries shifts the rows and the add appends one. If the dialog kept positions
    // from before, the edit of emil would land on another user, which is why carl and dora are
    // checked as well.
    pick("lstUsers", "bert");
    button("lstUsers", "cmdDelete")->click();
    pick("lstUsers", "anna");
    button("lstUsers", "cmdDelete")->click();
    // Answered in the order asked: first the name, then the level.
    view.promptAnswers = {"emil", "70"};
    button("lstUsers", "cmdNew")->click();
    EXPECT_EQ(shown("lstUsers"), (std::vector<std::string>{"carl", "dora", "emil"}));

    pick("lstUsers", "emil");
    EXPECT_EQ(text(box(dialog.get(), "txtName")), "emil");
    EXPECT_EQ(text(box(dialog.get(), "txtAccess")), "70");
    button("lstUsers", "cmdEdit")->click();
    EXPECT_FALSE(box(dialog.get(), "txtAccess")->isReadOnly());
    type(box(dialog.get(), "txtAccess"), "75");
    button("lstUsers", "cmdOk")->click();

    EXPECT_EQ(levelOf("emil"), 75);
    EXPECT_EQ(levelOf("carl"), 40);
    EXPECT_EQ(levelOf("dora"), 50);
    // OK ends the edit: the box is locked again and the same user stays selected.
    EXPECT_TRUE(box(dialog.get(), "txtAccess")->isReadOnly());
    EXPECT_EQ(text(box(dialog.get(), "txtName")), "emil");
}

// Answered later: the new user goes in as the lists are then, and a prompt outlived by its
// dialog is answered into nothing.
TEST_F(AccessListDialogTest, NewUserGoesOnWhenTheAnswersComeAndNotAfterTheDialogWent) {
    // Prompts now stay open until answerPrompt is called, so things can happen between question
    // and answer.
    view.answerLater = true;
    open();
    button("lstUsers", "cmdNew")->click();
    view.answerPrompt("emil");
    // Happens between the name and the level. The list shown afterwards must contain carl too, so
    // it has to be refilled from the current lists and not from a copy taken when the button was
    // clicked.
    lists.AddAccess("carl", 40);  // a remote add meanwhile
    view.answerPrompt("70");
    EXPECT_EQ(shown("lstUsers"), (std::vector<std::string>{"carl", "emil"}));
    EXPECT_EQ(levelOf("emil"), 70);

    button("lstShitlist", "cmdNew")->click();
    // Destroys the dialog while its prompt is open. The late answer must not touch the destroyed
    // object or add a tag.
    dialog.reset();
    view.answerPrompt("*spam*");
    EXPECT_TRUE(lists.shit().empty());
}

TEST_F(AccessListDialogTest, NewUserRefusesLevelsWithRetryOrCancel) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        // One entry for each error box: true is Retry, false is Cancel.
        std::deque<bool> retries;
        std::vector<std::string> asked;  // boxes shown, in order, besides the prompts
        int stored;                       // level of "newbie" afterwards; 10 = not added
    };
    const std::vector<Case> cases = {
        {{"newbie", "0"}, {}, {}, 0},
        {{"newbie", "50.4"}, {}, {}, 50},
        {{"newbie", "abc"}, {false}, {kNotNumber}, 10},
        {{"newbie", "101"}, {false}, {kOutOfRange}, 10},
        {{"newbie", "-1"}, {false}, {kOutOfRange}, 10},
        {{"newbie", "101", "newbie", "60"}, {true}, {kOutOfRange}, 60},  // Retry asks again from the name
        {{"newbie", "99999"}, {}, {}, 10},                              // beyond 16 bits: ends silently
        {{"newbie", std::nullopt}, {}, {}, 10},
        {{""}, {}, {}, 10},
    };
    for (const auto& c : cases) {
        // Users added by the row before must go, or "newbie" would already have a level.
        lists.Clear(moderation::ListFile::Database);
        view.questionsAsked.clear();
        view.promptAnswers.assign(c.answers.begin(), c.answers.end());
        view.retryCancelAnswers = c.retries;
        open();
        button("lstUsers", "cmdNew")->click();
        std::vector<std::string> boxes;
        // Prompts and error boxes are recorded in one list; the title tells them apart.
        for (const auto& a : view.questionsAsked)
            if (a.rfind("Error|", 0) == 0) boxes.push_back(a);
        EXPECT_EQ(boxes, c.asked) << c.answers.size();
        EXPECT_EQ(levelOf("newbie"), c.stored) << *c.answers.back();
        EXPECT_EQ(view.questionsAsked.front(), "Name|Enter new users name");
    }
}

TEST_F(AccessListDialogTest, EditRefusesAnUnusableLevel) {
    lists.AddAccess("anna", 20);
    open();
    pick("lstUsers", "anna");
    auto* level = box(dialog.get(), "txtAccess");

    button("lstUsers", "cmdEdit")->click();
    type(level, "abc");
    // Queues a single Retry. The second error box finds the queue empty, which counts as Cancel.
    view.retryCancelAnswers = {true};
    button("lstUsers", "cmdOk")->click();  // Retry: still editing, nothing stored
    EXPECT_EQ(view.questionsAsked.back(), kNotNumber);
    EXPECT_FALSE(level->isReadOnly());
    EXPECT_EQ(levelOf("anna"), 20);

    type(level, "150");
    button("lstUsers", "cmdOk")->click();  // Cancel: the edit ends unchanged
    EXPECT_EQ(view.questionsAsked.back(), kOutOfRange);
    EXPECT_TRUE(level->isReadOnly());
    EXPECT_EQ(levelOf("anna"), 20);
    // Cancel also puts the stored level back in the box, in place of the refused 150.
    EXPECT_EQ(text(level), "20");
}

TEST_F(AccessListDialogTest, SafelistEditCancelOkAndDeleteWithoutSelection) {
    lists.AddSafeEntry("Alpha");
    lists.AddSafeEntry("beta");
    // Edits on this tab stay in memory until Save is clicked, so the file must still equal this
    // copy after OK.
    std::string fileBefore = dir.read("safelist.txt");
    open();
    button("lstSafelist", "cmdDelete")->click();  // nothing selected
    EXPECT_EQ(lists.safe(), (std::vector<std::string>{"Alpha", "beta"}));

    pick("lstSafelist", "beta");
    auto* tag = box(dialog.get(), "txtSafeTag");
    button("lstSafelist", "cmdEdit")->click();
    // isHidden reports whether the button itself was hidden, so it is of use even when the dialog
    // isn't on screen, where isVisible would be false for every button.
    EXPECT_TRUE(button("lstSafelist", "cmdNew")->isHidden());
    EXPECT_FALSE(button("lstSafelist", "cmdOk")->isHidden());
    type(tag, "gamma");
    // Cancel must leave the list alone and also bring the old tag back into the box.
    button("lstSafelist", "cmdCancel")->click();
    EXPECT_EQ(lists.safe(), (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(text(tag), "beta");

    button("lstSafelist", "cmdEdit")->click();
    type(tag, "gamma");
    button("lstSafelist", "cmdOk")->click();
    EXPECT_EQ(lists.safe(), (std::vector<std::string>{"Alpha", "gamma"}));
    EXPECT_EQ(shown("lstSafelist"), (std::vector<std::string>{"Alpha", "gamma"}));
    EXPECT_EQ(dir.read("safelist.txt"), fileBefore);  // only Save writes it
    button("lstSafelist", "cmdSave")->click();
    EXPECT_EQ(dir.read("safelist.txt"), "Alpha\r\ngamma\r\n");
}

TEST_F(AccessListDialogTest, NewTagOnShitlistIsTagbannedAndWrittenAtOnce) {
    open();
    // Only the tag is asked for; the reason is filled in by the program.
    view.promptAnswers = {"*spam*"};
    button("lstShitlist", "cmdNew")->click();
    EXPECT_EQ(view.questionsAsked.back(), "Enter new tag|Enter a new Tag.");
    ASSERT_EQ(lists.shit().size(), 1u);
    EXPECT_EQ(lists.shit()[0].reason, "Tagbanned.");
    // Unlike a safelist edit, a new shitlist tag reaches the file without a click on Save.
    EXPECT_EQ(dir.read("shitlist.txt"), "*spam* Tagbanned.\r\n");
    pick("lstShitlist", "*spam*");
    EXPECT_EQ(text(box(dialog.get(), "txtShitReason")), "Tagbanned.");
}

TEST_F(AccessListDialogTest, RenamingOntoAnotherEntryLeavesOneEntryOfThatName) {
    lists.AddAccess("anna", 20);
    lists.AddAccess("bert", 30);
    open();
    pick("lstUsers", "bert");
    button("lstUsers", "cmdEdit")->click();
    // Names are compared without regard to case, so this collides with "anna". The edited entry
    // wins: the old anna with level 20 goes, and bert's level 30 is kept under the new spelling.
    type(box(dialog.get(), "txtName"), "ANNA");
    button("lstUsers", "cmdOk")->click();
    ASSERT_EQ(lists.users().size(), 1u);
    EXPECT_EQ(lists.users()[0].name, "ANNA");
    EXPECT_EQ(levelOf("anna"), 30);
}

}  // namespace
