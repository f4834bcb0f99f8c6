#pragma once

namespace session { class BotSession; class Controls; }

namespace ui {
class Actions;
class AppearanceControls;
class View;

namespace qt {

// The pieces of the running bot that the window and its dialogs work on: the lists and the
// settings only through the session's controls, the look only through its controls.
struct SessionParts {
    session::Controls& controls;
    AppearanceControls* appearance;  // the look, for the fonts dialog; none for the other dialogs of an attached window
    Actions& actions;
    View& view;  // the screen's questions and messages, for the dialogs too
};

// The parts of a running session, with the View it was built on.
SessionParts PartsOf(session::BotSession& session, View& view);

}  // namespace qt
}  // namespace ui
