/*
 * Drives the fonts dialog through its named widgets and compares what its buttons do to three
 * places: the appearance object, the view that records what it was given, and the stored settings.
 * The fixture seeds a recognisable old look, and each test opens the dialog on it, edits boxes and
 * clicks. The tests keep previewing apart from setting: a list colour or list font reaches the
 * three places only through its own Set button.
 */
#include <QFontDatabase>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

#include "dialog_support.h"
#include "ui/qt/dialogs/FontsDialog.h"

namespace {

using dialogtest::DialogTest;
using ui::qt::FontsDialog;

class FontsDialogTest : public DialogTest {
protected:
    void SetUp() override {
        // The empty file comes first, so that the look stored by the calls below is what the
        // dialog and the tests find.
        dir.write("Options.ini", "");
        appearance.SaveColors(10, 20, 30);
        appearance.SetListFont("Old List Font");
        appearance.SaveFont("Old Pane Font");
        appearance.SetSize(12);
        // Cleared last, so that a test sees only the messages its own clicks cause.
        view.messages.clear();
    }
    // Calling this again replaces the dialog and destroys the earlier one, so widget pointers
    // taken from that one must not be used afterwards.
    FontsDialog& open() {
        dialog = std::make_unique<FontsDialog>(parts, nullptr);
        return *dialog;
    }
    // Needs an open dialog and the exact object name, as the lookup result is used without a
    // check.
    void click(const char* name) { dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QColor preview() { return dialog->findChild<QFrame*>("picColor")->palette().color(QPalette::Window); }
    std::vector<std::string> messages() {
        std::vector<std::string> m;
        for (const auto& msg : view.messages) m.push_back(msg.text);
        return m;
    }

    // Held by the derived fixture, so it is destroyed before the base fixture's members that it
    // works on.
    std::unique_ptr<FontsDialog> dialog;
};

TEST_F(FontsDialogTest, OpensWithTheCurrentLook) {
    open();
    EXPECT_EQ(text(box(dialog.get(), "txtRed")), "10");
    EXPECT_EQ(text(box(dialog.get(), "txtGreen")), "20");
    EXPECT_EQ(text(box(dialog.get(), "txtBlue")), "30");
    EXPECT_EQ(preview(), QColor(10, 20, 30));
    EXPECT_EQ(text(box(dialog.get(), "txtListFont")), "Old List Font");
    EXPECT_EQ(text(box(dialog.get(), "txtPaneFont")), "Old Pane Font");
    EXPECT_EQ(text(box(dialog.get(), "txtSize")), "12");
    auto* example = dialog->findChild<QListWidget*>("lstExample");
    ASSERT_EQ(example->count(), 1);
    EXPECT_EQ(example->item(0)->text(), "Example");
    EXPECT_FALSE(example->item(0)->icon().isNull());
    EXPECT_EQ(dialog->findChild<QListWidget*>("lstSize")->count(), 15);
}

TEST_F(FontsDialogTest, ColourSetStoresBytesAndRefusesAnythingElse) {
    struct Case {
        const char *r, *g, *b;
        bool accepted;
    };
    const Case cases[] = {
        {"1", "2", "3", true}, {"300", "0", "0", false}, {"abc", "0", "0", false}, {"0", "0", "-1", false},
        {"255", "255", "255", true},
    };
    // The cases build on one another: after "1", "2", "3" is accepted, the refused rows must leave
    // exactly that colour in place, and the last row shows that the upper limit 255 is still
    // allowed.
    for (const auto& c : cases) {
        view.messages.clear();
        // Taken before the dialog opens, as the reference for a refused case.
        ui::Rgb before = appearance.listColour();
        std::string storedRed = stored("Options", "ListRed");
        open();
        type(box(dialog.get(), "txtRed"), c.r);
        type(box(dialog.get(), "txtGreen"), c.g);
        type(box(dialog.get(), "txtBlue"), c.b);
        click("cmdSetColor");
        if (c.accepted) {
            EXPECT_TRUE(view.messages.empty()) << c.r;
            EXPECT_EQ(stored("Options", "ListRed"), c.r);
            EXPECT_EQ(stored("Options", "ListBlue"), c.b);
            EXPECT_EQ(view.listColour, appearance.listColour());
        } else {
            // One bad component refuses the whole colour, and with a single message: {"0", "0",
            // "-1"} fails on blue alone, yet red stays unchanged too.
            EXPECT_EQ(messages(), std::vector<std::string>{"Error in formating RGB values."}) << c.r;
            EXPECT_EQ(appearance.listColour(), before) << c.r;
            EXPECT_EQ(stored("Options", "ListRed"), storedRed) << c.r;
        }
    }
}

TEST_F(FontsDialogTest, ResetAppliesPaneFontAndSizeButOnlyPreviewsTheList) {
    open();
    click("cmdReset");
    EXPECT_EQ(stored("Options", "Font"), "Arial");
    EXPECT_EQ(appearance.paneFont(), "Arial");
    EXPECT_EQ(stored("Options", "FontSize"), "9");
    EXPECT_EQ(view.paneSize, 9);
    EXPECT_EQ(preview(), QColor(255, 255, 0));
    EXPECT_EQ(text(box(dialog.get(), "txtListFont")), "MS Sans Serif");
    // The list keeps its colour and font until their own Set buttons.
    EXPECT_EQ(appearance.listColour(), (ui::Rgb{10, 20, 30}));
    EXPECT_EQ(stored("Options", "ListRed"), "10");
    EXPECT_EQ(appearance.listFont(), "Old List Font");
    // Set picks up the values that the reset left in the dialog, so the stored blue goes from 30
    // to 0.
    click("cmdSetColor");
    EXPECT_EQ(appearance.listColour(), (ui::Rgb{255, 255, 0}));
    EXPECT_EQ(stored("Options", "ListBlue"), "0");
}

TEST_F(FontsDialogTest, SizeFromTheListIsSetOrRefused) {
    // The view is told to refuse 16 although the dialog's list offers it, which makes the second
    // half of the test take the refusal path.
    view.unsupportedSizes = {16};
    open();
    auto* sizes = dialog->findChild<QListWidget*>("lstSize");
    // Selecting a row is enough to fill the size box; the pane changes only with the Set button.
    sizes->setCurrentItem(sizes->findItems("14", Qt::MatchExactly).front());
    EXPECT_EQ(text(box(dialog.get(), "txtSize")), "14");
    click("cmdSetSize");
    EXPECT_EQ(view.paneSize, 14);
    EXPECT_EQ(stored("Options", "FontSize"), "14");

    sizes->setCurrentItem(sizes->findItems("16", Qt::MatchExactly).front());
    click("cmdSetSize");
    EXPECT_EQ(messages(), std::vector<std::string>{"Font size not supported"});
    // The refused 16 must not overwrite the 14 set just before.
    EXPECT_EQ(stored("Options", "FontSize"), "14");
}

TEST_F(FontsDialogTest, ListFontSetAppliesThePreviewedFont) {
    // Font names differ between machines, so the test takes the first installed family and stops
    // if there is none.
    const QString real = QFontDatabase::families().value(0);
    ASSERT_FALSE(real.isEmpty());
    EXPECT_TRUE(FontsDialog::FontExists(real));
    EXPECT_FALSE(FontsDialog::FontExists("No Such Font Anywhere"));

    open();
    type(box(dialog.get(), "txtListFont"), "No Such Font Anywhere");
    click("cmdViewListFont");  // ignored: the preview keeps the list's font
    click("cmdSetListFont");
    // Set applies the font of the preview, not the text in the box, so the unknown name does not
    // get through.
    EXPECT_EQ(appearance.listFont(), "Old List Font");
    EXPECT_TRUE(boxes().empty());

    box(dialog.get(), "txtListFont")->setText(real);
    click("cmdViewListFont");
    click("cmdSetListFont");
    // The setting and the view hold the name in code page 1252, so the Unicode name is converted
    // before comparing.
    EXPECT_EQ(stored("Options", "ListFont"), ui::qt::ToCp1252(real));
    EXPECT_EQ(view.listFont, ui::qt::ToCp1252(real));

    type(box(dialog.get(), "txtPaneFont"), "No Such Font Anywhere");
    click("cmdViewPaneFont");
    // Unlike the list font above, an unknown pane font is answered with an error box.
    EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Font either doesn't exist or is not supported"});
}

}  // namespace
