#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "control/PaneHistory.h"
#include "output/PaneSink.h"
#include "output/Questions.h"
#include "presenter/Screen.h"
#include "settings/Switches.h"

// The control socket's protocol: one JSON object a line, UTF-8. These build the bot's lines;
// each returned text ends with its line end.
namespace control {

inline constexpr int kProtocolVersion = 1;
inline constexpr std::size_t kMaxClientLine = 64 * 1024;

std::string PaneName(output::Pane pane);
std::string BoxName(settings::Switch box);
std::string ColourName(output::Rgb colour);  // "#rrggbb"
// The colour a "#rrggbb" names; black for anything else.
output::Rgb ColourNamed(std::string_view name);

// {"kind":"line","pane":"log","time":"HH:MM:SS","text":"…","runs":[[count,"#rrggbb"],…]}
std::string LineMessage(const TimedLine& line);
// {"kind":"snapshot",…}: what the screen shows besides the panes' lines.
std::string SnapshotMessage(const presenter::Screen& screen);
// {"kind":"change","change":"ListInsert",…}: one change of the screen.
std::string ChangeMessage(const presenter::ScreenChange& change);
// {"kind":"clear","pane":"log"}
std::string ClearMessage(output::Pane pane);
// {"kind":"error","error":"…"}
std::string ErrorMessage(std::string_view why);
// {"kind":"dropped","lines":N}
std::string DroppedMessage(std::uint64_t lines);
// {"kind":"withdrawn","id":N}
std::string WithdrawnMessage(std::uint64_t id);
// "information", "warning" or "error"; an unknown name is information.
std::string IconName(output::MessageIcon icon);
output::MessageIcon IconNamed(std::string_view name);
// {"kind":"message","icon":"error","title":"…","text":"…"}: a message for the client whose request
// it answers.
std::string MessageMessage(output::MessageIcon icon, const std::string& title, const std::string& text);
// {"kind":"<kind>"}
std::string KindMessage(std::string_view kind);

}  // namespace control
