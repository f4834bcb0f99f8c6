#include "moderation/Interbot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "chat/BotTexts.h"
#include "chat/Flags.h"
#include "text/Text.h"

namespace moderation {

namespace {

// The fields of a message: split at every ";", empty fields kept.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t semi = text.find(';', start);
        if (semi == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, semi - start));
        start = semi + 1;
    }
}

// A number of seconds: blanks around it, an optional sign, digits with an optional fraction.
std::optional<double> Seconds(std::string_view s) {
    s = text::Trim(s);
    if (s.empty() || s.size() > 40) return std::nullopt;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    std::size_t digits = 0, dots = 0;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') ++digits;
        else if (s[i] == '.') ++dots;
        else return std::nullopt;
    }
    if (digits == 0 || dots > 1) return std::nullopt;
    // from_chars reads the point whatever number format the desktop's locale sets.
    if (s[0] == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The longest wait a leave request gets: about a day, far beyond any real request, and small
// enough that the milliseconds never overflow.
constexpr double kLongestLeaveSeconds = 86400.0;

}  // namespace

Interbot::Interbot(const Lists& lists, chat::ChannelRoster& roster, chat::ChannelList& list, net::SendQueue& queue,
                   const chat::ChannelState& channel, const settings::Options& options, platform::TimerFactory& timers)
    : lists_(lists),
      roster_(roster),
      list_(list),
      queue_(queue),
      channel_(channel),
      options_(options),
      leaveTimer_(timers.createTimer()) {
    leaveTimer_->setSingleShot(true);
    leaveTimer_->setCallback([this] { queue_.AddSend("/join " + returnChannel_); });
}

Interbot::~Interbot() { leaveTimer_->stop(); }

bool Interbot::leaveWaiting() const { return leaveTimer_->isActive(); }

void Interbot::SendID(const std::string& user) { net::Whisper(queue_, user, std::string(" ") + chat::kIdMessage); }

void Interbot::ParseInterbot(const std::string& sender, std::string_view text) {
    const auto fields = SplitFields(text);
    if (fields.size() < 3) return;  // every command that acts reads field 3
    const std::string_view command = fields[0];
    const settings::InterbotOptions& ib = options_.interbot;
    const int access = lists_.GetAccess(sender);

    if (command == "id") {
        onId(sender, fields[2]);
    } else if (command == "designate") {
        if (fields[2] == "1" && access >= ib.designateLevel && channel_.haveOps() && ib.designateEnabled)
            queue_.AddSend("/designate " + sender);
    } else if (command == "op") {
        if (fields[2] == "1" && access >= ib.opLevel && channel_.haveOps() && ib.opEnabled) {
            queue_.AddSend("/designate " + sender);
            queue_.AddSend("/resign");
        }
    } else if (command == "leave") {
        if (access >= ib.leaveLevel && ib.leaveEnabled) onLeave(sender, fields[2]);
    }
    // mute, unmute and every other word: nothing.
}

void Interbot::onId(const std::string& sender, std::string_view kindField) {
    struct Kind {
        const char* name;
        bool (Interbot::*handler)(const std::string&);
    };
    static constexpr Kind kKinds[] = {
        {"chaz", &Interbot::iChaz},           {"hades", &Interbot::iHades},
        {"phatbot", &Interbot::iPhatBot},     {"raibot", &Interbot::iRaiBot},
        {"raptor chat", &Interbot::iRaptor},  {"sanebot", &Interbot::iSaneBot},
        {"subbot", &Interbot::iSubBot},       {"ultimatebot", &Interbot::iUltimate},
        {"winters bot", &Interbot::iWinters}, {"felk`bot", &Interbot::iFeLKBoT},
    };
    const std::string kind = text::Lower(kindField);
    for (const auto& k : kKinds) {
        if (kind == k.name) {
            if ((this->*k.handler)(sender)) SendID(sender);
            return;
        }
    }
    // A kind without a handler is answered every time.
    SendID(sender);
    if (sender.empty()) return;
    int index = roster_.GetRosterIndex(sender);
    if (index >= 0) roster_.at(index).isBot = true;
}

void Interbot::onLeave(const std::string& /*sender*/, std::string_view secondsField) {
    auto seconds = Seconds(secondsField);
    if (!seconds) return;
    // One return channel: a request that comes while the bot is still away is ignored, so the
    // bot always comes back to the channel it left first.
    if (leaveTimer_->isActive()) return;
    returnChannel_ = channel_.currentChannel();
    queue_.AddSend(std::string("/join ") + chat::kPlaceholderChannel);
    const double s = std::clamp(*seconds, 0.0, kLongestLeaveSeconds);
    leaveTimer_->setInterval(static_cast<std::uint64_t>(std::llround(s * 1000.0)));
    leaveTimer_->start();
}

bool Interbot::markBot(const std::string& user, int iconNumber) {
    if (user.empty()) return false;
    int index = roster_.GetRosterIndex(user);
    if (index < 0) return false;
    chat::RosterEntry& entry = roster_.at(index);
    if (entry.isBot) return false;
    // Operators and squelched users keep the icon of their standing.
    if (!chat::IsOperator(entry.flags) && !chat::IsSquelched(entry.flags))
        list_.ChangeIcon(list_.FindName(user), iconNumber);
    entry.isBot = true;
    return true;
}

bool Interbot::iChaz(const std::string& user) { return markBot(user, 11); }
bool Interbot::iHades(const std::string& user) { return markBot(user, 12); }
bool Interbot::iPhatBot(const std::string& user) { return markBot(user, 13); }
bool Interbot::iRaiBot(const std::string& user) { return markBot(user, 14); }
bool Interbot::iRaptor(const std::string& user) { return markBot(user, 15); }
bool Interbot::iSaneBot(const std::string& user) { return markBot(user, 16); }
bool Interbot::iSubBot(const std::string& user) { return markBot(user, 17); }
bool Interbot::iUltimate(const std::string& user) { return markBot(user, 18); }
bool Interbot::iWinters(const std::string& user) { return markBot(user, 19); }
bool Interbot::iFeLKBoT(const std::string& user) { return markBot(user, 20); }

}  // namespace moderation
