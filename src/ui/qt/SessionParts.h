#pragma once

namespace session { class BotSession; class Controls; }

namespace ui {
class Actions;
class Appearance;
class View;

namespace qt {

// The pieces of the running bot that the window and its dialogs work on: the lists and the
// settings only through the session's controls.
struct SessionParts {
    session::Controls& controls;
    Appearance* appearance;  // none in a window attached to a bot elsewhere: no Fonts dialog there
    Actions& actions;
    View& view;  // the screen's questions and messages, for the dialogs too
};

// The parts of a running session, with the View it was built on.
SessionParts PartsOf(session::BotSession& session, View& view);

}  // namespace qt
}  // namespace ui
