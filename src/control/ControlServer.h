#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control/Bot.h"
#include "control/PaneHistory.h"
#include "json/Json.h"
#include "output/PaneSink.h"
#include "output/Questions.h"
#include "platform/Clock.h"
#include "platform/LocalServer.h"
#include "platform/LocalTime.h"
#include "presenter/Presenter.h"

namespace control {

// Serves the control socket: greets each client, answers its requests (status, input, tail,
// reload, stop, attach, and the attached window's dialogs) and sends pane lines and screen changes to the clients that asked for
// them. Only a peer of the bot's own user id is served. No client holds the bot up: what goes
// to a client waits in a bounded buffer, and a client that falls behind loses lines and is told
// how many. A bad request gets one error and the connection is closed; the bot goes on.
class ControlServer : public presenter::ScreenObserver {
public:
    static constexpr std::size_t kClientBuffer = 4 * 1024 * 1024;

    struct Identity {
        std::string program;  // "felkbotd" or "felkbot"
        std::string version;
        unsigned uid = 0;     // the only user served
    };

    // The screen is followed from now on; pane lines are kept from now on, keptLines of each pane.
    ControlServer(platform::LocalServer& transport, presenter::Presenter& screen, Bot& bot, platform::Clock& clock,
                  platform::TimerFactory& timers, const platform::LocalTime& time, Identity identity,
                  std::size_t keptLines = PaneHistory::kKeptLines);
    ~ControlServer() override;

    // Serves the socket at path and says where in the log pane (or why not, in red).
    bool Listen(const std::string& path);
    // Clients connected now and being served.
    std::size_t clientCount() const;

    const PaneHistory& history() const { return history_; }

    // A question for the window that attached first: the answer (true or false, or for a prompt
    // a text or null) is handed to answered. Gives the question's id, or 0 when no window is
    // attached. When that window stops being asked before it answers (it goes, is refused, or
    // attaches again as no window), elsewhere runs instead, at the end of the pass, and a window
    // still there is told that the question is withdrawn.
    enum class QuestionType { OkCancel, YesNo, RetryCancel, Prompt };
    std::uint64_t AskWindow(QuestionType type, const std::string& title, const std::string& text,
                            std::function<void(const json::Value& answer)> answered, std::function<void()> elsewhere);
    // The question was settled elsewhere (answered on the bot's own screen): its window closes
    // its box, and an answer from there is let go. Nothing for a question no longer open.
    void Withdraw(std::uint64_t id);

    // A message the bot shows while it carries out a request of an attached window goes to that
    // window, the one that asked; false when no window's request is being carried out.
    bool TellAsker(output::MessageIcon icon, const std::string& title, const std::string& text);
    // A message of the bot's own (no window's request brought it about) for every attached window.
    void TellWindows(output::MessageIcon icon, const std::string& title, const std::string& text);

    // presenter::ScreenObserver
    void screenChanged(const presenter::ScreenChange& change) override;
    void paneAppended(output::Pane pane, std::string_view text, output::Rgb colour) override;
    void paneCleared(output::Pane pane) override;

private:
    struct Client;
    void accept(std::unique_ptr<platform::LocalClient> link);
    void notice(const std::string& text, output::Rgb colour);
    void lineFinished(const TimedLine& line);
    void toAttached(const std::string& message);
    bool answer(Client& c, const json::Value& message);
    // The client's open questions go back to the bot; told so when it is still served.
    void handBack(Client& c);
    void received(Client& c, const std::string& bytes);
    // Carries out one request line; false when it was bad (the client has been told and is closing).
    bool handle(Client& c, std::string_view line);
    bool request(Client& c, const json::Value& message, const std::string& kind);
    void sendStatus(Client& c);
    void sendTail(Client& c, std::int64_t lines);
    void attach(Client& c, std::int64_t lines);
    void refuse(Client& c, const std::string& why);
    void queue(Client& c, std::string_view line);
    void written(Client& c);
    void flush();
    void clientGone(Client& c);
    void endOfPass();

    platform::LocalServer& transport_;
    presenter::Presenter& screen_;
    PaneHistory history_;
    Bot& bot_;
    platform::Clock& clock_;
    Identity identity_;
    std::uint64_t startTick_;
    std::unique_ptr<platform::Timer> flushTimer_;
    std::vector<std::unique_ptr<Client>> clients_;
    std::size_t attached_ = 0;        // clients that get every change
    std::set<unsigned> refusedUsers_;  // told once each
    struct OpenQuestion {
        std::uint64_t id = 0;
        QuestionType type = QuestionType::OkCancel;
        Client* to = nullptr;
        std::function<void(const json::Value&)> answered;
        std::function<void()> elsewhere;
    };
    std::vector<OpenQuestion> questions_;
    std::vector<std::function<void()>> askElsewhere_;  // at the end of the pass
    std::uint64_t nextQuestion_ = 1;
    std::uint64_t attachCount_ = 0;
    Client* asking_ = nullptr;  // whose request is being carried out now
};

}  // namespace control
