/*
 * Turns each question into one shared Open and carries it to the attached window, the front-end's
 * own screen, or both. The four public ask methods differ only in type and in how they unpack the
 * answer; ask chooses the places, and answeredByWindow or answeredHere brings the answer back as a
 * JSON value. The callbacks share the Open, which keeps it alive until the last of them is gone,
 * and its settled flag lets only the first answer through. They also hold this router's address,
 * so it must outlive the questions still open.
 */
#include "control/QuestionRouter.h"

#include <utility>

namespace control {

void QuestionRouter::ask(std::shared_ptr<Open> question) {
    if (server_)
        question->id = server_->AskWindow(
            question->type, question->title, question->text,
            [this, question](const json::Value& a) { answeredByWindow(*question, a); },
            // The window stopped being asked: a screen that answers at once is asked now.
            [this, question] {
                // A screen that shows boxes has the question already, from the last line of ask;
                // asking again would put up a second box.
                if (own_ == OwnScreen::AnswersAtOnce) askHere(question);
            });
    // With no server the id stays 0, so the screen asks. With a window asked, a screen that
    // answers at once must wait, or its immediate answer would settle the question before the
    // window could.
    if (question->id == 0 || own_ == OwnScreen::ShowsBoxes) askHere(question);
}

void QuestionRouter::askHere(const std::shared_ptr<Open>& question) {
    // The id has to be given before the question is put, since the key applies to the next one;
    // withdrawQuestion later names the box by it. With id 0 there is no window whose answer could
    // withdraw it.
    if (question->id != 0) screen().keyNextQuestion(question->id);
    const auto choice = [this, question](bool yes) { answeredHere(*question, json::Value(yes)); };
    switch (question->type) {
    case ControlServer::QuestionType::OkCancel: screen().askOkCancel(question->title, question->text, choice); break;
    case ControlServer::QuestionType::YesNo: screen().askYesNo(question->title, question->text, choice); break;
    case ControlServer::QuestionType::RetryCancel:
        screen().askRetryCancel(question->title, question->text, choice);
        break;
    case ControlServer::QuestionType::Prompt:
        // No text travels as JSON null, which keeps it apart from an empty text.
        screen().prompt(question->title, question->text, [this, question](std::optional<std::string> t) {
            answeredHere(*question, t ? json::Value(std::move(*t)) : json::Value());
        });
        break;
    }
}

void QuestionRouter::answeredByWindow(Open& question, const json::Value& answer) {
    // The flag is set before anything is called, so an answer that arrives during the withdrawal
    // or the callback is dropped as well.
    if (std::exchange(question.settled, true)) return;
    if (own_ == OwnScreen::ShowsBoxes) screen().withdrawQuestion(question.id);
    question.answered(answer);
}

void QuestionRouter::answeredHere(Open& question, const json::Value& answer) {
    if (std::exchange(question.settled, true)) return;
    if (server_ && question.id != 0) server_->Withdraw(question.id);
    question.answered(answer);
}

// A message that a window's request brings about answers that window; any other is the bot's
// own, for its screen and every attached window.
void QuestionRouter::showMessage(output::MessageIcon icon, const std::string& title, const std::string& text) {
    // The asker is tried first: a true result means the message has been dealt with there, and the
    // bot's screen and the other windows don't get it.
    if (server_ && server_->TellAsker(icon, title, text)) return;
    screen().showMessage(icon, title, text);
    if (server_) server_->TellWindows(icon, title, text);
}

void QuestionRouter::askOkCancel(const std::string& title, const std::string& text, Choice answered) {
    // The fields left out keep their defaults: id 0 until a window is asked, and settled false.
    ask(std::make_shared<Open>(Open{ControlServer::QuestionType::OkCancel, title, text,
                                    [answered](const json::Value& a) { answered(*a.asBool()); }}));
}

void QuestionRouter::askYesNo(const std::string& title, const std::string& text, Choice answered) {
    ask(std::make_shared<Open>(Open{ControlServer::QuestionType::YesNo, title, text,
                                    [answered](const json::Value& a) { answered(*a.asBool()); }}));
}

void QuestionRouter::askRetryCancel(const std::string& title, const std::string& text, Choice answered) {
    ask(std::make_shared<Open>(Open{ControlServer::QuestionType::RetryCancel, title, text,
                                    [answered](const json::Value& a) { answered(*a.asBool()); }}));
}

void QuestionRouter::prompt(const std::string& title, const std::string& text, TextAnswer answered) {
    ask(std::make_shared<Open>(Open{ControlServer::QuestionType::Prompt, title, text, [answered](const json::Value& a) {
        // An empty string is still an answer; only a value that is not a string, such as null,
        // becomes nullopt.
        if (const std::string* t = a.asString()) answered(*t);
        else answered(std::nullopt);
    }}));
}

}  // namespace control
