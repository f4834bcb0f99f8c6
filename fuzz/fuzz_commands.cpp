// Remote and console commands from speakers of every level, over a populated roster and lists,
// through the real send queue onto a scripted socket. Nothing may crash, and no line that the
// queue receives or the socket sends may carry a CR, LF or NUL inside it.
//
// Input: byte 0 picks the speaker, byte 1 holds switches (console line, operator status, the
// interbot box, an echo outcome), the rest is the command text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChannelState.h"
#include "commands/AntiIdle.h"
#include "commands/CommandInterpreter.h"
#include "commands/ConsoleCommands.h"
#include "commands/ListReplies.h"
#include "commands/Ping.h"
#include "moderation/ListCommands.h"
#include "moderation/Lists.h"
#include "moderation/Protection.h"
#include "net/SendQueue.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/Switches.h"
#include "support/RecordingView.cpp"
#include "support/LoggedOnGate.h"
#include "support/ScriptedSocket.h"

namespace {

// Time moves only when step() fires a timer, so minutes of queue and idle delays cost no real
// waiting. It serves as both tick source and timer factory, which keeps due times and tickMs() on
// one scale. The timers list holds raw pointers that each timer removes in its destructor, so this
// object must outlive every timer it made.
class Clock : public platform::Clock, public platform::TimerFactory {
public:
    struct T : platform::Timer {
        Clock* c;
        std::function<void()> cb;
        std::uint64_t ms = 0, due = 0;
        bool single = false, active = false;
        explicit T(Clock* clock) : c(clock) {}
        ~T() override { std::erase(c->timers, this); }
        void setCallback(std::function<void()> f) override { cb = std::move(f); }
        void setInterval(std::uint64_t v) override { ms = v; }
        std::uint64_t interval() const override { return ms; }
        void setSingleShot(bool s) override { single = s; }
        // The due time is fixed here from the interval then set. A later setInterval() does not
        // move it, while calling start() again counts afresh from now.
        void start() override {
            active = true;
            due = c->now + ms;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
    };
    std::uint64_t tickMs() const override { return now; }
    std::string timeOfDay() const override { return "12:00:00"; }
    void reseed() override {}
    double random() override { return 0.5; }
    std::unique_ptr<platform::Timer> createTimer() override {
        auto t = std::make_unique<T>(this);
        timers.push_back(t.get());
        return t;
    }
    // Fires the earliest due timer; false when none is active.
    bool step() {
        // On equal due times the timer created first wins, because the comparison is strict.
        T* next = nullptr;
        for (T* t : timers)
            if (t->active && (!next || t->due < next->due)) next = t;
        if (!next) return false;
        // Jumps straight to the due time: with now at 500,000,000 and a timer due at 500,003,000,
        // now becomes the latter. A due time already past leaves now alone, so ticks never run
        // backwards.
        if (next->due > now) now = next->due;
        // The timer's state is settled before its callback runs, so a single-shot timer that
        // restarts itself in the callback stays active. A repeating timer with interval 0 is moved
        // on by 1 ms, otherwise it would stay due at the same tick.
        if (next->single) next->active = false;
        else next->due = now + (next->ms ? next->ms : 1);
        if (next->cb) next->cb();
        return true;
    }
    // Starts well above zero because Populate() subtracts up to 5,000 ms from it in unsigned
    // arithmetic.
    std::uint64_t now = 500'000'000;
    std::vector<T*> timers;
};

// The bodies are empty so that a command which asks for a shutdown, a refresh or a box click
// leaves the world running and its switches unchanged.
class Control : public commands::SessionControl {
public:
    void RefreshSettings() override {}
    void Shutdown() override {}
    void ClickBox(ui::Box, bool) override {}
};

// Constant figures, unrelated to Clock: the uptime stays at 1 day, 10 hours, 17 minutes and 36
// seconds however far the virtual time advances.
class System : public platform::SystemInfo {
public:
    std::uint64_t totalPhysicalBytes() const override { return 8ULL << 30; }
    std::uint64_t totalSwapBytes() const override { return 1ULL << 30; }
    int freeResourcesPercent() const override { return 55; }
    std::uint64_t uptimeMs() const override { return 123'456'789; }
};

class Resolver : public platform::Resolver {
public:
    // The input chooses the outcome through the length of the host name: "abc" gets an empty
    // answer, "abcd" gets the address. The callback runs before this call returns.
    void resolveIPv4(const std::string& host, std::function<void(std::string)> done) override {
        done(host.size() % 3 == 0 ? std::string() : "10.1.2.3");
    }
};

class Echo : public platform::IcmpEcho {
public:
    int status = 0;
    void echo(const std::string&, const std::string&, std::uint32_t,
              std::function<void(platform::EchoResult)> done) override {
        done({status, 17, "explanation"});
    }
};

// Checks every line that reaches the queue.
class CheckedOutbox : public net::Outbox {
public:
    explicit CheckedOutbox(net::SendQueue& q) : q_(q) {}
    // Checking before forwarding makes the abort happen while the command that built the text is
    // still on the call stack.
    void AddSend(std::string_view t) override {
        Check(t);
        q_.AddSend(t);
    }
    void ClearSend() override { q_.ClearSend(); }
    void MeSay(std::string_view t) override {
        Check(t);
        q_.MeSay(t);
    }
    void RejoinedAt(std::uint64_t tick) override { q_.RejoinedAt(tick); }
    bool loggedOn() const override { return q_.loggedOn(); }
    // The length test comes first, as size() - 2 would wrap around for a shorter text. "hi\r\n"
    // passes, and "a\r\nb\r\n" aborts because a CR LF remains once the last two characters are cut
    // off.
    void wSendData(std::string_view t) override {
        // A direct write is one line ended by CR LF, nothing inside it.
        if (t.size() < 2 || t.substr(t.size() - 2) != "\r\n") std::abort();
        Check(t.substr(0, t.size() - 2));
        q_.wSendData(t);
    }
    static void Check(std::string_view t) {
        // The explicit length 3 is needed: built from the literal alone, the view would stop at
        // the NUL and leave it out of the search.
        if (t.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) std::abort();
    }

private:
    net::SendQueue& q_;
};

// Members are built in the order they are declared and refer to earlier ones, so a new member
// belongs below everything it is given.
struct World {
    World() : dir(MakeDir()) {
        channel.SetBotName("Relay");
        channel.SetServer("srv.example");
        channel.SetCurrentChannel("Home");
        options.trigger = "!";
        options.idleType = 3;
        options.idleIntervalMs = 60'000;
        queue.Follow(&loggedOn);
        socket.forceState(platform::Socket::State::Connected);
        // Fills each command's required level from its key's default through a pointer to member,
        // without reading Options.ini.
        for (const auto& k : commands::RequirementKeys()) reqs.*(k.field) = k.defaultLevel;
        Populate();
    }
    ~World() { std::filesystem::remove_all(dir); }

