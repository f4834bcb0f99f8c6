/*
 * Lets a class stand between the logic and a real screen by overriding just the methods it wants
 * to change. A call arrives through the View interface, runs the method here or a derived class's
 * override, and goes on to the wrapped View with its arguments as given; results come back the
 * same way. The object keeps no screen state of its own, so the wrapped View remains the one place
 * where that state lives.
 */
#pragma once
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

// A View that passes every call on to another: the base of a View placed in front of a
// front-end's View that changes only a few of its calls.
class ForwardingView : public View {
public:
    explicit ForwardingView(View& screen) : screen_(screen) {}

    void append(Pane pane, std::string_view text, Rgb colour) override { screen_.append(pane, text, colour); }
    void clearPane(Pane pane) override { screen_.clearPane(pane); }
    void setPaneFont(const std::string& family) override { screen_.setPaneFont(family); }
    // The wrapped View's verdict goes back to the caller, so a refused size is still reported as
    // false through the wrapper.
    bool setPaneFontSize(int points) override { return screen_.setPaneFontSize(points); }
    void setListTextColour(Rgb colour) override { screen_.setListTextColour(colour); }
    bool setListFont(const std::string& family) override { return screen_.setListFont(family); }
    void scrollLogToEnd() override { screen_.scrollLogToEnd(); }

    // Positions go on unchanged and 1-based. An override that adds or hides entries has to
    // renumber here, in listRemove and in listSetIcon alike, or later changes hit the wrong entry.
    void listInsert(int position, const std::string& text, int icon) override { screen_.listInsert(position, text, icon); }
    void listRemove(int position) override { screen_.listRemove(position); }
    void listSetIcon(int position, int icon) override { screen_.listSetIcon(position, icon); }
    void listClear() override { screen_.listClear(); }

    void setBotNameLabel(const std::string& text) override { screen_.setBotNameLabel(text); }
    void setChannelLabel(const std::string& text) override { screen_.setChannelLabel(text); }
    void setStatusPanel(int panel, const std::string& text) override { screen_.setStatusPanel(panel, text); }
    void setConnectButtonVisible(bool v) override { screen_.setConnectButtonVisible(v); }
    void setConnectMenuEnabled(bool enabled) override { screen_.setConnectMenuEnabled(enabled); }
    void setDisconnectMenuEnabled(bool enabled) override { screen_.setDisconnectMenuEnabled(enabled); }
    void setBox(Box box, bool checked) override { screen_.setBox(box, checked); }
    void showMainWindow() override { screen_.showMainWindow(); }

    std::string inputText() const override { return screen_.inputText(); }
    void setInputText(const std::string& text) override { screen_.setInputText(text); }
    void setInputHistory(const std::vector<std::string>& entries) override { screen_.setInputHistory(entries); }
    void focusInputAtEnd() override { screen_.focusInputAtEnd(); }

    void showSettingsWarning(const std::string& text) override { screen_.showSettingsWarning(text); }
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override {
        screen_.showMessage(icon, title, text);
    }
    // The continuation is moved on and is empty or unspecified here afterwards; an override that
    // wants to see the answer has to wrap it before passing it on.
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askOkCancel(title, text, std::move(answered));
    }
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askYesNo(title, text, std::move(answered));
    }
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override {
        screen_.askRetryCancel(title, text, std::move(answered));
    }
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override {
        screen_.prompt(title, text, std::move(answered));
    }
    // The key belongs to the question asked next, so a derived class that asks one of its own in
    // between would take the key meant for the caller's.
    void keyNextQuestion(std::uint64_t key) override { screen_.keyNextQuestion(key); }
    void withdrawQuestion(std::uint64_t key) override { screen_.withdrawQuestion(key); }
    void unloadAllForms() override { screen_.unloadAllForms(); }

protected:
    // Calls made through this skip the derived class's own overrides and reach the wrapped View
    // directly.
    View& screen() { return screen_; }

private:
    // Not owned: the wrapped View must outlive this object.
    View& screen_;
};

}  // namespace ui
