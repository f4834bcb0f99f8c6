/*
 * Turns JSON messages from the control socket into calls on the View, and the window's actions
 * into JSON requests on the same socket. Received bytes run from onReadyRead to message, which
 * picks a handler by the message's kind; requests built as a QJsonObject leave through send. A new
 * connection bumps generation_, which voids answers and dialog changes begun under an earlier one.
 * A lost or failed connection ends in onGone, which withdraws the open questions and starts the
 * retry timer. Text is Windows-1252 towards the View and UTF-8 on the socket, so it is converted
 * here in both directions.
 */
#include "ui/qt/RemoteBot.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "commands/AntiIdle.h"
#include "control/DialogControls.h"
#include "control/Protocol.h"
#include "json/Json.h"
#include "presenter/Screen.h"
#include "text/Cp1252.h"

namespace ui::qt {

namespace {

constexpr int kProtocolVersion = 1;

// A value that is missing or not a string counts as an empty text, so the handlers read optional
// keys without testing for them.
std::string Text(const QJsonValue& v) { return text::Utf8ToCp1252(v.toString().toStdString()); }

QString Utf8(const std::string& cp1252) { return QString::fromStdString(text::Cp1252ToUtf8(cp1252)); }

ui::Rgb Colour(const QJsonValue& v) { return control::ColourNamed(v.toString().toStdString()); }

std::vector<std::string> Texts(const QJsonValue& v) {
    std::vector<std::string> out;
    for (const QJsonValue& e : v.toArray()) out.push_back(Text(e));
    return out;
}

// Indexed by settings::Switch in BoxChanged and by the position in Screen::boxes in drawSnapshot,
// so the order here has to match both.
const char* const kBoxes[] = {"antiIdle", "debugView", "protection", "interBot"};

}  // namespace

RemoteBot::RemoteBot(ui::View& view, std::string socketPath) : view_(view), path_(std::move(socketPath)) {
    connect(&socket_, &QLocalSocket::connected, this, &RemoteBot::onConnected);
    connect(&socket_, &QLocalSocket::readyRead, this, &RemoteBot::onReadyRead);
    connect(&socket_, &QLocalSocket::disconnected, this, &RemoteBot::onGone);
    // A connect attempt that fails never reached the connected state, so no disconnected signal
    // reports it; this error is what leads to the next try.
    connect(&socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        if (socket_.state() != QLocalSocket::ConnectedState) onGone();
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &RemoteBot::connectNow);
}

// The socket's last signals find nothing to tell, and the bot's boxes still open close.
RemoteBot::~RemoteBot() {
    // socket_ is destroyed after this body and after retry_, and a disconnected signal from it
    // then would run onGone on members already gone.
    disconnect(&socket_, nullptr, this, nullptr);
    while (!asked_.empty()) withdraw(*asked_.begin());
}

void RemoteBot::start(int retryMs) {
    // Set before the first attempt, whose failure may start the timer at once.
    retry_.setInterval(retryMs);
    connectNow();
}

void RemoteBot::connectNow() {
    if (socket_.state() != QLocalSocket::UnconnectedState) return;
    socket_.connectToServer(QString::fromStdString(path_));
}

void RemoteBot::notice(const std::string& text, ui::Rgb colour) { view_.append(ui::Pane::Log, text + "\r\n", colour); }

void RemoteBot::onConnected() {
    ++generation_;
    greeted_ = false;
    // Half a line left from the old connection would otherwise be joined to the first line of the
    // new one.
    buffer_.clear();
    send({{"kind", "attach"}, {"window", true}});
}

void RemoteBot::onGone() {
    // Read before greeted_ is cleared below. The notice comes once per outage: a first failed
    // attempt tells it, the retries after it stay silent because toldGone_ is set, and the next
    // accepted hello arms it again.
    const bool wasAttached = greeted_;
    // The bot's questions went with it.
    while (!asked_.empty()) withdraw(*asked_.begin());
    copiesAsked_.clear();  // a dialog asked for now opens when asked again
    greeted_ = false;
    chatConnected_ = false;
    if (wasAttached || !toldGone_)
        notice("The bot at " + text::Utf8ToCp1252(path_) + " is not there; attaching again when it is back.",
               ui::colour::kRed);
    toldGone_ = true;
    // One loss can arrive here both as an error and as a disconnect; the second must not restart
    // the wait.
    if (!retry_.isActive()) retry_.start();
}

void RemoteBot::send(const QJsonObject& request) {
    // A request made without a connection is dropped, not kept for later.
    if (socket_.state() != QLocalSocket::ConnectedState) return;
    // Compact JSON escapes line breaks inside strings, so the newline at the end can only mean the
    // end of the message.
    socket_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

// act("kick", "Bob") sends action "kick" with user "Bob"; with an empty user the key is left out
// altogether.
void RemoteBot::act(const char* action, const std::string& user) {
    QJsonObject r{{"kind", "action"}, {"action", action}};
    if (!user.empty()) r.insert("user", Utf8(user));
    send(r);
}

bool RemoteBot::CloseRequested() {
    // Quitting waits for the event loop, so the close handling that called this finishes first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}

void RemoteBot::ShowNotes() { view_.showMessage(ui::MessageIcon::Information, "Info", commands::kNotesText); }

void RemoteBot::SubmitInput() {
    const std::string line = view_.inputText();
    view_.setInputText("");
    if (!line.empty()) send({{"kind", "input"}, {"text", Utf8(line)}});
}

void RemoteBot::BoxChanged(settings::Switch box, bool checked) {
    send({{"kind", "box"}, {"box", kBoxes[static_cast<int>(box)]}, {"on", checked}});
}

// A read can end in the middle of a line. With "ab\ncd" in the buffer, "ab" is handled, from
// becomes 3, and "cd" stays until its newline arrives.
void RemoteBot::onReadyRead() {
    buffer_ += socket_.readAll();
    qsizetype from = 0;
    for (qsizetype lf; (lf = buffer_.indexOf('\n', from)) >= 0; from = lf + 1) {
        const QByteArray line = buffer_.mid(from, lf - from);
        // A line that is not valid JSON becomes an empty object, whose kind matches no branch of
        // message. The raw line goes along because copyArrived parses it again with the json
        // library.
        message(QJsonDocument::fromJson(line).object(), line);
    }
    buffer_.remove(0, from);
}

void RemoteBot::message(const QJsonObject& m, const QByteArray& line) {
    const QString kind = m.value("kind").toString();
    if (kind == "hello") {
        // A hello without a protocol number reads as 0 and is refused as well. Returning before
        // greeted_ is set keeps attached() false.
        if (m.value("protocol").toInt() != kProtocolVersion) {
            notice("The bot speaks another version of the control protocol; this window cannot attach.", ui::colour::kRed);
            socket_.abort();
            return;
        }
        greeted_ = true;
        toldGone_ = false;
    } else if (kind == "snapshot") {
        drawSnapshot(m);
    } else if (kind == "line") {
        showLine(m);
    } else if (kind == "change") {
        showChange(m);
    } else if (kind == "clear") {
        view_.clearPane(m.value("pane").toString() == "whisper" ? ui::Pane::Whisper : ui::Pane::Log);
    } else if (kind == "question") {
        ask(m);
    } else if (kind == "withdrawn") {
        withdraw(static_cast<std::uint64_t>(m.value("id").toInteger()));
    } else if (kind == "controls") {
        copyArrived(m, line);
    } else if (kind == "message") {
        view_.showMessage(control::IconNamed(m.value("icon").toString().toStdString()), Text(m.value("title")),
                          Text(m.value("text")));
    } else if (kind == "fill") {
        view_.setInputText(Text(m.value("text")));
        view_.focusInputAtEnd();
    } else if (kind == "dropped") {
        notice(std::to_string(m.value("lines").toInteger()) + " lines were lost while this window fell behind.",
               ui::colour::kYellow);
    } else if (kind == "error") {
        notice("The bot refused a request: " + Text(m.value("error")), ui::colour::kRed);
    }
}

// A window that attaches again starts from a clean screen: the snapshot and the history are all.
void RemoteBot::drawSnapshot(const QJsonObject& m) {
    presenter::Screen s;
    s.botNameLabel = Text(m.value("botNameLabel"));
    s.channelLabel = Text(m.value("channelLabel"));
    const QJsonArray panels = m.value("statusPanels").toArray();
    // Panels beyond the fourth are ignored; those the snapshot leaves out keep the Screen's
    // defaults.
    for (int k = 0; k < 4 && k < panels.size(); ++k) s.statusPanels[static_cast<std::size_t>(k)] = Text(panels[k]);
    // Without these keys the window shows the state of a bot that is not connected to chat:
    // connect offered, disconnect not.
    s.connectButton = m.value("connectButton").toBool(true);
    s.connectMenu = m.value("connectMenu").toBool(true);
    s.disconnectMenu = m.value("disconnectMenu").toBool();
    for (const QJsonValue& item : m.value("list").toArray()) {
        const QJsonArray pair = item.toArray();
        // Reading past the end of a QJsonArray gives an undefined value, so a short pair yields an
        // empty name or icon 0.
        s.list.push_back(presenter::ListItem{Text(pair[0]), pair[1].toInt()});
    }
    s.listColour = Colour(m.value("listColour"));
    s.listFont = Text(m.value("listFont"));
    const QJsonObject boxes = m.value("boxes").toObject();
    for (std::size_t k = 0; k < s.boxes.size(); ++k) s.boxes[k] = boxes.value(kBoxes[k]).toBool();
    s.inputHistory = Texts(m.value("inputHistory"));
    s.paneFont = Text(m.value("paneFont"));
    s.paneFontSize = m.value("paneFontSize").toInt();
    view_.clearPane(ui::Pane::Log);
    view_.clearPane(ui::Pane::Whisper);
    presenter::Draw(view_, s);
    // The connect button is offered only while there is no chat connection, so its state tells
    // socketConnected() the opposite.
    chatConnected_ = !s.connectButton;
}

// One character of Windows-1252 is one character of the runs' counts.
void RemoteBot::showLine(const QJsonObject& m) {
    const ui::Pane pane = m.value("pane").toString() == "whisper" ? ui::Pane::Whisper : ui::Pane::Log;
    const std::string line = Text(m.value("text"));
    std::size_t at = 0;
    for (const QJsonValue& run : m.value("runs").toArray()) {
        const QJsonArray r = run.toArray();
        const auto count = static_cast<std::size_t>(std::max<qint64>(0, r[0].toInteger()));
        // The start is held within the line because substr throws beyond the end; a count that is
        // too long is cut by substr itself. For "Bob: hi" with runs of 4 and 1, "Bob:" and " " get
        // their own colours and "hi" is left for the white rest below.
        view_.append(pane, std::string_view(line).substr(std::min(at, line.size()), count), Colour(r[1]));
        at += count;
    }
    if (at < line.size()) view_.append(pane, std::string_view(line).substr(at), ui::colour::kWhite);
    view_.append(pane, "\r\n", ui::colour::kWhite);
}

void RemoteBot::showChange(const QJsonObject& m) {
    using Kind = presenter::ScreenChange::Kind;
    const std::string name = m.value("change").toString().toStdString();
    // The name is looked up by trying each kind in turn, so PaneFontSize has to stay the last
    // enumerator: a kind after it would never be found. An unknown name changes nothing.
    for (int k = 0; k <= static_cast<int>(Kind::PaneFontSize); ++k) {
        const auto kind = static_cast<Kind>(k);
        if (presenter::KindName(kind) != name) continue;
        presenter::ScreenChange c = presenter::ScreenChange::Of(kind, m.value("index").toInt());
        c.text = Text(m.value("text"));
        c.icon = m.value("icon").toInt();
        c.on = m.value("on").toBool();
        c.colour = Colour(m.value("colour"));
        c.entries = Texts(m.value("entries"));
        // Keeps socketConnected() in step between snapshots, by the same rule as in drawSnapshot.
        if (kind == Kind::ConnectButton) chatConnected_ = !c.on;
        presenter::Show(view_, c);
        return;
    }
}

void RemoteBot::CopyFor(const std::string& dialog, std::function<void(DialogCopy)> opened) {
    if (!attached()) return;
    // One callback waits per dialog. Asking twice before the answer replaces the first callback;
    // the first copy to arrive then uses it up and the second is dropped by copyArrived.
    copiesAsked_[dialog] = std::move(opened);
    send({{"kind", "controls"}, {"dialog", QString::fromStdString(dialog)}});
}

// The dialog opens on the copy; each change it makes is sent while this connection lasts.
void RemoteBot::copyArrived(const QJsonObject& m, const QByteArray& line) {
    const auto asked = copiesAsked_.find(m.value("dialog").toString().toStdString());
    if (asked == copiesAsked_.end()) return;
    // Taken out of the map before it is called, so that a callback asking for the same dialog
    // again registers a fresh entry.
    auto opened = std::move(asked->second);
    copiesAsked_.erase(asked);
    const std::optional<json::Value> copy = json::Parse(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
    if (!copy) return;
    const std::uint64_t connection = generation_;
    // Writes the request's text as it stands, adding no newline as the member send does. A dialog
    // left over from an earlier connection sends nothing.
    const auto send = [this, connection](const std::string& request) {
        if (connection == generation_ && socket_.state() == QLocalSocket::ConnectedState)
            socket_.write(request.data(), static_cast<qint64>(request.size()));
    };
    DialogCopy opening{std::make_unique<control::RemoteControls>(*copy, send), nullptr};
    // The appearance part stays null unless the copy carries that key.
    if (copy->find("appearance")) opening.appearance = std::make_unique<control::RemoteAppearance>(*copy, send);
    opened(std::move(opening));
}

// The box is known by the bot's id for the question, so that the bot can withdraw it.
void RemoteBot::ask(const QJsonObject& m) {
    const qint64 id = m.value("id").toInteger();
    const QString type = m.value("question").toString();
    // A missing id reads as 0 and is refused. A repeated id has its box open already, and an
    // unknown type has no box to show; neither gets an answer.
    if (id <= 0 || asked_.contains(static_cast<std::uint64_t>(id)) ||
        (type != "okCancel" && type != "yesNo" && type != "retryCancel" && type != "prompt"))
        return;
    const std::uint64_t asked = generation_;
    const std::string title = Text(m.value("title")), text = Text(m.value("text"));
    auto answer = [this, id, asked](const QJsonValue& value) {
        asked_.erase(static_cast<std::uint64_t>(id));
        if (asked == generation_) send({{"kind", "answer"}, {"id", id}, {"answer", value}});
    };
    auto choice = [answer](bool yes) { answer(yes); };
    // Noted before the box is asked for, since the answer erases the id again. The key holds for
    // the next question only, so it has to be given right before the ask call.
    asked_.insert(static_cast<std::uint64_t>(id));
    view_.keyNextQuestion(static_cast<std::uint64_t>(id));
    if (type == "okCancel") view_.askOkCancel(title, text, choice);
    else if (type == "yesNo") view_.askYesNo(title, text, choice);
    else if (type == "retryCancel") view_.askRetryCancel(title, text, choice);
    else
        view_.prompt(title, text, [answer](std::optional<std::string> t) {
            // A cancelled prompt answers null, which stays distinct from an empty text that was
            // confirmed.
            answer(t ? QJsonValue(Utf8(*t)) : QJsonValue(QJsonValue::Null));
        });
}

void RemoteBot::withdraw(std::uint64_t id) {
    // Erasing first makes the loops in onGone and the destructor end, and an id that is not open,
    // or already answered, does nothing.
    if (asked_.erase(id)) view_.withdrawQuestion(id);
}

}  // namespace ui::qt
