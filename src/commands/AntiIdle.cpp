#include "commands/AntiIdle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/Text.h"

namespace commands {

namespace {

// Plain decimal digits only; false for anything else or a value too large to matter.
bool ParseCount(std::string_view s, std::uint64_t& out, std::uint64_t max) {
    if (s.empty()) return false;
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (n > max) return false;
    }
    out = n;
    return true;
}

std::string Kb(std::uint64_t bytes) {
    return text::ToDecimal(text::RoundHalfEven(static_cast<double>(bytes) / 1024.0));
}

}  // namespace

std::string FormatElapsed(std::uint64_t ms) {
    std::uint64_t s = ms / 1000;
    const std::uint64_t days = s / 86400;
    s -= 86400 * days;
    const std::uint64_t hours = s / 3600;
    s -= 3600 * hours;
    const std::uint64_t minutes = s / 60;
    s -= 60 * minutes;
    auto d = [](std::uint64_t v) { return text::ToDecimal(static_cast<long long>(v)); };
    return d(days) + " Days, " + d(hours) + " Hours, " + d(minutes) + " Minutes, " + d(s) + " seconds";
}

AntiIdle::AntiIdle(settings::OptionsWriter& options, settings::SettingsStore& settings, net::Outbox& out, platform::Clock& clock,
                   platform::TimerFactory& timers, const platform::SystemInfo& system,
                   const platform::Socket& socket, output::Questions& questions)
    : options_(options),
      settings_(settings),
      out_(out),
      clock_(clock),
      timers_(timers),
      system_(system),
      socket_(socket),
      questions_(questions) {}

AntiIdle::~AntiIdle() = default;

std::string AntiIdle::FormatDuration(std::uint64_t start) const {
    const std::uint64_t now = clock_.tickMs();
    return FormatElapsed(now > start ? now - start : 0);
}

int AntiIdle::StoredCount() {
    std::uint64_t n = 0;
    if (!ParseCount(text::Trim(settings_.ReadSetting("Idles", "Numbers", settings::kModuleRead)), n, 1'000'000'000))
        return 0;
    return static_cast<int>(n);
}

std::optional<std::string> AntiIdle::GetIdleMessage() {
    const std::string computerUptime = FormatElapsed(system_.uptimeMs());
    switch (options_.options().idleType) {
        case 1: {
            std::string msg = settings_.ReadLongSetting("Options", "Anti-Idle");
            if (msg.empty()) return std::nullopt;
            return msg;
        }
        case 2: {
            clock_.reseed();
            const int n = StoredCount();
            if (n <= 0) return std::nullopt;
            int k = static_cast<int>(std::floor(clock_.random() * n)) + 1;
            if (k < 1) k = 1;
            if (k > n) k = n;
            // An empty stored message still posts the prefix.
            return kIdlePrefix + settings_.ReadLongSetting("Idles", "IdleNumber" + text::ToDecimal(k));
        }
        case 3:
            return std::string(kIdlePrefix) + "Bot Uptime: " + FormatDuration(startTick_);
        case 4:
            return std::string(kIdlePrefix) + "Computer Uptime: " + computerUptime;
        case 5:
            return std::string(kIdlePrefix) + "[Total Physical RAM: " + Kb(system_.totalPhysicalBytes()) +
                   "kb] [Total Virtual memory: " + Kb(system_.totalSwapBytes()) + "kb] [Available resources: " +
                   text::ToDecimal(system_.freeResourcesPercent()) + "%] [Comp uptime: " + computerUptime + "]";
        default:
            return std::nullopt;
    }
}

bool AntiIdle::AddIdle(std::string_view text) {
    // A line break would end the value in Options.ini and start a line of its own there.
    if (text::HasLineBreak(text)) return false;
    if (text::Trim(text).empty()) return false;
    std::uint64_t n = 0;
    if (!ParseCount(text::Trim(settings_.ReadQuiet("Idles", "Numbers", settings::kModuleRead)), n, 1'000'000'000))
        n = 0;
    const std::string next = text::ToDecimal(static_cast<long long>(n + 1));
    // The message first: a count is never raised over a message that was not written.
    if (!settings_.WriteSetting("Idles", "IdleNumber" + next, text)) return false;
    return settings_.WriteSetting("Idles", "Numbers", next);
}

void AntiIdle::IdleCmd(const std::string& user, std::string_view args) {
    const std::string word = text::Lower(text::FirstWord(args));
    if (word != "int") return;  // "type …" and "status" are recognised and change nothing
    const std::vector<std::string_view> fields = text::SplitBlanks(args);
    if (fields.size() < 2) return;  // no value at all: a badly formed argument ends silently
    // The value is stored and answered as given; the interval reads it as the settings load
    // does, so a value that is no number is an interval of 0, which starts no timer.
    const std::string value(fields[1]);
    options_.SetIdleInterval(value);
    net::Whisper(out_, user, " Set idle interval to: " + value);
}

void AntiIdle::Start() {
    if (running()) return;
    const std::uint64_t interval = options_.options().idleIntervalMs;
    if (interval == 0) return;  // no interval: nothing is ever posted
    if (!timer_) {
        timer_ = timers_.createTimer();
        timer_->setCallback([this] { IdleTimerProc(); });
    }
    timer_->setSingleShot(false);
    timer_->setInterval(interval);
    timer_->start();
}

void AntiIdle::Stop() {
    if (timer_) timer_->stop();
}

bool AntiIdle::running() const { return timer_ && timer_->isActive(); }

void AntiIdle::IdleTimerProc() {
    if (socket_.state() != platform::Socket::State::Connected || !out_.loggedOn()) return;
    if (std::optional<std::string> msg = GetIdleMessage()) net::Post(out_, *msg);
}

void AntiIdle::AddIdleMenu() {
    questions_.prompt("New Idle", "Enter a new idle to add", [this](std::optional<std::string> answer) {
        if (!answer || answer->empty()) return;
        if (answer->size() > kMaxPromptIdle) {
            questions_.askRetryCancel("Error", "Idle is too long.", [this](bool retry) {
                if (retry) AddIdleMenu();
            });
            return;
        }
        AddIdle(*answer);
    });
}

void AntiIdle::AddSelectionToIdle(std::string_view selection) {
    if (selection.empty() || selection.find_first_of("\r\n") != std::string_view::npos) return;
    AddIdle(selection);
}

void AntiIdle::ShowNotes() { questions_.showMessage(output::MessageIcon::Information, "Info", kNotesText); }

}  // namespace commands
