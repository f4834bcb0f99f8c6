#pragma once
#include <string>

#include "session/BotSession.h"
#include "support/PlatformFakes.h"
#include "support/TempDir.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"

// The main window on the real session over the faked outside world, in a fresh program
// directory that holds the given Options.ini; the session is loaded.
struct WindowOnSession {
    explicit WindowOnSession(const std::string& optionsIni) {
        dir.write("Options.ini", optionsIni);
        w.attach(session, parts);
        session.Load();
    }

    fake::TempDir dir;
    fake::FakePlatform outside;
    ui::qt::MainWindow w{dir.path()};
    session::BotSession session{w.view(), outside.parts(), dir.path()};
    ui::qt::SessionParts parts = ui::qt::PartsOf(session, w.view());
};
