#pragma once

#include <QPointer>
#include <QRgb>
#include <QString>
#include <string>
#include <vector>

#include "ui/View.h"
#include "ui/qt/Notices.h"

class QDialog;
class QWidget;

namespace ui::qt {

class MainWindow;

// The screen of the logic, carried out on the main window's widgets.
class QtView : public ui::View {
public:
    explicit QtView(MainWindow& window);
    ~QtView() override;

    // The main window is on the screen (beingPlaced: a window manager is moving it into its
    // place): the boxes that waited for it come up over it, one at a time.
    void mainWindowShown(bool beingPlaced) { notices_.windowShown(beingPlaced); }

    void append(Pane pane, std::string_view text, Rgb colour) override;
    void clearPane(Pane pane) override;
    void setPaneFont(const std::string& family) override;
    bool setPaneFontSize(int points) override;
    void scrollLogToEnd() override;

    void listInsert(int position, const std::string& text, int icon) override;
    void listRemove(int position) override;
    void listSetIcon(int position, int icon) override;
    void listClear() override;
    void setListTextColour(Rgb colour) override;
    bool setListFont(const std::string& family) override;

    void setBotNameLabel(const std::string& text) override;
    void setChannelLabel(const std::string& text) override;
    void setStatusPanel(int panel, const std::string& text) override;
    void setConnectButtonVisible(bool connectVisible) override;
    void setConnectMenuEnabled(bool enabled) override;
    void setDisconnectMenuEnabled(bool enabled) override;
    void setBox(Box box, bool checked) override;
    void showMainWindow() override;

    std::string inputText() const override;
    void setInputText(const std::string& text) override;
    void setInputHistory(const std::vector<std::string>& entries) override;
    void focusInputAtEnd() override;

    void showSettingsWarning(const std::string& text) override;
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override;
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override;
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override;
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override;
    void keyNextQuestion(std::uint64_t key) override { nextKey_ = key; }
    void withdrawQuestion(std::uint64_t key) override;

    void unloadAllForms() override;

private:
    // A box with two buttons, opened over the window (or the dialog in front of it); yes is the
    // button that answers true, byDefault the one Enter presses.
    void ask(int icon, const std::string& title, const std::string& text, int buttons, int yes, int byDefault,
             Choice answered);
    // Where a new box goes: the modal window in front, never another question.
    QWidget* questionParent() const;
    // An open()ed box whose answer is still to come, with the key given for it; forgotten when
    // the program ends.
    void track(QDialog* box);
    void dropQuestions();
    QRgb shownColour(Rgb colour, QRgb background);

    // The pane colours worked out so far, by logic colour and pane background.
    struct ShownColour {
        Rgb colour;
        QRgb background;
        QRgb shown;
    };

    MainWindow& w_;
    std::vector<ShownColour> shownColours_;
    std::vector<QPointer<QDialog>> open_;
    std::uint64_t nextKey_ = 0;  // for the question asked next
    Notices notices_;
};

}  // namespace ui::qt