    static std::string MakeDir() {
        // mkdtemp replaces the six X's in the string's own buffer, so d itself then holds the real
        // directory name.
        std::string d = (std::filesystem::temp_directory_path() / "fuzz_commands_XXXXXX").string();
        return mkdtemp(d.data()) ? d : std::string("/tmp");
    }

    void Populate() {
        // Includes neighbouring levels such as 9, 10, 11 and 20, 21, so that a comparison off by
        // one can show up.
        const int levels[] = {0, 9, 10, 11, 20, 21, 30, 40, 60, 70, 80, 85, 90, 100};
        std::vector<moderation::AccessEntry> users;
        for (int l : levels) users.push_back({l, "user" + std::to_string(l)});
        lists.SetUsers(users);
        lists.SetSafe({"user100", "*safe*", "Relay"});
        lists.SetDes({"user90"});
        lists.SetShit({{"*evil*", "Tagbanned."}, {"spam", "go away"}});
        roster.ClearRoster();
        for (int i = 0; i < 6; ++i)
            roster.AddRoster("chatter" + std::to_string(i), "CHAT", "0000", false, clock.now - 1000 * i);
        roster.AddRoster("evil1", "STAR", "0002", false, clock.now);
    }

    std::string dir;
    settings::SettingsStore settings{dir + "/Options.ini", nullptr};
    chat::ChannelState channel;
    settings::Options options;
    settings::OptionsWriter optionsWriter{settings, options};
    settings::Switches boxes;
    fake::ScriptedSocket socket;
    Clock clock;
    fake::DiscardView view;
    output::Output output{view, channel.botName()};
    fake::LoggedOnGate loggedOn;
    // The clock goes in twice, once for the ticks and once to create timers.
    net::SendQueue queue{channel, boxes, socket, clock, clock, output};
    // The command parts below are given this wrapper and not the queue, so what they send is
    // checked on its way in.
    CheckedOutbox out{queue};
    moderation::Lists lists{dir, output};
    chat::ChannelRoster roster;
    moderation::Protection protection{lists, roster, out, boxes};
    moderation::ListCommands listCommands{lists, out, output, view};
    settings::CommandRequirements reqs;
    System system;
    Resolver resolver;
    Echo echo;
    commands::AntiIdle idle{optionsWriter, settings, out, clock, clock, system, socket, view};
    commands::Ping ping{out, output, resolver, echo};
    commands::ListReplies replies{lists, out, output};
    Control control;
    commands::CommandParts parts{channel, options, boxes, out, output, lists, protection, listCommands, roster, reqs, idle, ping, replies, control,
                                 clock, system};
    commands::CommandInterpreter interpreter{parts};
    commands::ConsoleCommands console{parts, interpreter};
};

void CheckWire(const std::string& wire) {
    // Every line on the wire ends with CR LF and has no CR, LF or NUL inside it.
    std::size_t start = 0;
    // A lone CR or LF inside a line aborts, as do trailing bytes without CR LF; an empty wire
    // passes. A full CR LF inside a message would merely look like two lines here, which is why
    // CheckedOutbox tests the text earlier.
    while (start < wire.size()) {
        const std::size_t end = wire.find("\r\n", start);
        if (end == std::string::npos) std::abort();
        CheckedOutbox::Check(std::string_view(wire).substr(start, end - start));
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and kept for the whole process, so lists, roster and clock carry over from one
    // input to the next. The object is never deleted, so the exit handler removes the directory;
    // it uses a static copy of the path because a lambda without captures can reach that.
    static World* w = [] {
        auto* world = new World;
        static std::string dir = world->dir;
        std::atexit([] { std::filesystem::remove_all(dir); });
        return world;
    }();
    if (size < 2) return 0;
    const auto& users = w->lists.users();
    const std::uint8_t pick = data[0], flags = data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    // With 14 users, picks 0 to 223 choose a user by remainder and 224 to 254 give the stranger.
    // An empty list makes the condition false before the remainder is taken, so nothing divides by
    // zero.
    std::string speaker = pick < users.size() * 16 ? users[pick % users.size()].name : "stranger";
    if (pick == 255) speaker = "odd\r\nname";

    // These switches are set from the flags for every input, so none keeps its value from the one
    // before. For the echo status, 0x08 wins when 0x10 is set too.
    w->channel.SetOps(flags & 0x02);
    w->boxes.Set(ui::Box::InterBot, flags & 0x04);
    w->echo.status = (flags & 0x08) ? 11003 : (flags & 0x10) ? platform::icmp::kCannotOpen : 0;
    if (flags & 0x20) w->options.disabledPrefixes = {"/ba", "<>", "/ki", "<>"};
    else w->options.disabledPrefixes = {"<>", "<>", "<>", "<>"};

    // A console line ignores the speaker chosen above.
    if (flags & 0x01) w->console.ConsoleCommand("/" + text);
    else w->interpreter.RunCommand(speaker, text);

    // What the queue holds now is everything AddSend received since the last drain.
    for (const std::string& line : w->queue.entries()) CheckedOutbox::Check(line);

    // Drain the queue onto the socket, then check the bytes.
    for (int i = 0; i < 10'000 && w->clock.step(); ++i) {
        // Repeating timers would keep step() returning true up to the cap, so the loop also stops
        // once a single empty entry is left and no idle is running. The test follows the step, so
        // at least one active timer fires.
        if (w->queue.entries().size() == 1 && w->queue.entries().front().empty() && !w->idle.running()) break;
    }
    CheckWire(w->socket.wire);
    // Emptied after the check, so the next input is judged on its own bytes.
    w->socket.wire.clear();
    w->socket.sends.clear();

    // Keep the lists and the roster from growing without bound.
    if (w->lists.users().size() > 200 || w->lists.safe().size() > 200 || w->lists.shit().size() > 200 ||
        w->lists.autodes().size() > 200)
        w->Populate();
    // Stored idles pile up in Options.ini; start it afresh now and then so runs stay quick.
    std::error_code ec;
    // On failure file_size returns the largest value, which passes the size test, so ec must be
    // tested as well.
    if (std::filesystem::file_size(w->dir + "/Options.ini", ec) > 16'384 && !ec)
        std::filesystem::remove(w->dir + "/Options.ini", ec);
    // An idle started by this input would otherwise go on sending during the next one. Stopping it
    // after the drain lets its messages be checked first.
    w->idle.Stop();
    return 0;
}
