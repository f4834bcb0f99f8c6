// The whole program as it runs: a script (Script.h) of server bytes, peer closes, socket
// errors, proxy replies, time, console lines, buttons, changed files and the program's end,
// over a bot in service with users at every level. Nothing may crash; no line goes on the wire
// with a CR, LF or NUL inside it; the send queue grows at most in proportion to the input; the
// account password never shows in a pane.
//
// Mode bit 4 (0x10) runs the script twice instead, with everyone in the lists below the level
// of every command that moderates (no console lines, the files as they are): once with remote
// commands and interbot on, once with both off. The bans, kicks, designations, squelches and
// list files must come out the same, or a speaker without the level caused one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Script.h"
#include "text/Text.h"

namespace {

using namespace fuzzsession;

// The password the session holds, when the input cannot have put it anywhere by itself.
void CheckPasswordHidden(Harness& h, std::string_view input) {
    const std::optional<std::string>& password = h.session->options().password;
    if (!password || password->size() < 4 || input.find(*password) != std::string_view::npos) return;
    FUZZ_CHECK(h.recording.logText().find(*password) == std::string::npos);
    FUZZ_CHECK(h.recording.whisperText().find(*password) == std::string::npos);
}

bool Moderates(std::string_view line) {
    static constexpr std::string_view kCommands[] = {"/ban ",    "/kick ",      "/designate ", "/squelch ", "/ignore ",
                                                     "/unban ",  "/unsquelch ", "/unignore ",  "/resign"};
    const std::string lower = text::Lower(line.substr(0, 12));
    return std::any_of(std::begin(kCommands), std::end(kCommands),
                       [&](std::string_view c) { return std::string_view(lower).starts_with(c); });
}

// What a run did to the channel and the lists: its moderation lines, sent or still queued,
// in order of their text, and the list files at the end.
struct Moves {
    std::vector<std::string> lines;
    std::string lists;
    bool operator==(const Moves&) const = default;
};

Moves RunLowSpeakers(const std::vector<Step>& steps, const Mode& mode, bool commands) {
    Files files = ModeFiles(mode);
    files.database = "50 mid\r\n40 pal\r\n10 low\r\n";
    if (!commands) files.options = WithValue(WithValue(files.options, "Commands", "1"), "Enabled", "0");
    std::vector<Step> remote;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(remote),
                 [](const Step& s) { return s.kind != 'F' && s.kind != 'L'; });
    Harness h(files);
    Runner run(h);
    run.Run(remote, mode);
    if (!run.ended()) {
        h.Drain();
        h.session->Terminate();
    }
    h.CheckWire();
    Moves moves;
    for (const std::string& send : h.socket.sends)
        if (Moderates(send)) moves.lines.push_back(send.substr(0, send.size() - 2));
    for (const std::string& line : h.session->sendQueue().entries())
        if (Moderates(line)) moves.lines.push_back(line);
    std::sort(moves.lines.begin(), moves.lines.end());
    for (const char* name : {"database.txt", "safelist.txt", "shitlist.txt", "autodes.txt"})
        moves.lists += ProgramDir().read(name) + '\0';
    return moves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Mode mode = ReadMode(data[0]);
    const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<Step> steps = Steps(script);
    if (data[0] & 0x10) {
        FUZZ_CHECK(RunLowSpeakers(steps, mode, true) == RunLowSpeakers(steps, mode, false));
        return 0;
    }
    Harness h(Runner::StartFiles(steps, ModeFiles(mode)));
    Runner run(h);
    run.Run(steps, mode);
    h.CheckWire();
    CheckPasswordHidden(h, script);
    return 0;
}
