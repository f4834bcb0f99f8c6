#include "support/RecordingView.h"

#include <algorithm>

namespace fake {

void RecordingView::append(ui::Pane pane, std::string_view text, ui::Rgb colour) {
    pieces(pane).push_back({std::string(text), colour});
}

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
template <typename T>
T take(std::deque<T>& q, T fallback) {
    if (q.empty()) return fallback;
    T v = q.front();
    q.pop_front();
    return v;
}
}  // namespace

bool RecordingView::askOkCancel(const std::string& title, const std::string& text) {
    questionsAsked.push_back(title + "|" + text);
    return take(okCancelAnswers, false);
}

bool RecordingView::askYesNo(const std::string& title, const std::string& text) {
    questionsAsked.push_back(title + "|" + text);
    return take(yesNoAnswers, false);
}

bool RecordingView::askRetryCancel(const std::string& title, const std::string& text) {
    questionsAsked.push_back(title + "|" + text);
    return take(retryCancelAnswers, false);
}

std::optional<std::string> RecordingView::prompt(const std::string& title, const std::string& text) {
    questionsAsked.push_back(title + "|" + text);
    return take(promptAnswers, std::optional<std::string>{});
}

std::string RecordingView::logText() const {
    std::string s;
    for (const auto& p : log) s += p.text;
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
