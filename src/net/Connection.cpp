#include "net/Connection.h"

#include "text/Text.h"

namespace net {

namespace {

constexpr std::uint64_t kReconnectMs = 4000;

}  // namespace

Connection::Connection(const settings::Options& options, const ChannelHooks& channel, ConnectionListener& listener,
                       const settings::Switches& boxes, platform::Socket& socket, platform::TimerFactory& timers,
                       output::Output& out, output::Questions& questions, SendQueue& queue, platform::Resolver& resolver,
                       std::function<void(const std::string&)> parseEvent, std::function<void()> clearChannelList)
    : options_(options),
      channel_(channel),
      listener_(listener),
      socket_(socket),
      out_(out),
      questions_(questions),
      queue_(queue),
      resolver_(resolver),
      clearChannelList_(std::move(clearChannelList)),
      framer_(boxes, out, timers, std::move(parseEvent), [this] { DisconnectAction(); }),
      reconnect_(timers.createTimer()),
      proxyTimer_(timers.createTimer()) {
    socket_.setListener(this);
    queue_.Follow(this);
    reconnect_->setCallback([this] { onReconnectTick(); });
    reconnect_->setInterval(kReconnectMs);
    reconnect_->start();
    proxyTimer_->setSingleShot(true);
    proxyTimer_->setCallback([this] { onProxyTimeout(); });
}

Connection::~Connection() {
    *alive_ = false;
    queue_.Follow(nullptr);
    socket_.setListener(nullptr);
}

bool Connection::connected() const {
    switch (phase_) {
        case Phase::ProxyGreeting:
        case Phase::ProxyConnect:
        case Phase::LoggingOn:
        case Phase::LoggedOn: return true;
        default: return false;
    }
}

void Connection::publish() {
    ConnectionStatus now{phase_, attemptSettings_.server, connectButton_, connectMenu_, disconnectMenu_};
    if (now == status_) return;
    status_ = std::move(now);
    listener_.connectionChanged(status_);
}

void Connection::setPhase(Phase phase) {
    phase_ = phase;
    publish();
}

void Connection::StartClosing() { setPhase(Phase::Closing); }

void Connection::setConnectVisible(bool connectVisible) {
    connectButton_ = connectVisible;
    publish();
}

void Connection::setMenus(bool connectMenu, bool disconnectMenu) {
    connectMenu_ = connectMenu;
    disconnectMenu_ = disconnectMenu;
    publish();
}

void Connection::endConnection() { listener_.connectionEnded(); }

void Connection::ConnectAction() {
    listener_.connectRequested();
    if (!canLogOn()) return;
    if (!trying()) {  // the Connect button shows
        setMenus(false, true);
        wConnect();
        setConnectVisible(false);
        return;
    }
    if (sessionEnded()) return;  // waiting to reconnect
    socket_.close();
    wConnect();
    setConnectVisible(false);
}

// A stored password that could not be opened is no password: the bot does not log on with an
// empty one in its place.
bool Connection::canLogOn() {
    if (options_.password || text::IEquals(text::CutAtLineBreak(options_.account), "anonymous")) return true;
    out_.ShowRed("Not logging on: the password must be entered again in the Options dialog.\r\n");
    return false;
}

void Connection::wConnect() {
    if (!canLogOn()) {
        tearDown(false);
        return;
    }
    socket_.close();
    wakeReconnect();
    proxyTimer_->stop();
    ++attempt_;
    framer_.Reset();
    proxy_.Reset();
    // A new attempt is not logged on, also when it replaces a live connection: the queue holds
    // its lines until this attempt's logon completes.
    attemptSettings_ = {options_.connectionType, options_.server, options_.proxyHost, options_.account,
                        options_.password, options_.proxyTimeoutMs};
    setPhase(Phase::Connecting);
    if (attemptSettings_.type == settings::ConnectionType::Direct) socket_.connectTo(attemptSettings_.server, kChatPort);
    else socket_.connectTo(attemptSettings_.proxyHost, kProxyPort);
}

void Connection::DisconnectAction() {
    if (!channel_.haveOps()) {
        disconnectNow();
        return;
    }
    if (opsQuestionOpen_) return;  // the open question decides
    opsQuestionOpen_ = true;
    questions_.askYesNo("Disconnect?", "Are you sure you want to disconnect while you have ops?", [this](bool yes) {
        opsQuestionOpen_ = false;
        // Yes tears down whatever connection there is by then: it may have dropped and come back.
        if (yes) disconnectNow();
    });
}

// The operator no longer wants the bot connected; the teardown then shows the Connect button.
void Connection::disconnectNow() { tearDown(false); }

void Connection::ClearDisc() { tearDown(trying()); }

void Connection::tearDown(bool keepTrying) {
    // What the old connection said is shown before it is gone.
    framer_.Flush();
    if (phase_ != Phase::Closing) setPhase(keepTrying ? Phase::Waiting : Phase::Idle);
    if (!keepTrying) setConnectVisible(true);
    endConnection();
    setMenus(true, false);
    clearChannelList_();
    listener_.tornDown();
    queue_.Stop();
    CloseSocket();
}

void Connection::nConnected() {
    // A confirmation read after a teardown in the same chunk belongs to no connection.
    if (connected()) setPhase(Phase::LoggedOn);
    queue_.Resume();
}

void Connection::CloseSocket() {
    proxyTimer_->stop();
    ++attempt_;
    socket_.close();
    wakeReconnect();
}

// The reconnect timer sleeps while the bot is connected, where its tick has nothing to do, so
// a quiet bot does not wake every 4 seconds; it counts again once the socket is closed.
void Connection::wakeReconnect() {
    if (!reconnect_->isActive()) reconnect_->start();
}

void Connection::nLogin() {
    socket_.send(std::string_view("\x03", 1));
    out_.ShowTxt("Sending logon request\r\n");
    SendLogin(attemptSettings_.account, attemptSettings_.password.value_or(""));
}

void Connection::SendLogin(std::string_view name, std::string_view password) {
    if (socket_.state() != platform::Socket::State::Connected) return;
    name = text::CutAtLineBreak(name);
    if (text::IEquals(name, "anonymous")) {
        socket_.send("anonymous\r\n");
        return;
    }
    std::string lines(name);
    lines += "\r\n";
    lines += text::CutAtLineBreak(password);
    lines += "\r\n";
    socket_.send(lines);
}

void Connection::sendHex(const std::string& hex) { socket_.send(HexToBytes(hex)); }

void Connection::startProxyTimer() {
    if (attemptSettings_.proxyTimeoutMs == 0) return;
    proxyTimer_->setInterval(attemptSettings_.proxyTimeoutMs);
    proxyTimer_->start();
}

void Connection::sendSocks4Request(const std::string& dotted) {
    sendHex(Socks4RequestHex(dotted));
    startProxyTimer();
}

void Connection::startSocks4Request() {
    const std::string& server = attemptSettings_.server;
    if (IsDottedIPv4(server)) {
        sendSocks4Request(server);
        return;
    }
    // SOCKS 4 carries only an address: look the server's name up first.
    const std::uint64_t attempt = attempt_;
    std::weak_ptr<bool> alive = alive_;
    resolver_.resolveIPv4(server, [this, attempt, alive](std::string dotted) {
        if (alive.expired() || attempt != attempt_) return;
        if (socket_.state() != platform::Socket::State::Connected) return;
        if (!IsDottedIPv4(dotted)) {
            out_.ShowRed("SOCKS4 Error: Could not resolve " + attemptSettings_.server + "\r\n");
            ClearDisc();
            return;
        }
        sendSocks4Request(dotted);
    });
}

void Connection::onConnected() {
    if (socket_.state() == platform::Socket::State::Closed) return;
    proxy_.Reset();
    switch (attemptSettings_.type) {
        case settings::ConnectionType::Socks4:
            setPhase(Phase::ProxyGreeting);
            startSocks4Request();
            break;
        case settings::ConnectionType::Socks5:
            setPhase(Phase::ProxyGreeting);
            if (socket_.state() != platform::Socket::State::Connected) break;
            sendHex(Socks5GreetingHex());
            startProxyTimer();
            break;
        case settings::ConnectionType::Direct:
            setPhase(Phase::LoggingOn);
            socket_.send(std::string_view("\x03\x04", 2));
            out_.ShowTxt("Sending logon request\r\n");
            SendLogin(attemptSettings_.account, attemptSettings_.password.value_or(""));
            break;
    }
}

void Connection::onDataArrived(std::string_view bytes) {
    if (closing()) return;
    if (bytes.size() >= 2 && text::IEndsWith(bytes.substr(0, bytes.size() - 2), "refused")) {
        framer_.Flush();  // a line held from before the refusal comes first
        out_.ShowRed("Battle.net refused the connection\r\n");
        ClearDisc();
        return;
    }
    FrameLines(bytes);
}

void Connection::FrameLines(std::string_view text) {
    if (phase_ == Phase::ProxyGreeting || phase_ == Phase::ProxyConnect) {
        ProxyReceive(text);
        return;
    }
    framer_.FrameLines(text);
}

void Connection::ProxyReceive(std::string_view text) {
    using Kind = ProxyReplyReader::Kind;
    const auto type = attemptSettings_.type;
    if (type == settings::ConnectionType::Socks5 && phase_ == Phase::ProxyGreeting) {
        auto r = proxy_.ParseProxyReply(text, type, ProxyReplyReader::Step::Greeting);
        if (r.kind == Kind::Incomplete) return;
        proxyTimer_->stop();
        setPhase(Phase::ProxyConnect);
        if (proxy_.socks5MethodError != 0) {
            out_.ShowRed("SOCKS5 Error: " + Socks5MethodText(proxy_.socks5MethodError) + "\r\n");
            ClearDisc();
            return;
        }
        const std::string request = Socks5ConnectRequestHex(attemptSettings_.server);
        if (request.empty()) {
            out_.ShowRed("SOCKS5 Error: " + Socks5ReplyText(8) + "\r\n");
            ClearDisc();
            return;
        }
        sendHex(request);
        startProxyTimer();
        out_.ShowTxt("Recieved login data from proxy.\r\n");
        // The connect reply may have come in the same read.
        if (!r.rest.empty()) ProxyReceive(r.rest);
        return;
    }
    if (type == settings::ConnectionType::Socks5 && phase_ == Phase::ProxyConnect) {
        auto r = proxy_.ParseProxyReply(text, type, ProxyReplyReader::Step::Connect);
        if (r.kind == Kind::Incomplete) return;
        if (proxy_.socks5ReplyError != 0) {
            // The proxy closes the connection itself; the time-out keeps running for one that
            // holds it open.
            out_.ShowRed("SOCKS5 Error: " + Socks5ReplyText(proxy_.socks5ReplyError) + "\r\n");
            return;
        }
        proxyTimer_->stop();
        out_.ShowTxt("Connection to server successful through proxy\r\n");
        setPhase(Phase::LoggingOn);
        nLogin();
        if (!r.rest.empty()) framer_.FrameLines(r.rest);
        return;
    }
    if (type == settings::ConnectionType::Socks4 && phase_ == Phase::ProxyGreeting && !text.empty()) {
        auto r = proxy_.ParseProxyReply(text, type, ProxyReplyReader::Step::Greeting);
        if (r.kind == Kind::Incomplete) return;
        proxyTimer_->stop();
        if (proxy_.socks4Reply != 90) {
            out_.ShowRed("SOCKS4 Error: Unknown error.\r\n");
            ClearDisc();
            return;
        }
        out_.ShowTxt("Connection to server successful through proxy\r\n");
        setPhase(Phase::LoggingOn);
        nLogin();
        if (!r.rest.empty()) framer_.FrameLines(r.rest);
    }
}

void Connection::onProxyTimeout() {
    socket_.close();
    out_.ShowTxt("Proxy not responding, trying again.\r\n");
    wConnect();
    proxyTimer_->stop();
}

void Connection::onClosedByPeer() {
    framer_.Flush();
    out_.ShowRed("Connection Closed.\r\n");
    clearChannelList_();
    ClearDisc();
}

void Connection::onError(int number, std::string description) {
    if (closing()) return;
    framer_.Flush();
    if (number == platform::kErrConnectionRefused) {
        out_.ShowRed("Could not open connection\r\n");
        clearChannelList_();
    } else if (number == platform::kErrConnectionReset) {
        out_.ShowRed("Connection reset by remote side.\r\n");
        clearChannelList_();
        endConnection();
    } else {
        out_.ShowRed("Winsock error number: " + text::ToDecimal(number) + ", desctiption is: " + description +
                     "\r\n");
        clearChannelList_();
    }
    ClearDisc();
}

void Connection::onReconnectTick() {
    if (socket_.state() == platform::Socket::State::Connected || connected()) {
        reconnect_->stop();
        return;
    }
    if (!options_.autoReconnect || !trying()) return;
    socket_.close();
    wConnect();
}

}  // namespace net
