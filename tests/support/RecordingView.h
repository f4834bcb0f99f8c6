#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace fake {

// A View that remembers everything the logic shows (the channel list as a copy built from the
// list calls alone), and answers questions from a script, at once or when the test says so.
class RecordingView : public ui::View {
public:
    struct Piece {
        std::string text;
        ui::Rgb colour;
    };
    struct Item {
        std::string text;
        int icon;
    };
    struct Message {
        ui::MessageIcon icon;
        std::string title, text;
    };

    // Panes
    void append(ui::Pane pane, std::string_view text, ui::Rgb colour) override;
    void clearPane(ui::Pane pane) override { pieces(pane).clear(); }
    void setPaneFont(const std::string& family) override { paneFont = family; }
    bool setPaneFontSize(int points) override;
    void scrollLogToEnd() override { ++logScrolls; }

    // Channel list
    void listInsert(int position, const std::string& text, int icon) override;
    void listRemove(int position) override { items.erase(items.begin() + (position - 1)); }
    void listSetIcon(int position, int icon) override { items.at(position - 1).icon = icon; }
    void listClear() override { items.clear(); }
    void setListTextColour(ui::Rgb c) override { listColour = c; }
    bool setListFont(const std::string& family) override;

    void setBotNameLabel(const std::string& t) override { label1 = t; }
    void setChannelLabel(const std::string& t) override { channelLabel = t; }
    void setStatusPanel(int panel, const std::string& t) override { status[panel] = t; }
    void setConnectButtonVisible(bool v) override { connectVisible = v; }
    void setConnectMenuEnabled(bool e) override { connectMenuEnabled = e; }
    void setDisconnectMenuEnabled(bool e) override { disconnectMenuEnabled = e; }
    void setBox(ui::Box box, bool checked) override { boxes[box] = checked; }
    void showMainWindow() override { ++mainWindowShows; }

    std::string inputText() const override { return input; }
    void setInputText(const std::string& t) override { input = t; }
    void setInputHistory(const std::vector<std::string>& e) override { history = e; }
    void focusInputAtEnd() override { ++inputFocuses; }

    void showSettingsWarning(const std::string& text) override { settingsWarnings.push_back(text); }
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override;
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override;
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override;
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override;
    void showMessage(ui::MessageIcon icon, const std::string& title, const std::string& text) override {
        messages.push_back({icon, title, text});
    }
    void keyNextQuestion(std::uint64_t key) override { nextKey = key; }
    void withdrawQuestion(std::uint64_t key) override;
    void unloadAllForms() override { ++unloads; }

    // Helpers for tests
    std::vector<Piece>& pieces(ui::Pane pane) { return pane == ui::Pane::Log ? log : whisper; }
    std::string logText() const;      // the log pane's text, all pieces joined
    std::string logTextIn(ui::Rgb colour) const;  // the log pane's pieces in that colour, joined
    std::string whisperText() const;
    std::vector<std::string> listNames() const;

    std::vector<Piece> log, whisper;
    std::vector<Item> items;
    std::string paneFont, listFont;
    int paneSize = 0;
    std::vector<int> unsupportedSizes;    // sizes setPaneFontSize refuses
    std::vector<std::string> badFonts;    // fonts setListFont refuses
    ui::Rgb listColour{};
    std::string label1, channelLabel;
    std::map<int, std::string> status;
    bool connectVisible = true, connectMenuEnabled = true, disconnectMenuEnabled = false;
    std::map<ui::Box, bool> boxes;
    int mainWindowShows = 0, logScrolls = 0, inputFocuses = 0, unloads = 0;
    std::string input;
    std::vector<std::string> history;
    std::vector<std::string> settingsWarnings;
    std::vector<Message> messages;

    // Scripted answers, taken in order and given at once; when a script runs dry the default
    // answer (Cancel, No, a cancelled prompt) is given.
    std::deque<bool> okCancelAnswers, yesNoAnswers, retryCancelAnswers;
    std::deque<std::optional<std::string>> promptAnswers;
    std::vector<std::string> questionsAsked;  // "title|text" of every question and prompt

    // With answerLater set, every question stays open, oldest first, until answered here.
    struct OpenQuestion {
        std::string asked;  // "title|text"
        Choice choice;      // a box
        TextAnswer text;    // a prompt
        std::uint64_t key = 0;
    };
    bool answerLater = false;
    std::deque<OpenQuestion> openQuestions;
    std::uint64_t nextKey = 0;             // for the question asked next
    std::vector<std::string> withdrawn;    // "title|text" of each open question withdrawn
    void answer(bool choice);                    // the oldest open box
    void answerPrompt(std::optional<std::string> text);  // the oldest open prompt

private:
    void ask(const std::string& title, const std::string& text, std::deque<bool>& script, Choice answered);
};

// The recording view with the panes only counted: for benchmarks and fuzzers, which append
// without end and never look at the panes.
struct DiscardView : RecordingView {
    void append(ui::Pane, std::string_view text, ui::Rgb) override { appended += text.size(); }
    std::size_t appended = 0;
};

}  // namespace fake
