#pragma once
#include "control/ControlServer.h"
#include "ui/ForwardingView.h"

namespace control {

// A View in front of a front-end's View that asks its questions in the window attached first
// over the control socket, when there is one; otherwise, or when that window goes before it
// answers, the front-end's own screen asks (the daemon's stated answers, the desktop's boxes).
// A message that a request of an attached window brings about is shown in that window instead.
class QuestionRouter : public ui::ForwardingView {
public:
    using ForwardingView::ForwardingView;
    // The server that reaches the attached windows; nullptr for none.
    void route(ControlServer* server) { server_ = server; }

    void showMessage(output::MessageIcon icon, const std::string& title, const std::string& text) override;
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override;
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override;
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override;
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override;

private:
    void choose(ControlServer::QuestionType type, const std::string& title, const std::string& text, Choice answered);
    // The question asked on the front-end's own screen.
    void askHere(ControlServer::QuestionType type, const std::string& title, const std::string& text, Choice answered);

    ControlServer* server_ = nullptr;
};

}  // namespace control
