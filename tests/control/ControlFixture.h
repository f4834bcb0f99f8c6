#pragma once
#include <memory>
#include <string>
#include <vector>

#include "control/ControlServer.h"
#include "control/QuestionRouter.h"
#include "json/Json.h"
#include "platform/LocalServer.h"
#include "presenter/Presenter.h"
#include "support/FakeLocalTime.h"
#include "support/RecordingView.h"
#include "support/VirtualClock.h"

namespace fake {

// One client connection that keeps what the server wrote. A stalled client never reads: what
// is written stays unsent until the test drains it.
struct LocalClient : platform::LocalClient {
    void setListener(platform::LocalClientListener* l) override { listener = l; }
    void write(std::string_view bytes) override {
        written += bytes;
        if (stalled) unsent += bytes.size();
    }
    std::size_t unsentBytes() const override { return unsent; }
    void closeAfterWrites() override { closing = true; }
    platform::PeerCredentials peer() const override { return credentials; }

    void send(const std::string& bytes) { listener->onData(bytes); }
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
    std::size_t unsent = 0;
    bool stalled = false;
    bool closing = false;
};

struct LocalServer : platform::LocalServer {
    bool listen(const std::string& p, std::string*) override {
        path = p;
        return true;
    }
    void setAcceptor(std::function<void(std::unique_ptr<platform::LocalClient>)> a) override { accept = std::move(a); }
    void close() override { path.clear(); }
    std::string path;
    std::function<void(std::unique_ptr<platform::LocalClient>)> accept;
};

struct Bot : control::Bot {
    std::string botName() const override { return "Bot\xe9"; }
    std::string phase() const override { return "logged on"; }
    std::string channel() const override { return "Home"; }
    std::string programDir() const override { return "/srv/bot"; }
    void submit(const std::string& line) override { submitted.push_back(line); }
    bool act(const std::string& action, const std::string& user) override {
        if (action != "ban" && action != "connect") return false;
        actions.push_back(action + "|" + user);
        return true;
    }
    void clickBox(settings::Switch box, bool on) override { boxes.emplace_back(box, on); }
    void reload() override { ++reloads; }
    void stop() override { ++stops; }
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
protected:
    // A new client of the given user; the server owns it, the pointer stays good while it is served.
    fake::LocalClient* connect(unsigned uid = kOwnUid) {
        auto c = std::make_unique<fake::LocalClient>();
        c->credentials = {true, uid, 4242};
        fake::LocalClient* raw = c.get();
        transport.accept(std::move(c));
        pass();
        return raw;
    }
    void pass() { clock.advance(1); }
    void request(fake::LocalClient* c, const std::string& line) {
        c->send(line + "\n");
        pass();
    }
    void talk(output::Pane pane, const std::string& text) { view.append(pane, text + "\r\n", output::colour::kWhite); }

    fake::RecordingView screen;
    fake::FakeLocalTime time;
    presenter::Presenter view{screen};
    fake::VirtualClock clock;
    fake::LocalServer transport;
    fake::Bot bot;
    ControlServer server{transport, view, bot, clock, clock, time, ControlServer::Identity{"felkbotd", "0.98", kOwnUid}, 50};
    QuestionRouter questions{screen};
};

}  // namespace control
