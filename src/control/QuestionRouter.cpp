#include "control/QuestionRouter.h"

#include <memory>

namespace control {

void QuestionRouter::askHere(ControlServer::QuestionType type, const std::string& title, const std::string& text,
                             Choice answered) {
    switch (type) {
    case ControlServer::QuestionType::OkCancel: screen().askOkCancel(title, text, std::move(answered)); break;
    case ControlServer::QuestionType::YesNo: screen().askYesNo(title, text, std::move(answered)); break;
    case ControlServer::QuestionType::RetryCancel: screen().askRetryCancel(title, text, std::move(answered)); break;
    case ControlServer::QuestionType::Prompt: break;  // a prompt takes a text: prompt() asks it
    }
}

void QuestionRouter::choose(ControlServer::QuestionType type, const std::string& title, const std::string& text,
                            Choice answered) {
    auto shared = std::make_shared<Choice>(std::move(answered));
    if (server_ && server_->AskWindow(
                       type, title, text, [shared](const json::Value& a) { (*shared)(*a.asBool()); },
                       [this, type, title, text, shared] { askHere(type, title, text, *shared); }))
        return;
    askHere(type, title, text, *shared);
}

void QuestionRouter::showMessage(output::MessageIcon icon, const std::string& title, const std::string& text) {
    if (server_ && server_->TellAsker(icon, title, text)) return;
    screen().showMessage(icon, title, text);
}

void QuestionRouter::askOkCancel(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::OkCancel, title, text, std::move(answered));
}

void QuestionRouter::askYesNo(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::YesNo, title, text, std::move(answered));
}

void QuestionRouter::askRetryCancel(const std::string& title, const std::string& text, Choice answered) {
    choose(ControlServer::QuestionType::RetryCancel, title, text, std::move(answered));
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
