// The bot without a window as it runs: the session script (Script.h) through felkbotd's
// screen, the terminal writer in front of the chat log's, with the chat log on. Console lines
// are typed on standard input (UTF-8), and three kinds of step are this target's own:
//   H  SIGHUP: the settings and command levels are read again, the chat log's switch with them
//   N  the date changes (the next day)
//   Z  the chat log's writes work, fail (a full disk), are refused (a planted link): the next
//      of these in turn
// and the program ends by X as felkbotd's signals and commands end it. Besides the session's
// rules: standard output and the chat log are valid UTF-8 with no control character but the
// tab and the line end, a line ends only where the program ended one, every line of the log is
// in the file of its own date, and neither shows the account password.
//
// Input: byte 0 is the session mode; bit 4 (0x10) turns the terminal's colours on, bit 5 (0x20)
// writes for the journal instead. What the service manager is told of the state is one
// printable line each time.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Script.h"
#include "Utf8.h"
#include "support/FakeLocalTime.h"
#include "ui/ChatLogView.h"
#include "ui/terminal/TerminalView.h"

namespace {

using namespace fuzzsession;

// Appends to files in memory; fails, or refuses as it would a planted link, while told to. A
// file it refused is never tried again.
struct MemoryAppendFile : platform::AppendFile {
    using Outcome = platform::AppendFile::Outcome;
    Outcome append(const std::string& path, std::string_view bytes, std::string* error) override {
        FUZZ_CHECK(!refused.contains(path));
        if (answer == Outcome::Failed && error) *error = "No space left on device";
        if (answer == Outcome::Refused) {
            refused.insert(path);
            if (error) *error = "it is a symbolic link";
        }
        if (answer == Outcome::Written) files[path] += bytes;
        return answer;
    }
    bool makeFolder(const std::string&, std::string*) override { return true; }
    // Written, then failed, then refused, then written again.
    void nextAnswer() {
        answer = answer == Outcome::Written  ? Outcome::Failed
                 : answer == Outcome::Failed ? Outcome::Refused
                                             : Outcome::Written;
    }

    std::map<std::string, std::string> files;
    std::set<std::string> refused;
    Outcome answer = Outcome::Written;
};

// The terminal writer, counting the line ends of what it is given: only they may end a line.
struct CountingTerminal : ui::terminal::TerminalView {
    using TerminalView::TerminalView;
    void append(ui::Pane pane, std::string_view text, ui::Rgb colour) override {
        for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lineEnds;
        if (crLast[pane == ui::Pane::Log] && text.starts_with('\n')) ++lineEnds;
        if (!text.empty()) {
            crLast[pane == ui::Pane::Log] = text.ends_with('\r');
            open[pane == ui::Pane::Log] = !text.ends_with('\n');
        }
        TerminalView::append(pane, text, colour);
    }
    // The lines the terminal may write: one per line end, and the unfinished one of each pane.
    std::size_t lines() const { return lineEnds + open[0] + open[1]; }

    std::size_t lineEnds = 0;
    bool crLast[2] = {false, false};
    bool open[2] = {false, false};
};

// felkbotd's screen: the terminal writer, and the chat log in front of it.
struct DaemonScreen {
    DaemonScreen(Harness& h, bool colour, bool journal)
        : terminal({colour, [this](std::string_view bytes) { out += bytes; }, [this] { quit = true; }, journal,
                    [this](const std::string& s) { status.push_back(s); }},
                   time, h.clock),
          chatLog(terminal, time, files, h.clock, ProgramDir().path()) {}

    fake::FakeLocalTime time;
    MemoryAppendFile files;
    std::string out;
    std::vector<std::string> status;  // what a service manager is told
    bool quit = false;
    CountingTerminal terminal;
    ui::ChatLogView chatLog;
};

class DaemonRunner : public Runner {
public:
    DaemonRunner(Harness& h, DaemonScreen& screen) : Runner(h), screen_(screen) {}

private:
    bool ownStep(const Step& s) override {
        switch (s.kind) {
            case 'H':
                h_.session->RefreshSettings();
                screen_.chatLog.readSetting(h_.session->settings());
                notice("SIGHUP: settings and command levels re-read.");
                return true;
            case 'N': {
                const int day = ++days_;
                screen_.time.stamp.date = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day % 100);
                return true;
            }
            case 'Z': screen_.files.nextAnswer(); return true;
            default: return false;
        }
    }
    void consoleLine(std::string_view line) override { screen_.terminal.submitLine(line); }
    void end(std::string_view how) override {
        if (how.starts_with('s')) {
            h_.session->Shutdown();
            return;
        }
        notice("SIGTERM: saving the lists and ending.");
        h_.session->Terminate();
    }
    bool programEnded() const override { return screen_.quit; }

    // felkbotd's own lines go to the log pane, the chat log's included.
    void notice(const std::string& text) { screen_.chatLog.append(ui::Pane::Log, text + "\r\n", ui::colour::kGreen); }

    DaemonScreen& screen_;
    int days_ = 0;
};

// Text for a terminal or a log file: UTF-8, no control character but the tab and LF (and with
// colours, the SGR sequences of the writer itself).
void CheckPrintable(std::string_view text, bool colour) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (colour && text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ';')) ++end;
            FUZZ_CHECK(end < text.size() && text[end] == 'm');
            i = end;
            continue;
        }
        plain.push_back(text[i]);
    }
    FUZZ_CHECK(fuzzutf8::Valid(plain));
    FUZZ_CHECK(!fuzzutf8::HasControl(plain, "\t\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Mode mode = ReadMode(data[0]);
    const bool colour = data[0] & 0x10, journal = data[0] & 0x20;
    const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<Step> steps = Steps(script, "HNZ");
    Files files = ModeFiles(mode);
    files.options = WithValue(files.options, "ChatLog", "1");
    DaemonScreen* screen = nullptr;
    Harness h(
        [&](Harness& harness) -> ui::View& {
            auto made = std::make_shared<DaemonScreen>(harness, colour, journal);
            screen = made.get();
            harness.screenParts.push_back(made);
            return made->chatLog;
        },
        Runner::StartFiles(steps, files));
    screen->chatLog.readSetting(h.session->settings());
    DaemonRunner run(h, *screen);
    run.Run(steps, mode);
    screen->chatLog.flush();
    screen->terminal.flush();

    h.CheckWire();
    CheckPrintable(screen->out, colour && !journal);
    // A status is one line of the service manager's protocol.
    for (const std::string& status : screen->status) {
        CheckPrintable(status, false);
        FUZZ_CHECK(status.find('\n') == std::string::npos);
    }
    // A line of its own only where the program ended one.
    const std::size_t lineEnds = screen->terminal.lines();
    FUZZ_CHECK(static_cast<std::size_t>(std::count(screen->out.begin(), screen->out.end(), '\n')) <= lineEnds);
    const std::optional<std::string>& password = h.session->options().password;
    const bool secret = password && password->size() >= 4 && script.find(*password) == std::string_view::npos;
    if (secret) FUZZ_CHECK(screen->out.find(*password) == std::string::npos);
    for (const auto& [path, text] : screen->files.files) {
        CheckPrintable(text, false);
        FUZZ_CHECK(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) <= lineEnds);
        if (secret) FUZZ_CHECK(text.find(*password) == std::string::npos);
        // logs/DATE.log holds the lines of that date only.
        const std::size_t slash = path.find_last_of('/');
        const std::string date = path.substr(slash + 1, path.size() - slash - 1 - 4);
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            FUZZ_CHECK(text.compare(at, date.size() + 1, date + " ") == 0);
    }
    return 0;
}
