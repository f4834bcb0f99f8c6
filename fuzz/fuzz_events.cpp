// Random event lines through the parser and the chat handlers. The first byte of an input sets
// the option boxes; the rest is lines cut at LF (a CR before it is dropped). A line "T" fires
// the running timers. After every line the channel's roster and list must stay consistent, and
// the view must show exactly what the list holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat/ChannelList.h"
#include "chat/ChannelRoster.h"
#include "chat/ChatEvents.h"
#include "chat/EventParser.h"
#include "chat/WhoisProbe.h"
#include "chat/ChannelState.h"
#include "settings/Options.h"
#include "settings/Switches.h"
#include "text/Text.h"
#include "output/Output.h"
#include "ui/View.h"
#include "presenter/Presenter.h"
#include "support/RecordingView.cpp"

namespace {

// The recording view, with every list call checked to stay inside the list it was told of.
class ListView : public fake::RecordingView {
public:
    // Positions count from 1, and count() + 1 is allowed because it appends: with 3 items, 1 to 4
    // pass and 5 aborts. The check has to run before the base class call, which changes the items
    // that count() measures.
    void listInsert(int position, const std::string& text, int icon) override {
        if (position < 1 || position > count() + 1) Fail("insert outside the list");
        RecordingView::listInsert(position, text, icon);
    }
    void listRemove(int position) override {
        if (position < 1 || position > count()) Fail("remove outside the list");
        RecordingView::listRemove(position);
    }
    void listSetIcon(int position, int icon) override {
        if (position < 1 || position > count()) Fail("icon outside the list");
        if (icon < 0 || icon > 21) Fail("icon number outside 0..21");
        RecordingView::listSetIcon(position, icon);
    }
    // The panes are not looked at; keeping them would only cost memory.
    void append(ui::Pane, std::string_view, ui::Rgb) override {}
    int count() const { return static_cast<int>(items.size()); }

