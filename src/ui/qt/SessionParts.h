#pragma once

namespace settings { class SettingsStore; class OptionsWriter; }
namespace session { class BotSession; }
namespace moderation { class Lists; }
namespace commands { struct CommandRequirements; }

namespace ui {
class Actions;
class Appearance;
class View;

namespace qt {

// The pieces of the running bot that the window and its dialogs work on.
struct SessionParts {
    settings::SettingsStore& settings;
    settings::OptionsWriter& options;
    moderation::Lists& lists;
    commands::CommandRequirements& reqs;
    Appearance& appearance;
    Actions& actions;
    View& view;  // the screen's questions and messages, for the dialogs too
};

// The parts of a running session.
SessionParts PartsOf(session::BotSession& session);

}  // namespace qt
}  // namespace ui
