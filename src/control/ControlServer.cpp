#include "control/ControlServer.h"

#include <algorithm>

#include "control/DialogControls.h"
#include "control/Protocol.h"
#include "text/Cp1252.h"

namespace control {

struct ControlServer::Client : platform::LocalClientListener {
    Client(ControlServer& s, std::unique_ptr<platform::LocalClient> l) : server(s), link(std::move(l)) {
        link->setListener(this);
    }
    ~Client() override { link->setListener(nullptr); }
    void onData(std::string bytes) override { server.received(*this, bytes); }
    void onWritten() override { server.written(*this); }
    void onClosed() override { server.clientGone(*this); }
    bool served() const { return !closing && !gone; }

    ControlServer& server;
    std::unique_ptr<platform::LocalClient> link;
    std::string input;    // the unfinished request line
    std::string pending;  // gathered in this pass of the event loop
    std::uint64_t dropped = 0;  // lines lost since the client fell behind
    bool following = false;     // gets every pane line
    bool attached = false;      // gets every change of the screen
    bool window = false;        // an attached window: answers questions
    std::uint64_t attachedAs = 0;  // the order of attaching
    bool closing = false;
    bool gone = false;
};

namespace {

constexpr std::int64_t kMaxRequestedLines = 1 << 20;

std::string Utf8(const std::string& cp1252) { return text::Cp1252ToUtf8(cp1252); }

// An optional whole-number field of at least 0; false when it is there with another type.
bool CountField(const json::Value& message, const char* name, std::int64_t* value) {
    const json::Value* v = message.find(name);
    if (!v) return true;
    const std::optional<std::int64_t> n = v->asInteger();
    if (!n || *n < 0) return false;
    *value = std::min(*n, kMaxRequestedLines);
    return true;
}

bool BoolField(const json::Value& message, const char* name, bool* value) {
    const json::Value* v = message.find(name);
    if (!v) return true;
    if (!v->asBool()) return false;
    *value = *v->asBool();
    return true;
}

std::optional<settings::Switch> SwitchNamed(const std::string& name) {
    for (const settings::Switch s : {settings::Switch::AntiIdle, settings::Switch::DebugView, settings::Switch::Protection,
                                     settings::Switch::InterBot})
        if (BoxName(s) == name) return s;
    return std::nullopt;
}

std::string FieldError(const char* name, const char* type) {
    return std::string("field \"") + name + "\" must be " + type;
}

}  // namespace

ControlServer::ControlServer(platform::LocalServer& transport, presenter::Presenter& screen, Bot& bot,
                             platform::Clock& clock, platform::TimerFactory& timers, const platform::LocalTime& time,
                             Identity identity, std::size_t keptLines)
    : transport_(transport),
      screen_(screen),
      history_(time, keptLines),
      bot_(bot),
      clock_(clock),
      identity_(std::move(identity)),
      startTick_(clock.tickMs()),
      // What is queued in one pass goes to each client in one write.
      flushTimer_(platform::CreateSingleShotTimer(timers, 0, [this] { endOfPass(); })) {
    screen_.subscribe(*this);
    transport_.setAcceptor([this](std::unique_ptr<platform::LocalClient> link) { accept(std::move(link)); });
}

// The bot ends: the questions still open are withdrawn from their windows, which are told before
// the socket closes.
ControlServer::~ControlServer() {
    for (const OpenQuestion& q : questions_)
        if (q.to->served()) queue(*q.to, WithdrawnMessage(q.id));
    questions_.clear();
    flush();
    screen_.unsubscribe(*this);
    transport_.setAcceptor(nullptr);
    transport_.close();
}

// A line of the server's own in the log pane, through the presenter like every pane text.
void ControlServer::notice(const std::string& text, output::Rgb colour) {
    screen_.append(output::Pane::Log, text + "\r\n", colour);
}

bool ControlServer::Listen(const std::string& path) {
    std::string error;
    if (!transport_.listen(path, &error)) {
        notice("Control socket not served: " + text::Utf8ToCp1252(error), output::colour::kRed);
        return false;
    }
    notice("Control socket: " + text::Utf8ToCp1252(path), output::colour::kGreen);
    return true;
}

std::size_t ControlServer::clientCount() const {
    return static_cast<std::size_t>(std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->served(); }));
}