    // Aborting makes the fuzzer stop and keep the input that broke the rule. Being noreturn, it
    // lets the callers go on as if the tested condition held.
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
};

// A timer that does not run by itself. Starting it only marks it active, and the interval is
// stored for interval() to report; ManualClock::fire() runs the callback whatever the interval is.
struct ManualTimer : platform::Timer {
    void setCallback(std::function<void()> cb) override { callback = std::move(cb); }
    void setInterval(std::uint64_t ms) override { ms_ = ms; }
    std::uint64_t interval() const override { return ms_; }
    void setSingleShot(bool) override {}
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    std::function<void()> callback;
    std::uint64_t ms_ = 0;
    bool active = false;
};

// Time and timers in one object, both moved only by fire(), so the same input gives the same run.
// The random number is fixed at 0 for the same reason.
struct ManualClock : platform::Clock, platform::TimerFactory {
    std::uint64_t tickMs() const override { return now; }
    std::string timeOfDay() const override { return "12:00:00"; }
    void reseed() override {}
    double random() override { return 0; }
    std::unique_ptr<platform::Timer> createTimer() override {
        auto t = std::make_unique<ManualTimer>();
        // The caller owns the timer and the clock keeps a bare pointer to it, so a timer must stay
        // alive for as long as fire() may still be called.
        timers.push_back(t.get());
        return t;
    }
    void fire() {
        // Time moves before the callbacks run, so they already see the later tick: the first "T"
        // takes it from 1000 to 4000. The loop walks the vector itself, so a callback must not
        // create another timer.
        now += 3000;
        for (ManualTimer* t : timers)
            if (t->active && t->callback) t->callback();
    }
    std::uint64_t now = 1000;
    std::vector<ManualTimer*> timers;
};

// Reports a connection at all times and drops what is sent, so code that asks for the state first
// is not held back by it.
struct UpSocket : platform::Socket {
    void setListener(platform::SocketListener*) override {}
    void connectTo(const std::string&, int) override {}
    void send(std::string_view) override {}
    void close() override {}
    State state() const override { return State::Connected; }
};

struct Sends : net::Outbox {
    void AddSend(std::string_view) override {}
    void MeSay(std::string_view) override {}
    void wSendData(std::string_view) override {}
    void ClearSend() override {}
    void RejoinedAt(std::uint64_t) override {}
    bool loggedOn() const override { return true; }
};
struct Moderation : chat::ModerationHooks {
    void ProtectUser(const std::string&) override {}
    void TagCheck(const std::string&) override {}
    void ProtectAll() override {}
    void AutoDesignate(const std::string&) override {}
    void DesignateNext() override {}
    void ParseInterbot(const std::string&, std::string_view) override {}
};
struct Commands : chat::CommandHooks {
    void RunCommand(const std::string&, std::string_view) override {}
    void RejoinChannel() override {}
};

// Compares the three copies of the channel's state: the roster by itself, then the list against
// the view item by item, then the count in the label.
void Check(const chat::ChannelRoster& roster, const chat::ChannelList& list, const ListView& view) {
    std::vector<const chat::RosterEntry*> e;
    for (const auto& entry : roster.entries()) e.push_back(&entry);
    if (e.empty() || static_cast<int>(e.size()) != roster.size()) ListView::Fail("roster array empty or miscounted");
    for (std::size_t i = 0; i < e.size(); ++i) {
        // A roster without users is one entry with a blank name, not an empty array. That entry
        // may only stand alone, and the checks of field lengths and lookup skip it.
        if (e[i]->name.empty() && e.size() != 1) ListView::Fail("blank roster entry beside others");
        if (!e[i]->name.empty() && (e[i]->product.size() != 4 || e[i]->flags.size() != 4)) ListView::Fail("fixed field not four long");
        if (&roster.at(static_cast<int>(i)) != e[i]) ListView::Fail("roster index and order disagree");
        // The lookup is given the name in lower case and must still find the entry as it is
        // spelled. With names unique regardless of case, as tested below, only one index can be
        // right.
        if (!e[i]->name.empty() && roster.GetRosterIndex(text::Lower(e[i]->name)) != static_cast<int>(i))
            ListView::Fail("roster name lookup misses its entry");
        for (std::size_t j = i + 1; j < e.size(); ++j)
            if (text::IEquals(e[i]->name, e[j]->name)) ListView::Fail("roster names not unique");
    }
    // This comes before the loop, which indexes the view's items by the list's count and would
    // read past their end if the view had fewer.
    if (list.count() != view.count()) ListView::Fail("the view shows another number of items");
    for (int p = 1; p <= list.count(); ++p) {
        const auto& shown = view.items[static_cast<std::size_t>(p - 1)];
        if (shown.text != list.text(p) || shown.icon != list.icon(p)) ListView::Fail("the view shows another item");
        // The list may hold a name more than once, and FindName must give the first. For "a", "B",
        // "A" at p = 3, first stays 1. The search needs no bound, since it stops at p at the
        // latest.
        int first = 1;
        while (!text::IEquals(view.items[static_cast<std::size_t>(first - 1)].text, shown.text)) ++first;
        if (list.FindName(shown.text) != first) ListView::Fail("FindName misses the first item of the name");
    }
    // Searching from the end skips a "  (" inside the channel name. For "Home  (3)" open is 4 and
    // the size 9, so the count is the 1 character at 7, "3". An empty label fails on npos before
    // back() is called.
    const std::size_t open = view.channelLabel.rfind("  (");
    if (open == std::string::npos || view.channelLabel.back() != ')') ListView::Fail("label without a count");
    const std::string count = view.channelLabel.substr(open + 3, view.channelLabel.size() - open - 4);
    if (count != std::to_string(list.count())) ListView::Fail("label count differs from the list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ListView view;
    chat::ChannelState channel;
    settings::Options options;
    settings::Switches boxes;
    // Each of the low seven bits is one setting, and the top bit is not used. For example 0x49 is
    // 64 + 8 + 1: debug view and commands on, with "!" as the trigger.
    const std::uint8_t mode = data[0];
    boxes.Set(ui::Box::DebugView, mode & 1);
    boxes.Set(ui::Box::InterBot, mode & 2);
    options.showInterbot = mode & 4;
    options.useCommands = mode & 8;
    options.showEnterLeave = mode & 16;
    boxes.Set(ui::Box::Protection, mode & 32);
    options.trigger = (mode & 64) ? "!" : "";
    output::Output out(view, channel.botName());
    // The clock is declared ahead of the probe and the events that are given it, so it is
    // destroyed after them.
    ManualClock clock;
    UpSocket socket;
    Sends send;
    Moderation moderation;
    Commands commands;
    chat::ChannelRoster roster;
    presenter::Presenter shown(view);
    chat::ChannelList list(shown, out, channel);
    chat::WhoisProbe probe(boxes, socket, send, clock);
    chat::ChatEvents events(chat::ChatParts{channel, options, boxes, roster, list, shown, out, probe, send, moderation, commands,
                                            clock, [] {}});
    chat::EventParser parser(events, out);
    // Check() wants a label with a count after the very first line, even if that line changes
    // nothing in the list.
    list.RefreshChannelLabel();

    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        // The last line may lack its LF. Without the test, npos + 1 would wrap to 0, rest would
        // stay as it was and the loop would not end.
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == "T")
            clock.fire();
        else if (!line.empty())
            parser.ParseEvent(std::string(line));  // a copy of its own, so ASan sees reads past it
        // Runs after blank lines and timer steps too, so a broken rule is caught at the step that
        // caused it.
        Check(roster, list, view);
    }
    return 0;
}
