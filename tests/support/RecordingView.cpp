/*
 * Records what is shown and settles questions in one of two ways. Each box or prompt is first
 * noted in questionsAsked; then it is either answered on the spot from its script, or, with
 * answerLater set, queued in openQuestions with its callback. Boxes and prompts share that queue,
 * and the callback that is not null tells them apart. A queued question leaves through answer(),
 * answerPrompt() or withdrawQuestion().
 */
#include "support/RecordingView.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fake {

void RecordingView::append(ui::Pane pane, std::string_view text, ui::Rgb colour) {
    pieces(pane).push_back({std::string(text), colour});
}

// A refused size leaves paneSize at the last one accepted.
bool RecordingView::setPaneFontSize(int points) {
    if (std::find(unsupportedSizes.begin(), unsupportedSizes.end(), points) != unsupportedSizes.end())
        return false;
    paneSize = points;
    return true;
}

void RecordingView::listInsert(int position, const std::string& text, int icon) {
    items.insert(items.begin() + (position - 1), Item{text, icon});
}

bool RecordingView::setListFont(const std::string& family) {
    if (std::find(badFonts.begin(), badFonts.end(), family) != badFonts.end()) return false;
    listFont = family;
    return true;
}

namespace {
// Uses up one scripted answer per call. The front is copied before pop_front() destroys it.
template <typename T>
T take(std::deque<T>& q, T fallback) {
    if (q.empty()) return fallback;
    T v = q.front();
    q.pop_front();
    return v;
}
}  // namespace

void RecordingView::askOkCancel(const std::string& title, const std::string& text, Choice answered) {
    ask(title, text, okCancelAnswers, std::move(answered));
}

void RecordingView::askYesNo(const std::string& title, const std::string& text, Choice answered) {
    ask(title, text, yesNoAnswers, std::move(answered));
}

void RecordingView::askRetryCancel(const std::string& title, const std::string& text, Choice answered) {
    ask(title, text, retryCancelAnswers, std::move(answered));
}

void RecordingView::prompt(const std::string& title, const std::string& text, TextAnswer answered) {
    questionsAsked.push_back(title + "|" + text);
    if (answerLater) {
        // The exchange gives the pending key to this question alone and sets nextKey back to 0 for
        // the one after.
        openQuestions.push_back({title + "|" + text, nullptr, std::move(answered), std::exchange(nextKey, 0)});
        return;
    }
    nextKey = 0;
    answered(take(promptAnswers, std::optional<std::string>{}));
}

void RecordingView::ask(const std::string& title, const std::string& text, std::deque<bool>& script,
                        Choice answered) {
    questionsAsked.push_back(title + "|" + text);
    if (answerLater) {
        openQuestions.push_back({title + "|" + text, std::move(answered), nullptr, std::exchange(nextKey, 0)});
        return;
    }
    // A question answered at once drops its key too, so that it cannot stick to a later one. This
    // comes before the callback, which may itself set a key and ask again.
    nextKey = 0;
    answered(take(script, false));
}

void RecordingView::withdrawQuestion(std::uint64_t key) {
    // Key 0 marks a question without a key, and several of those may be open, so withdrawing 0
    // matches nothing. The callback of a withdrawn question is dropped without being run.
    auto open = std::find_if(openQuestions.begin(), openQuestions.end(),
                             [key](const OpenQuestion& q) { return key != 0 && q.key == key; });
    if (open == openQuestions.end()) return;
    withdrawn.push_back(open->asked);
    openQuestions.erase(open);
}

void RecordingView::answer(bool choice) {
    // Prompts are passed over: with a prompt and then a box open, answer(true) settles the box and
    // the prompt stays first in the queue.
    auto open = std::find_if(openQuestions.begin(), openQuestions.end(), [](const OpenQuestion& q) { return q.choice != nullptr; });
    if (open == openQuestions.end()) throw std::logic_error("no box is open");
    Choice answered = std::move(open->choice);
    openQuestions.erase(open);  // before answering: the answer may ask again
    answered(choice);
}

void RecordingView::answerPrompt(std::optional<std::string> text) {
    auto open = std::find_if(openQuestions.begin(), openQuestions.end(), [](const OpenQuestion& q) { return q.text != nullptr; });
    if (open == openQuestions.end()) throw std::logic_error("no prompt is open");
    // Moved out first, because erase() destroys the queue's element and the callback with it.
    TextAnswer answered = std::move(open->text);
    openQuestions.erase(open);
    answered(std::move(text));
}

std::string RecordingView::logText() const {
    std::string s;
    for (const auto& p : log) s += p.text;
    return s;
}

std::string RecordingView::logTextIn(ui::Rgb colour) const {
    std::string s;
    for (const auto& p : log)
        if (p.colour == colour) s += p.text;
    return s;
}

std::string RecordingView::whisperText() const {
    std::string s;
    for (const auto& p : whisper) s += p.text;
    return s;
}

std::vector<std::string> RecordingView::listNames() const {
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.text);
    return names;
}

}  // namespace fake