void ControlServer::accept(std::unique_ptr<platform::LocalClient> link) {
    clients_.push_back(std::make_unique<Client>(*this, std::move(link)));
    Client& c = *clients_.back();
    const platform::PeerCredentials peer = c.link->peer();
    if (!peer.known || peer.uid != identity_.uid) {
        // Told once for each user, so a client that keeps trying cannot fill the log.
        if (refusedUsers_.insert(peer.known ? peer.uid : ~0u).second)
            notice("Control socket: refused a client of user id " +
                               (peer.known ? std::to_string(peer.uid) + " (pid " + std::to_string(peer.pid) + ")"
                                           : std::string("unknown")) +
                               "; only user id " + std::to_string(identity_.uid) + " is served.",
                           output::colour::kRed);
        c.closing = true;
        c.link->closeAfterWrites();
        return;
    }
    std::string hello = "{\"kind\":\"hello\",\"protocol\":" + std::to_string(kProtocolVersion) + ",\"program\":";
    json::AppendString(hello, identity_.program);
    hello += ",\"version\":";
    json::AppendString(hello, identity_.version);
    hello += ",\"bot\":";
    json::AppendString(hello, Utf8(bot_.botName()));
    hello += ",\"dir\":";
    json::AppendString(hello, bot_.programDir());
    hello += "}\n";
    queue(c, hello);
}

