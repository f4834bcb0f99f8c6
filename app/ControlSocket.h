#pragma once
// The control socket of a running bot, as both front-ends serve it: the socket's place, the Qt
// transport, the session as the server reaches it, and the server.
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

#include "control/ControlServer.h"
#include "control/QuestionRouter.h"
#include "control/SessionBot.h"
#include "platform/LocalTime.h"
#include "platform/qt/QtClock.h"
#include "launch/ControlSocket.h"
#include "platform/qt/QtLocalServer.h"
#include "session/BotSession.h"
#include "text/Cp1252.h"
#include "text/Version.h"

namespace app {

class ControlSocket {
public:
    // Made before the session loads, so that the clients see every pane line of the run.
    // The session's questions go through questions, to an attached window when there is one.
    ControlSocket(session::BotSession& session, control::QuestionRouter& questions, platform::qt::QtClock& clock,
                  const platform::LocalTime& time, const char* program, std::function<void()> reload,
                  std::function<void()> stop)
        : session_(session),
          questions_(questions),
          bot_(session, std::move(reload), std::move(stop)),
          server_(transport_, session.presenter(), bot_, clock, clock, time,
                  control::ControlServer::Identity{program, FELK_VERSION, static_cast<unsigned>(::geteuid())}) {
        questions_.route(&server_);
    }
    ~ControlSocket() { questions_.route(nullptr); }

    // Serves the socket at --socket PATH, else at the program directory's usual place.
    void serve(const std::optional<std::string>& socketOption, const std::string& programDir) {
        std::string error;
        const std::optional<std::string> path = launch::PrepareSocketPlace(socketOption, programDir, &error);
        if (!path) {
            session_.presenter().append(output::Pane::Log,
                                        "Control socket not served: " + text::Utf8ToCp1252(error) + "\r\n",
                                        output::colour::kRed);
            return;
        }
        server_.Listen(*path);
    }

private:
    session::BotSession& session_;
    control::QuestionRouter& questions_;
    platform::qt::QtLocalServer transport_;
    control::SessionBot bot_;
    control::ControlServer server_;
};

}  // namespace app
