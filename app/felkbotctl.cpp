// felkbotctl: talks to a running felkbotd or felkbot through its control socket. It says what
// it wants after the bot's hello and prints the answer: status as "key: value" lines, pane lines
// as felkbotd writes them.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "launch/CommandLine.h"
#include "launch/ControlLine.h"
#include "launch/ControlSocket.h"
#include "launch/Startup.h"

namespace {

// Must equal the number in the bot's hello. A hello without one reads as 0 and is turned away as
// well.
constexpr int kProtocolVersion = 1;

// Process exit statuses. kNoBot also covers a refused request, a protocol mismatch and a
// connection lost before the answer was complete.
enum Exit { kDone = 0, kNoBot = 1, kUsage = 2 };

// Carries out one command over one connection: start connects, the bot's hello triggers the
// request, and message handles the answers until finish ends the event loop. Nothing is sent
// before the hello.
class Control : public QObject {
public:
    Control(launch::ControlLine line, std::string path, std::string where)
        : line_(std::move(line)), path_(std::move(path)), where_(std::move(where)) {
        connect(&socket_, &QLocalSocket::readyRead, this, &Control::onReadyRead);
        connect(&socket_, &QLocalSocket::errorOccurred, this, &Control::onError);
        connect(&socket_, &QLocalSocket::disconnected, this, &Control::onDisconnected);
    }

    void start() { socket_.connectToServer(QString::fromStdString(path_)); }

private:
    // The first outcome wins. One failure can arrive both as an error and as a disconnection, and
    // the later call must not print a second message or change the status. Standard output is
    // flushed first, so that the answer comes before the message on a shared terminal.
    void finish(int code, const std::string& message = {}) {
        if (finished_) return;
        finished_ = true;
        std::fflush(stdout);
        if (!message.empty()) std::cerr << "felkbotctl: " << message << "\n";
        QCoreApplication::exit(code);
    }

    void onError(QLocalSocket::LocalSocketError e) {
        if (e == QLocalSocket::PeerClosedError) return;  // onDisconnected says what it means
        // Only these two errors, and only before the hello, mean that no bot is there. Others,
        // such as a denied access, are told with the socket's own text and path.
        if (!greeted_ && (e == QLocalSocket::ServerNotFoundError || e == QLocalSocket::ConnectionRefusedError))
            finish(kNoBot, "no bot is running for " + where_);
        else
            finish(kNoBot, path_ + ": " + socket_.errorString().toStdString());
    }

    void onDisconnected() {
        // Lines that arrived just before the close may still be unread, such as an error or the
        // "done" of a stop. If one of them finishes the run, the calls below have no effect.
        onReadyRead();
        // For Stop the closed connection is the success, but only after the bot has confirmed with
        // "done"; without that it counts as a lost connection.
        if (line_.command == launch::ControlCommand::Stop && stopped_) finish(kDone);
        else if (!greeted_) finish(kNoBot, "the bot at " + path_ + " refused the connection");
        else finish(kNoBot, "the bot closed the connection");
    }

    void send(const QJsonObject& request) {
        // Compact JSON holds no raw line break, since one inside a string is escaped, so the added
        // one marks the end of the request.
        socket_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    }

    void onReadyRead() {
        // A read may end in the middle of a line, so the rest stays in buffer_ for the next one.
        // With {}, a line break and {"k in the buffer, lf is 2 and from becomes 3; three bytes are
        // removed and {"k stays.
        buffer_ += socket_.readAll();
        qsizetype from = 0;
        // Testing finished_ first keeps lines behind the final answer from being handled. A line
        // that is not a JSON object becomes an empty one, whose kind matches no branch of message.
        for (qsizetype lf; !finished_ && (lf = buffer_.indexOf('\n', from)) >= 0; from = lf + 1)
            message(QJsonDocument::fromJson(buffer_.mid(from, lf - from)).object());
        buffer_.remove(0, from);
        // Into a pipe or file standard output is buffered in blocks, so without this a followed
        // pane would show its lines late.
        std::fflush(stdout);
    }

