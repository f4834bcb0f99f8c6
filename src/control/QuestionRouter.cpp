#include "control/QuestionRouter.h"

#include <memory>

namespace control {

void QuestionRouter::choose(ControlServer::QuestionType type, Ask local, const std::string& title,
                            const std::string& text, Choice answered) {
    auto shared = std::make_shared<Choice>(std::move(answered));
    if (server_ && server_->AskWindow(
                       type, title, text, [shared](const json::Value& a) { (*shared)(*a.asBool()); },
                       [this, local, title, text, shared] { (screen().*local)(title, text, *shared); }))
        return;
    (screen().*local)(title, text, *shared);
}

void QuestionRouter::askOkCancel(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::OkCancel, &ui::View::askOkCancel, title, text, std::move(answered));
}

void QuestionRouter::askYesNo(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::YesNo, &ui::View::askYesNo, title, text, std::move(answered));
}

void QuestionRouter::askRetryCancel(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::RetryCancel, &ui::View::askRetryCancel, title, text, std::move(answered));
}

void QuestionRouter::prompt(const std::string& title, const std::string& text, TextAnswer answered) {
    auto shared = std::make_shared<TextAnswer>(std::move(answered));
    if (server_ && server_->AskWindow(
                       ControlServer::QuestionType::Prompt, title, text,
                       [shared](const json::Value& a) {
                           if (const std::string* t = a.asString()) (*shared)(*t);
                           else (*shared)(std::nullopt);
                       },
                       [this, title, text, shared] { screen().prompt(title, text, *shared); }))
        return;
    screen().prompt(title, text, *shared);
}

}  // namespace control
