/*
 * Shows each piece of pane text at once and, while logging is on, collects it into dated lines for
 * the day's file. append feeds lines_, which hands lines to writeLine; that fills buffer_, and
 * flush empties it to disk. One buffer belongs to one file, named by day_, so day_ may change only
 * after a flush.
 */
#include "ui/ChatLogView.h"

#include "platform/Files.h"
#include "settings/SettingsStore.h"
#include "text/Cp1252.h"
#include "text/Text.h"

namespace ui {

namespace {
constexpr std::uint64_t kFlushMs = 1000;
constexpr std::size_t kFlushBytes = 256 * 1024;
}  // namespace

ChatLogView::ChatLogView(View& screen, const platform::LocalTime& time, platform::AppendFile& files,
                         platform::TimerFactory& timers, std::string programDir)
    : ForwardingView(screen), time_(time), files_(files), timer_(platform::CreateSingleShotTimer(timers, kFlushMs, [this] { flush(); })),
      logsDir_(platform::JoinPath(programDir, "logs")) {}

ChatLogView::~ChatLogView() { flush(); }

void ChatLogView::setEnabled(bool on) {
    if (!on) {
        // finish comes before flush, as the lines it passes to writeLine land in buffer_.
        lines_.finish([this](const PaneLine& l) { writeLine(l); });
        flush();
    }
    enabled_ = on;
}

void ChatLogView::readSetting(settings::SettingsStore& settings) {
    bool on = enabled_;
    settings::ApplyFlag(settings.ReadQuiet("Options", "ChatLog", settings::kShortRead), on);
    setEnabled(on);
}

void ChatLogView::append(Pane pane, std::string_view text, Rgb colour) {
    screen().append(pane, text, colour);
    if (!enabled_) return;
    lines_.add(pane, text, colour, [this](const PaneLine& l) { writeLine(l); });
}

void ChatLogView::writeLine(const PaneLine& line) {
    const platform::LocalStamp now = time_.now();
    if (now.date != day_) {
        // The old day's lines go out while day_ still names their file; at the very first line
        // buffer_ is empty and nothing is written.
        flush();
        day_ = now.date;
    }
    if (day_ == refusedDay_) return;
    buffer_ += now.date;
    buffer_ += ' ';
    buffer_ += now.time;
    buffer_ += line.pane == Pane::Whisper ? " [whisper] " : " ";
    text::AppendCp1252AsUtf8(buffer_, line.text);
    buffer_ += '\n';
    // The timer is started only when idle, so a steady flow of lines cannot keep putting the write
    // off.
    if (buffer_.size() >= kFlushBytes) flush();
    else if (!timer_->isActive()) timer_->start();
}

void ChatLogView::flush() {
    timer_->stop();
    if (buffer_.empty()) return;
    std::string error;
    const std::string path = platform::JoinPath(logsDir_, day_ + ".log");
    using Outcome = platform::AppendFile::Outcome;
    const Outcome outcome = files_.makeFolder(logsDir_, &error) ? files_.append(path, buffer_, &error) : Outcome::Failed;
    // Cleared whatever the outcome, so a disk that keeps failing cannot make the buffer grow
    // without end.
    buffer_.clear();
    if (outcome == Outcome::Written) {
        failed_ = false;
        return;
    }
    if (outcome == Outcome::Refused) {
        // Someone else's file in the log's place: nothing of the day goes there.
        refusedDay_ = day_;
        // Sent to screen() and not through append, so the message does not itself become a log
        // line.
        screen().append(Pane::Log, "Not writing the chat log " + text::Printable(path) + " today: " + error + ".\r\n",
                       colour::kRed);
        return;
    }
    if (failed_) return;
    failed_ = true;
    screen().append(Pane::Log, "Could not write the chat log " + text::Printable(path) + ": " + error + "\r\n",
                   colour::kRed);
}

void ChatLogView::unloadAllForms() {
    lines_.finish([this](const PaneLine& l) { writeLine(l); });
    flush();
    // Last, so that a write error from flush still reaches the log pane before the forms are
    // unloaded.
    screen().unloadAllForms();
}

}  // namespace ui
