#include "ui/terminal/TerminalView.h"

#include <algorithm>
#include <cstdio>

#include "text/Cp1252.h"

namespace ui::terminal {

namespace {

constexpr std::size_t kWriteBytes = 64 * 1024;
constexpr const char* kReset = "\x1b[0m";

// The ANSI colour nearest to each pane colour on a dark terminal; white is the terminal's own.
std::string Sgr(Rgb c) {
    if (c == colour::kWhite) return kReset;
    if (c == colour::kBlue) return "\x1b[94m";
    if (c == colour::kGreen) return "\x1b[92m";
    if (c == colour::kDeepGreen) return "\x1b[32m";
    if (c == colour::kRed) return "\x1b[91m";
    if (c == colour::kYellow) return "\x1b[93m";
    if (c == colour::kMagenta) return "\x1b[95m";
    if (c == colour::kCyan) return "\x1b[96m";
    if (c == colour::kLightGrey || c == colour::kSilver) return "\x1b[37m";
    char s[32];
    std::snprintf(s, sizeof s, "\x1b[38;2;%d;%d;%dm", c.r, c.g, c.b);
    return s;
}

// The syslog priority of a line for the journal: an error when any of it is red, a warning when
// all of it is yellow (a talk line's yellow name tag is not a warning), else information.
const char* JournalPriority(const PaneLine& line) {
    auto is = [](Rgb c) { return [c](const Span& s) { return s.colour == c; }; };
    if (std::any_of(line.spans.begin(), line.spans.end(), is(colour::kRed))) return "<3>";
    if (!line.spans.empty() && std::all_of(line.spans.begin(), line.spans.end(), is(colour::kYellow))) return "<4>";
    return "<6>";
}

// One output line: the time (or, for the journal, which keeps its own, the priority), "[whisper]"
// for the whisper pane, the text in UTF-8 with its colours.
void AppendLine(std::string& out, std::string_view time, const PaneLine& line, bool colour, bool journal) {
    if (journal) {
        colour = false;
        out += JournalPriority(line);
        if (line.pane == Pane::Whisper) out += "[whisper] ";
    } else {
        out += time;
        out += line.pane == Pane::Whisper ? " [whisper] " : " ";
    }
    std::string_view text(line.text);
    if (!colour) {
        text::AppendCp1252AsUtf8(out, text);  // the spans cover the text, one after the other
    } else {
        for (const Span& s : line.spans) {
            out += Sgr(s.colour);
            text::AppendCp1252AsUtf8(out, text.substr(s.begin, s.end - s.begin));
        }
        if (!line.spans.empty()) out += kReset;
    }
    out += '\n';
}

// A state for the service manager: one line of its protocol, printable (a channel's name comes
// from outside, and a line break in it would add a line of its own).
std::string StatusText(std::string_view cp1252) {
    std::string shown(cp1252);
    for (char& c : shown)
        if (IsTerminalControl(static_cast<unsigned char>(c))) c = '?';
    return text::Cp1252ToUtf8(shown);
}

}  // namespace

std::function<std::string(std::uint64_t)> LostLinesNote(const platform::LocalTime& time, bool colour, bool journal) {
    return [&time, colour, journal](std::uint64_t lost) {
        std::string out;
        PaneLines lines;
        const std::string what = lost == 1 ? " line of output was lost" : " lines of output were lost";
        lines.add(Pane::Log, std::to_string(lost) + what + ": standard output was not read.\r\n",
                  colour::kYellow, [&](const PaneLine& l) { AppendLine(out, time.now().time, l, colour, journal); });
        return out;
    };
}

TerminalView::TerminalView(Options options, const platform::LocalTime& time, platform::TimerFactory& timers)
    // Everything appended in one pass of the event loop is written in one go.
    : options_(std::move(options)), time_(time), timer_(platform::CreateSingleShotTimer(timers, 0, [this] { flush(); })) {}

TerminalView::~TerminalView() {
    lines_.finish([this](const PaneLine& l) { writeLine(l); });
    flush();
}

void TerminalView::append(Pane pane, std::string_view text, Rgb colour) {
    lines_.add(pane, text, colour, [this](const PaneLine& l) { writeLine(l); });
}

void TerminalView::writeLine(const PaneLine& line) {
    AppendLine(buffer_, options_.journal ? std::string_view() : std::string_view(time_.now().time), line, options_.colour,
               options_.journal);
    if (buffer_.size() >= kWriteBytes) flush();
    else if (!timer_->isActive()) timer_->start();
}

void TerminalView::flush() {
    timer_->stop();
    warnings_.clear();
    if (buffer_.empty()) return;
    if (options_.write) options_.write(buffer_);
    buffer_.clear();
}

void TerminalView::setChannelLabel(const std::string& text) {
    channel_ = text;
    reportStatus();
}

// Panel 2 holds the state of the connection ("Not Connected", "Connected to: ...").
void TerminalView::setStatusPanel(int panel, const std::string& text) {
    if (panel != 2) return;
    connection_ = text;
    reportStatus();
}

void TerminalView::reportStatus() {
    if (!options_.status || connection_.empty()) return;
    std::string status = StatusText(connection_);
    if (connection_.starts_with("Connected") && !channel_.empty()) status += ", channel " + StatusText(channel_);
    if (status == reported_) return;
    reported_ = status;
    options_.status(status);
}

void TerminalView::notice(const std::string& text, Rgb colour) { append(Pane::Log, text + "\r\n", colour); }

void TerminalView::submitLine(std::string_view utf8) {
    input_ = text::Utf8ToCp1252(utf8);
    if (actions_) actions_->SubmitInput();
}

// The window gathers the warnings of one pass into one box; here each is one line per pass.
void TerminalView::showSettingsWarning(const std::string& text) {
    if (std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end()) return;
    warnings_.push_back(text);
    notice(text, colour::kRed);
}

void TerminalView::tellAnswer(const std::string& text, const char* answer) {
    notice("Question \"" + text + "\" answered " + answer + " (no one to ask).", colour::kYellow);
}

// Quitting while connected: the only way to end a bot without a window is a signal or the
// shutdown command, and both mean it.
void TerminalView::askOkCancel(const std::string&, const std::string& text, Choice answered) {
    tellAnswer(text, "OK");
    answered(true);
}

// Disconnecting while holding ops: asked only by the window's disconnect button.
void TerminalView::askYesNo(const std::string&, const std::string& text, Choice answered) {
    tellAnswer(text, "Yes");
    answered(true);
}

// A value out of range: there is no one to type another, so the entry is given up.
void TerminalView::askRetryCancel(const std::string&, const std::string& text, Choice answered) {
    tellAnswer(text, "Cancel");
    answered(false);
}

// A prompt gets no text, as if cancelled.
void TerminalView::prompt(const std::string&, const std::string& text, TextAnswer answered) {
    tellAnswer(text, "with nothing (cancelled)");
    answered(std::nullopt);
}

void TerminalView::showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    notice(title + ": " + text, icon == MessageIcon::Information ? colour::kWhite : colour::kRed);
}

void TerminalView::unloadAllForms() {
    lines_.finish([this](const PaneLine& l) { writeLine(l); });
    flush();
    if (options_.quit) options_.quit();
}

}  // namespace ui::terminal
