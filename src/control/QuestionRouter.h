#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "control/ControlServer.h"
#include "ui/ForwardingView.h"

namespace control {

// A View in front of a front-end's View that asks its questions in the window attached first
// over the control socket, when there is one; otherwise, or when that window stops being asked
// before it answers, the front-end's own screen asks (the daemon's stated answers, the desktop's
// boxes). A screen that shows boxes asks beside the window: the first answer counts, and the
// question is withdrawn from the other. A message that a request of an attached window brings
// about is shown in that window instead; any other on the own screen and in every window.
class QuestionRouter : public ui::ForwardingView {
public:
    enum class OwnScreen {
        AnswersAtOnce,  // the daemon: asked only when no window is
        ShowsBoxes,     // the desktop: asked beside the window
    };
    QuestionRouter(ui::View& screen, OwnScreen own) : ForwardingView(screen), own_(own) {}

    // The server that reaches the attached windows; nullptr for none.
    void route(ControlServer* server) { server_ = server; }

    void showMessage(output::MessageIcon icon, const std::string& title, const std::string& text) override;
    void askOkCancel(const std::string& title, const std::string& text, Choice answered) override;
    void askYesNo(const std::string& title, const std::string& text, Choice answered) override;
    void askRetryCancel(const std::string& title, const std::string& text, Choice answered) override;
    void prompt(const std::string& title, const std::string& text, TextAnswer answered) override;

private:
    // One question wherever it is asked; settled by the first answer.
    struct Open {
        ControlServer::QuestionType type;
        std::string title, text;
        std::function<void(const json::Value&)> answered;  // true/false, or a text or null
        std::uint64_t id = 0;  // in the window; 0 when none was asked
        bool settled = false;
    };
    void ask(std::shared_ptr<Open> question);
    // Asked on the front-end's own screen, known there by the window's question id.
    void askHere(const std::shared_ptr<Open>& question);
    void answeredByWindow(Open& question, const json::Value& answer);
    void answeredHere(Open& question, const json::Value& answer);

    OwnScreen own_;
    ControlServer* server_ = nullptr;
};

}  // namespace control
