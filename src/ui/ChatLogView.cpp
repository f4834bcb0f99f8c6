#include "ui/ChatLogView.h"

#include "platform/Files.h"
#include "settings/SettingsStore.h"
#include "text/Cp1252.h"

namespace ui {

namespace {
constexpr std::uint64_t kFlushMs = 1000;
constexpr std::size_t kFlushBytes = 256 * 1024;
}  // namespace

ChatLogView::ChatLogView(View& screen, const platform::LocalTime& time, platform::AppendFile& files,
                         platform::TimerFactory& timers, std::string programDir)
    : screen_(screen), time_(time), files_(files), timer_(platform::CreateSingleShotTimer(timers, kFlushMs, [this] { flush(); })),
      logsDir_(platform::JoinPath(programDir, "logs")) {}

ChatLogView::~ChatLogView() { flush(); }

void ChatLogView::setEnabled(bool on) {
    if (!on) {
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
    screen_.append(pane, text, colour);
    if (!enabled_) return;
    lines_.add(pane, text, colour, [this](const PaneLine& l) { writeLine(l); });
}

void ChatLogView::writeLine(const PaneLine& line) {
    const platform::LocalStamp now = time_.now();
    if (now.date != day_) {
        flush();
        day_ = now.date;
    }
    buffer_ += now.date;
    buffer_ += ' ';
    buffer_ += now.time;
    buffer_ += line.pane == Pane::Whisper ? " [whisper] " : " ";
    text::AppendCp1252AsUtf8(buffer_, line.text);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes) flush();
    else if (!timer_->isActive()) timer_->start();
}

void ChatLogView::flush() {
    timer_->stop();
    if (buffer_.empty()) return;
    std::string error;
    const std::string path = platform::JoinPath(logsDir_, day_ + ".log");
    const bool ok = files_.makeFolder(logsDir_, &error) && files_.append(path, buffer_, &error);
    buffer_.clear();
    if (ok) {
        failed_ = false;
        return;
    }
    if (failed_) return;
    failed_ = true;
    screen_.append(Pane::Log, "Could not write the chat log " + path + ": " + error + "\r\n", colour::kRed);
}

void ChatLogView::unloadAllForms() {
    lines_.finish([this](const PaneLine& l) { writeLine(l); });
    flush();
    screen_.unloadAllForms();
}

}  // namespace ui
