/*
 * Puts a ControlServer between in-memory fakes, so that tests can talk to it without a socket, a
 * real clock or a real bot. A test calls connect to hand the server a client, sends it JSON lines
 * through request, and reads the server's answers from the client's written text and the bot's
 * side from the values recorded in fake::Bot. Nothing runs by itself: pass moves the virtual clock
 * on, which lets the server do the work it has put off. The dialog controls and the look write
 * into one shared list of changes, so their order can be compared.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/ControlServer.h"
#include "control/QuestionRouter.h"
#include "json/Json.h"
#include "platform/LocalServer.h"
#include "presenter/Presenter.h"
#include "session/Controls.h"
#include "support/FakeLocalTime.h"
#include "support/RecordingView.h"
#include "support/VirtualClock.h"
#include "ui/AppearanceControls.h"

namespace fake {

// One client connection that keeps what the server wrote. A stalled client never reads: what
// is written stays unsent until the test drains it.
struct LocalClient : platform::LocalClient {
    // The server owns the client, and its text goes with it. A test that needs the last bytes
    // written before the end sets keep to a string that outlives the client.
    ~LocalClient() override {
        if (keep) *keep = written;
    }
    void setListener(platform::LocalClientListener* l) override { listener = l; }
    // The text is recorded even for a stalled client, so a test can see what was sent as well as
    // how much is waiting. Without stalled, the bytes count as taken at once.
    void write(std::string_view bytes) override {
        written += bytes;
        if (stalled) unsent += bytes.size();
    }
    std::size_t unsentBytes() const override { return unsent; }
    // Merely noted: the object lives on until the server destroys it, and tests read the flag.
    void closeAfterWrites() override { closing = true; }
    platform::PeerCredentials peer() const override { return credentials; }

    // Goes straight into the server's listener, which must have been set by then; the bytes may
    // hold part of a line or several lines.
    void send(const std::string& bytes) { listener->onData(bytes); }
    // The count is cleared first, so that a server asking unsentBytes from within onWritten finds
    // room.
    void drain() {
        unsent = 0;
        listener->onWritten();
    }
    // Every JSON line written so far.
    std::vector<json::Value> messages() const;
    std::vector<std::string> kinds() const;

    platform::LocalClientListener* listener = nullptr;
    platform::PeerCredentials credentials;
    std::string written;
    std::string* keep = nullptr;  // takes what was written when the server lets the client go
    std::size_t unsent = 0;
    bool stalled = false;
    bool closing = false;
};

struct LocalServer : platform::LocalServer {
    // Succeeds for whatever path it is given and leaves the error text alone.
    bool listen(const std::string& p, std::string*) override {
        path = p;
        return true;
    }
    // Keeps the one acceptor set last; calling accept plays the part of a new connection. A second
    // server on the same transport therefore takes over the clients that follow.
    void setAcceptor(std::function<void(std::unique_ptr<platform::LocalClient>)> a) override { accept = std::move(a); }
    void close() override { path.clear(); }
    std::string path;
    std::function<void(std::unique_ptr<platform::LocalClient>)> accept;
};

// Dialog controls that answer from a few values and record each change as one line.
struct Controls : session::Controls {
    // The answer names the setting that was asked for, so a value found in a dialog's copy proves
    // where it was read.
    std::string ReadSetting(const std::string& section, const std::string& key, std::size_t) override {
        return section + "/" + key;
    }
    std::string ReadLongSetting(const std::string&, const std::string&) override { return "a long idle"; }
    // A recognisable word, which a test can search for in everything the server wrote.
    std::string ReadPassword(std::size_t) override { return "secret"; }
    void WriteSetting(const std::string& section, const std::string& key, const std::string& value) override {
        changes.push_back("setting " + section + "/" + key + "=" + value);
    }
    void WritePassword(const std::string& plain) override { changes.push_back("password " + plain); }
    std::string settingsPath() const override { return "/srv/bot/Options.ini"; }
    session::ConnectionChoice connection() const override {
        return {settings::ConnectionType::Socks5, "proxy:1080", 9000};
    }
    void SetConnection(settings::ConnectionType type, const std::string& host, const std::string& wait) override {
        changes.push_back("connection " + std::to_string(static_cast<int>(type)) + " " + host + " " + wait);
    }
    commands::RequirementTexts requirementTexts() override { return {"20", "60"}; }
    void SetRequirementTexts(const commands::RequirementTexts& texts) override {
        std::string joined;
        for (const std::string& t : texts) joined += " " + t;
        changes.push_back("requirements" + joined);
    }
    // Only the database list holds entries; the other lists look empty, though changes to them are
    // still recorded.
    std::size_t listSize(List list) const override { return list == List::Database ? users.size() : 0; }
    session::ListEntry listEntry(List, std::size_t index) const override { return users.at(index); }
    // Matches the exact spelling and gives -1 for a name that is not there, as for every name in
    // the other lists.
    int findEntry(List list, const std::string& name) const override {
        for (std::size_t i = 0; list == List::Database && i < users.size(); ++i)
            if (users[i].name == name) return static_cast<int>(i);
        return -1;
    }
    void AddEntry(List list, const session::ListEntry& e) override {
        changes.push_back("add " + std::to_string(static_cast<int>(list)) + " " + e.name + " " +
                          std::to_string(e.level) + " " + e.reason);
        if (list == List::Database) users.push_back(e);
    }
    // Replaces in place and keeps any other entry of the same name, so an index here can differ
    // from the one in a dialog's copy, where such an entry is dropped.
    int ReplaceEntry(List list, int index, const session::ListEntry& e) override {
        changes.push_back("replace " + std::to_string(static_cast<int>(list)) + " #" + std::to_string(index) + " " +
                          e.name + " " + std::to_string(e.level));
        if (list == List::Database) users.at(static_cast<std::size_t>(index)) = e;
        return index;
    }
    void DeleteEntry(List list, int index) override {
        changes.push_back("delete " + std::to_string(static_cast<int>(list)) + " #" + std::to_string(index));
        if (list == List::Database) users.erase(users.begin() + index);
    }
    void SaveList(List list) override { changes.push_back("save " + std::to_string(static_cast<int>(list))); }

    // The order counts: bob is at index 1, which is the "#1" in the expected changes.
    std::vector<session::ListEntry> users{{"alice", 50, ""}, {"bob", 20, ""}};
    std::vector<std::string> changes;
};

// A look that answers from fixed values, records each change as one line, and refuses a size
// under 1 point with the bot's message.
struct Look : ui::AppearanceControls {
    // Writes into a list owned by someone else, which has to outlive the look.
    explicit Look(std::vector<std::string>& record) : changes(record) {}
    std::string paneFont() const override { return "Courier New"; }
    int paneSize() const override { return 11; }
    output::Rgb listColour() const override { return {255, 128, 0}; }
    // The byte 0xE9 is the accented e in Windows-1252, the encoding used inside the bot; on the
    // socket the name has to turn up as UTF-8.
    std::string listFont() const override { return "Caf\xe9 Sans"; }
    void SaveFont(const std::string& family) override { changes.push_back("paneFont " + family); }
    bool SetSize(int points) override {
        if (points < 1) {
            refusals->showMessage(output::MessageIcon::Error, "Error", "Font size not supported");
            return false;
        }
        changes.push_back("paneFontSize " + std::to_string(points));
        return true;
    }
    bool SaveColors(int red, int green, int blue) override {
        changes.push_back("listColour " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
        return true;
    }
    bool SetListFont(const std::string& family) override {
        changes.push_back("listFont " + family);
        return true;
    }
    std::vector<std::string>& changes;
    // Must be set before a size under 1 is tried, as the refusal goes through it. The
    // ControlFixture constructor does that.
    output::Questions* refusals = nullptr;
};

struct Bot : control::Bot {
    std::string botName() const override { return "Bot\xe9"; }
    std::string phase() const override { return "logged on"; }
    std::string channel() const override { return "Home"; }
    std::string programDir() const override { return "/srv/bot"; }
    void submit(const std::string& line) override { submitted.push_back(line); }
    // Knows two actions. False for the rest is what lets the server tell the client that an action
    // is unknown.
    bool act(const std::string& action, const std::string& user) override {
        if (action != "ban" && action != "connect") return false;
        actions.push_back(action + "|" + user);
        return true;
    }
    void clickBox(settings::Switch box, bool on) override { boxes.emplace_back(box, on); }
    session::Controls& controls() override { return dialogControls; }
    ui::AppearanceControls& appearance() override { return look; }
    std::string whisperLine(int n) override { return "/w user" + std::to_string(n) + " "; }
    void reload() override { ++reloads; }
    void stop() override { ++stops; }
    Controls dialogControls;
    // Has to stay below dialogControls, whose list of changes it takes a reference to while the
    // Bot is being built.
    Look look{dialogControls.changes};
    std::vector<std::string> submitted;
    std::vector<std::string> actions;
    std::vector<std::pair<settings::Switch, bool>> boxes;
    int reloads = 0, stops = 0;
};

}  // namespace fake

namespace control {

inline constexpr unsigned kOwnUid = 1000;

// A control server on fake transport, in front of a recording screen, on a virtual clock.
class ControlFixture {
public:
    // Done in the body, when questions, the last member, is built as well.
    ControlFixture() { bot.look.refusals = &questions; }

    // A new client of the given user; the server owns it, the pointer stays good while it is served.
    fake::LocalClient* connect(unsigned uid = kOwnUid) {
        auto c = std::make_unique<fake::LocalClient>();
        // Set before the client is handed over, because the server decides by the user id whether
        // to serve it.
        c->credentials = {true, uid, 4242};
        // Taken before the move, which leaves c empty.
        fake::LocalClient* raw = c.get();
        transport.accept(std::move(c));
        pass();
        return raw;
    }
    // One millisecond is enough to run what the server has put off to its next turn.
    void pass() { clock.advance(1); }
    void request(fake::LocalClient* c, const std::string& line) {
        c->send(line + "\n");
        pass();
    }
    // The "\r\n" ends the line; text appended without it stays open, and the next append to that
    // pane continues it.
    void talk(output::Pane pane, const std::string& text) { view.append(pane, text + "\r\n", output::colour::kWhite); }

    // Members are built from the top down and destroyed from the bottom up, so whatever the server
    // refers to stands above it. It gets the same clock twice, so one advance drives both uses.
    // The final 50 is the number of lines kept for a pane, small enough for a test to overrun.
    fake::RecordingView screen;
    fake::FakeLocalTime time;
    presenter::Presenter view{screen};
    fake::VirtualClock clock;
    fake::LocalServer transport;
    fake::Bot bot;
    ControlServer server{transport, view, bot, clock, clock, time, ControlServer::Identity{"felkbotd", "0.98", kOwnUid}, 50};
    QuestionRouter questions{screen, QuestionRouter::OwnScreen::AnswersAtOnce};
};

}  // namespace control
