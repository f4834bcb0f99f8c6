#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "control/ScreenRecord.h"
#include "ui/View.h"

// The control socket's protocol: one JSON object a line, UTF-8. These build the bot's lines;
// each returned text ends with its line end.
namespace control {

inline constexpr int kProtocolVersion = 1;
inline constexpr std::size_t kMaxClientLine = 64 * 1024;

std::string PaneName(ui::Pane pane);
std::string BoxName(ui::Box box);
std::string ColourName(ui::Rgb colour);  // "#rrggbb"

// {"kind":"line","pane":"log","time":"HH:MM:SS","text":"…","runs":[[count,"#rrggbb"],…]}
std::string LineMessage(const TimedLine& line);
// {"kind":"snapshot",…}: everything of the record but its pane lines.
std::string SnapshotMessage(const ScreenRecord& record);
// {"kind":"error","error":"…"}
std::string ErrorMessage(std::string_view why);
// {"kind":"dropped","lines":N}
std::string DroppedMessage(std::uint64_t lines);
// {"kind":"<kind>"}
std::string KindMessage(std::string_view kind);

}  // namespace control