void ControlServer::received(Client& c, const std::string& bytes) {
    if (!c.served()) return;
    c.input += bytes;
    std::size_t from = 0;
    for (std::size_t lf; c.served() && (lf = c.input.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::string_view line(c.input.data() + from, lf - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxClientLine) {
            refuse(c, "a request line is longer than 65536 bytes");
            continue;
        }
        handle(c, line);
    }
    if (!c.served()) return;
    c.input.erase(0, from);
    if (c.input.size() > kMaxClientLine) refuse(c, "a request line is longer than 65536 bytes");
}

bool ControlServer::handle(Client& c, std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
    std::string error;
    const std::optional<json::Value> message = json::Parse(line, &error, 16);
    if (!message) {
        refuse(c, "invalid JSON: " + error);
        return false;
    }
    if (!message->isObject()) {
        refuse(c, "a request is a JSON object");
        return false;
    }
    const json::Value* kind = message->find("kind");
    if (!kind || !kind->asString()) {
        refuse(c, FieldError("kind", "a text"));
        return false;
    }
    asking_ = &c;
    const bool good = request(c, *message, *kind->asString());
    asking_ = nullptr;
    return good;
}

bool ControlServer::TellAsker(output::MessageIcon icon, const std::string& title, const std::string& text) {
    if (!asking_ || !asking_->window || !asking_->served()) return false;
    queue(*asking_, MessageMessage(icon, title, text));
    return true;
}

bool ControlServer::request(Client& c, const json::Value& message, const std::string& kind) {
    if (kind == "status") {
        sendStatus(c);
    } else if (kind == "input") {
        const json::Value* text = message.find("text");
        if (!text || !text->asString()) {
            refuse(c, FieldError("text", "a text"));
            return false;
        }
        if (text->asString()->find_first_of("\r\n") != std::string::npos) {
            refuse(c, "field \"text\" must be one line");
            return false;
        }
        bot_.submit(text::Utf8ToCp1252(*text->asString()));
        queue(c, KindMessage("done"));
    } else if (kind == "tail") {
        std::int64_t lines = 20;
        bool follow = false;
        if (!CountField(message, "lines", &lines)) {
            refuse(c, FieldError("lines", "a whole number of at least 0"));
            return false;
        }
        if (!BoolField(message, "follow", &follow)) {
            refuse(c, FieldError("follow", "true or false"));
            return false;
        }
        sendTail(c, lines);
        c.following = c.following || follow;
    } else if (kind == "attach") {
        std::int64_t lines = static_cast<std::int64_t>(PaneHistory::kKeptLines);
        if (!CountField(message, "lines", &lines)) {
            refuse(c, FieldError("lines", "a whole number of at least 0"));
            return false;
        }
        const json::Value* window = message.find("window");
        if (window && !window->asBool()) {
            refuse(c, FieldError("window", "true or false"));
            return false;
        }
        const bool asWindow = window && *window->asBool();
        if (c.window && !asWindow) handBack(c);  // no longer asked
        attach(c, lines);
        c.window = asWindow;
    } else if (kind == "answer") {
        return answer(c, message);
    } else if (kind == "action") {
        const json::Value* action = message.find("action");
        const json::Value* user = message.find("user");
        if (!action || !action->asString()) {
            refuse(c, FieldError("action", "a text"));
            return false;
        }
        if (user && !user->asString()) {
            refuse(c, FieldError("user", "a text"));
            return false;
        }
        if (!bot_.act(*action->asString(), user ? text::Utf8ToCp1252(*user->asString()) : std::string())) {
            std::string why = "unknown action ";
            json::AppendString(why, *action->asString());
            refuse(c, why);
            return false;
        }
        queue(c, KindMessage("done"));
    } else if (kind == "box") {
        const json::Value* box = message.find("box");
        const json::Value* on = message.find("on");
        const std::optional<settings::Switch> which = box && box->asString() ? SwitchNamed(*box->asString()) : std::nullopt;
        if (!which) {
            refuse(c, FieldError("box", "one of \"antiIdle\", \"debugView\", \"protection\", \"interBot\""));
            return false;
        }
        if (!on || !on->asBool()) {
            refuse(c, FieldError("on", "true or false"));
            return false;
        }
        bot_.clickBox(*which, *on->asBool());
        queue(c, KindMessage("done"));
    } else if (kind == "reload") {
        bot_.reload();
        queue(c, KindMessage("done"));
    } else if (kind == "stop") {
        queue(c, KindMessage("done"));
        flush();
        bot_.stop();
    } else if (std::optional<DialogReply> reply = DialogRequest(bot_, message, kind)) {
        if (!reply->error.empty()) {
            refuse(c, reply->error);
            return false;
        }
        queue(c, reply->line);
    } else {
        std::string why = "unknown kind ";
        json::AppendString(why, kind);
        refuse(c, why);
        return false;
    }
    return true;
}

void ControlServer::sendStatus(Client& c) {
    std::string s = "{\"kind\":\"status\",\"bot\":";
    json::AppendString(s, Utf8(bot_.botName()));
    s += ",\"phase\":";
    json::AppendString(s, bot_.phase());
    s += ",\"channel\":";
    json::AppendString(s, Utf8(bot_.channel()));
    s += ",\"users\":" + std::to_string(screen_.screen().list.size());
    s += ",\"clients\":" + std::to_string(clientCount() - 1);
    s += ",\"uptime\":" + std::to_string((clock_.tickMs() - startTick_) / 1000);
    s += "}\n";
    queue(c, s);
}

// The newest lines of both panes together, oldest first, then an end mark.
void ControlServer::sendTail(Client& c, std::int64_t lines) {
    for (const TimedLine* line : history_.newest(static_cast<std::size_t>(lines))) queue(c, LineMessage(*line));
    queue(c, KindMessage("end"));
}

void ControlServer::attach(Client& c, std::int64_t lines) {
    queue(c, SnapshotMessage(screen_.screen()));
    sendTail(c, lines);
    c.following = true;
    if (!c.attached) {
        c.attached = true;
        c.attachedAs = ++attachCount_;
        ++attached_;
    }
}

void ControlServer::refuse(Client& c, const std::string& why) {
    handBack(c);
    queue(c, ErrorMessage(why));
    flush();
    if (!askElsewhere_.empty()) flushTimer_->start();  // its questions are asked at the end of the pass
    c.closing = true;
    c.link->closeAfterWrites();
}

void ControlServer::queue(Client& c, std::string_view line) {
    if (c.gone) return;
    if (c.dropped > 0) {
        ++c.dropped;
        return;
    }
    if (c.link->unsentBytes() + c.pending.size() + line.size() > kClientBuffer) {
        c.dropped = 1;
        return;
    }
    c.pending += line;
    if (!flushTimer_->isActive()) flushTimer_->start();
}

// A client that fell behind is told how much it missed once it has room again, and goes on
// from the newest.
void ControlServer::written(Client& c) {
    if (c.dropped == 0 || c.link->unsentBytes() + c.pending.size() > kClientBuffer / 4) return;
    const std::uint64_t lost = c.dropped;
    c.dropped = 0;
    queue(c, DroppedMessage(lost));
}

void ControlServer::paneAppended(output::Pane pane, std::string_view text, output::Rgb colour) {
    history_.add(pane, text, colour, [this](const TimedLine& line) { lineFinished(line); });
}

void ControlServer::lineFinished(const TimedLine& line) {
    std::string message;
    for (const auto& c : clients_) {
        if (!c->following || !c->served()) continue;
        if (message.empty()) message = LineMessage(line);
        queue(*c, message);
    }
}

void ControlServer::paneCleared(output::Pane pane) {
    history_.clear(pane);
    if (attached_ > 0) toAttached(ClearMessage(pane));
}

void ControlServer::screenChanged(const presenter::ScreenChange& change) {
    if (attached_ > 0) toAttached(ChangeMessage(change));
}

void ControlServer::toAttached(const std::string& message) {
    for (const auto& c : clients_)
        if (c->attached && c->served()) queue(*c, message);
}

void ControlServer::flush() {
    flushTimer_->stop();
    for (const auto& c : clients_) {
        if (c->pending.empty() || c->gone) continue;
        c->link->write(c->pending);
        c->pending.clear();
    }
}

void ControlServer::clientGone(Client& c) {
    c.gone = true;
    handBack(c);
    if (c.attached) {
        c.attached = false;
        --attached_;
    }
    if (!flushTimer_->isActive()) flushTimer_->start();
}

// The clients that are gone are let go here, at the end of a pass, never inside their own calls.
void ControlServer::endOfPass() {
    flush();
    std::erase_if(clients_, [](const std::unique_ptr<Client>& c) { return c->gone; });
    std::vector<std::function<void()>> elsewhere;
    elsewhere.swap(askElsewhere_);
    for (auto& ask : elsewhere) ask();
}

namespace {

const char* QuestionName(ControlServer::QuestionType type) {
    switch (type) {
    case ControlServer::QuestionType::OkCancel: return "okCancel";
    case ControlServer::QuestionType::YesNo: return "yesNo";
    case ControlServer::QuestionType::RetryCancel: return "retryCancel";
    case ControlServer::QuestionType::Prompt: return "prompt";
    }
    return "";
}

}  // namespace

std::uint64_t ControlServer::AskWindow(QuestionType type, const std::string& title, const std::string& text,
                                       std::function<void(const json::Value&)> answered,
                                       std::function<void()> elsewhere) {
    Client* window = nullptr;
    for (const auto& c : clients_)
        if (c->window && c->served() && (!window || c->attachedAs < window->attachedAs)) window = c.get();
    if (!window) return 0;
    const std::uint64_t id = nextQuestion_++;
    std::string m = "{\"kind\":\"question\",\"id\":" + std::to_string(id) + ",\"question\":\"" + QuestionName(type) +
                    "\",\"title\":";
    json::AppendString(m, Utf8(title));
    m += ",\"text\":";
    json::AppendString(m, Utf8(text));
    m += "}\n";
    questions_.push_back(OpenQuestion{id, type, window, std::move(answered), std::move(elsewhere)});
    queue(*window, m);
    return id;
}

void ControlServer::Withdraw(std::uint64_t id) {
    const auto open = std::find_if(questions_.begin(), questions_.end(), [id](const OpenQuestion& q) { return q.id == id; });
    if (open == questions_.end()) return;
    Client& window = *open->to;
    questions_.erase(open);
    if (window.served()) queue(window, WithdrawnMessage(id));
}

// Its questions are asked elsewhere instead (on the bot's own screen), at the end of the pass.
void ControlServer::handBack(Client& c) {
    for (auto it = questions_.begin(); it != questions_.end();) {
        if (it->to != &c) {
            ++it;
            continue;
        }
        if (c.served()) queue(c, WithdrawnMessage(it->id));
        askElsewhere_.push_back(std::move(it->elsewhere));
        it = questions_.erase(it);
    }
    if (!askElsewhere_.empty() && !flushTimer_->isActive()) flushTimer_->start();
}

void ControlServer::TellWindows(output::MessageIcon icon, const std::string& title, const std::string& text) {
    const std::string m = MessageMessage(icon, title, text);
    for (const auto& c : clients_)
        if (c->window && c->served()) queue(*c, m);
}

// An answer to an open question of this client. One to a question that is no longer open
// (answered or withdrawn) is let go.
bool ControlServer::answer(Client& c, const json::Value& message) {
    const json::Value* id = message.find("id");
    const json::Value* value = message.find("answer");
    if (!id || !id->asInteger()) {
        refuse(c, FieldError("id", "a whole number"));
        return false;
    }
    const auto open = std::find_if(questions_.begin(), questions_.end(),
                                   [&](const OpenQuestion& q) { return q.id == static_cast<std::uint64_t>(*id->asInteger()) && q.to == &c; });
    if (open == questions_.end()) return true;
    const bool prompt = open->type == QuestionType::Prompt;
    if (!value || (prompt ? !value->isString() && !value->isNull() : !value->isBool())) {
        refuse(c, FieldError("answer", prompt ? "a text or null" : "true or false"));
        return false;
    }
    auto answered = std::move(open->answered);
    questions_.erase(open);
    if (const std::string* text = value->asString()) answered(json::Value(text::Utf8ToCp1252(*text)));
    else answered(*value);
    return true;
}

}  // namespace control