    void request() {
        switch (line_.command) {
        case launch::ControlCommand::Status: send({{"kind", "status"}}); break;
        case launch::ControlCommand::Send:
            send({{"kind", "input"}, {"text", QString::fromStdString(line_.text)}});
            break;
        case launch::ControlCommand::Tail:
            send({{"kind", "tail"}, {"lines", line_.tailLines}, {"follow", line_.follow}});
            break;
        case launch::ControlCommand::Reload: send({{"kind", "reload"}}); break;
        case launch::ControlCommand::Stop: send({{"kind", "stop"}}); break;
        case launch::ControlCommand::None: break;
        }
    }

    void message(const QJsonObject& m) {
        const QString kind = m.value("kind").toString();
        if (kind == "hello") {
            greeted_ = true;
            // Checked before the request goes out, so a bot of another protocol is never asked to
            // do anything.
            if (m.value("protocol").toInt() != kProtocolVersion)
                return finish(kNoBot, "the bot speaks protocol " + std::to_string(m.value("protocol").toInt()) +
                                          ", this felkbotctl " + std::to_string(kProtocolVersion));
            request();
        } else if (kind == "error") {
            finish(kNoBot, "the bot refused the request: " + m.value("error").toString().toStdString());
        } else if (kind == "status") {
            printStatus(m);
            finish(kDone);
        } else if (kind == "line") {
            // Does not finish the run: more lines may follow until "end" arrives.
            printLine(m);
        } else if (kind == "dropped") {
            std::fflush(stdout);
            std::cerr << "felkbotctl: " << m.value("lines").toInteger() << " lines dropped: this client fell behind\n";
        } else if (kind == "end") {
            // With follow the run goes on past this mark and prints new lines as they come, until
            // an error or the end of the connection finishes it with status 1.
            if (!line_.follow) finish(kDone);
        } else if (kind == "done") {
            if (line_.command == launch::ControlCommand::Stop) stopped_ = true;  // done when the bot has gone
            else finish(kDone);
        }
    }

    // A missing field prints as empty text or 0, so the same six keys appear in the same order
    // whatever the answer holds.
    static void printStatus(const QJsonObject& m) {
        for (const char* key : {"bot", "phase", "channel"})
            std::printf("%s: %s\n", key, m.value(key).toString().toUtf8().constData());
        for (const char* key : {"users", "clients", "uptime"})
            std::printf("%s: %lld\n", key, static_cast<long long>(m.value(key).toInteger()));
    }

    static void printLine(const QJsonObject& m) {
        const QByteArray time = m.value("time").toString().toUtf8();
        const QByteArray text = m.value("text").toString().toUtf8();
        const bool whisper = m.value("pane").toString() == "whisper";
        std::printf("%s %s%s\n", time.constData(), whisper ? "[whisper] " : "", text.constData());
    }

    launch::ControlLine line_;
    std::string path_;
    std::string where_;
    QLocalSocket socket_;
    QByteArray buffer_;
    // Set by the hello; tells a connection the bot refused from one it closed later.
    bool greeted_ = false;
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name. With argc 0 both ends are argv itself and the list is empty.
    const launch::ControlLine line = launch::ParseControlLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!line.error.empty()) {
        std::cerr << "felkbotctl: " << line.error << " (see felkbotctl --help)\n";
        return kUsage;
    }
    if (line.help || line.version) {
        std::cout << (line.help ? launch::ControlHelpText() : launch::VersionText("felkbotctl"));
        return kDone;
    }
    // path is what gets connected to, where is what the "no bot is running" message names: the
    // program directory, or the socket itself when --socket gave one.
    std::string path, where;
    if (line.socket) {
        path = where = *line.socket;
    } else {
        where = launch::LocateProgramDir(line.dir).dir;
        path = launch::SocketPlaceFor(where).path;
    }
    QCoreApplication app(argc, argv);
    Control control(line, path, where);
    QTimer::singleShot(0, &control, [&control] { control.start(); });  // an early end needs the loop running
    return QCoreApplication::exec();
}
