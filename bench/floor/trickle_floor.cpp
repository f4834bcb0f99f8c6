// The least a program can do for each line of a trickling channel, as a yardstick for
// bench/trickle.py: what the machine and Qt cost before any of the bot's own work.
//
//   trickle_floor ADDRESS PORT            read each line from the socket and write it to
//                                         standard output (poll, read, write), as the daemon must
//   trickle_floor --window ADDRESS PORT   show each line at the end of a pane of the window's
//                                         size, in the window's font and colours: lay it out,
//                                         scroll the pane by its height, paint its rows
//
// Both connect to ADDRESS:PORT and end when the other side closes.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTextLayout>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace {

int Connect(const char* address, const char* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(std::atoi(port)));
    if (fd < 0 || ::inet_pton(AF_INET, address, &to.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        std::perror("trickle_floor: connect");
        std::exit(1);
    }
    return fd;
}

// The daemon's floor: one poll, one read and one write a line.
int Relay(int fd) {
    char buffer[65536];
    pollfd wait{fd, POLLIN, 0};
    for (;;) {
        if (::poll(&wait, 1, -1) < 0) return 1;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return 0;
        if (::write(STDOUT_FILENO, buffer, static_cast<std::size_t>(got)) < 0) return 1;
    }
}

// The window's floor: a pane the size of the main window's channel pane once its scroll bar
// shows (at the default size, near enough), black, Arial 9, that shows a talk line as the bot
// does ("<name> " in yellow, the text in white) and keeps the lines on screen laid out.
class Pane : public QWidget {
public:
    explicit Pane(int fd) : notifier_(fd, QSocketNotifier::Read), fd_(fd) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(kWidth, kHeight);
        font_ = QFont("Arial", 9);
        QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { receive(); });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        int y = height() - kMargin;
        for (auto it = lines_.rbegin(); it != lines_.rend() && y > 0; ++it) {
            const int h = static_cast<int>((*it)->boundingRect().height());
            y -= h;
            if (y + h > event->rect().top() && y < event->rect().bottom() + 1) (*it)->draw(&painter, QPointF(kMargin, y));
        }
    }

private:
    static constexpr int kWidth = 376, kHeight = 277, kMargin = 4;

    void receive() {
        char buffer[65536];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            QApplication::quit();
            return;
        }
        partial_.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = partial_.find("\r\n")) != std::string::npos) {
            showLine(std::string_view(partial_).substr(0, end));
            partial_.erase(0, end + 2);
        }
    }

    // A talk line "1005 TALK name flags "text"" shows as "<name> text".
    void showLine(std::string_view event) {
        const std::size_t nameAt = event.find(' ', 5) + 1, nameEnd = event.find(' ', nameAt);
        const std::size_t textAt = event.find('"') + 1;
        const QString name = QString::fromLatin1(event.substr(nameAt, nameEnd - nameAt));
        const QString text = QString::fromLatin1(event.substr(textAt, event.size() - textAt - 1));
        auto layout = std::make_unique<QTextLayout>("<" + name + "> " + text, font_);
        QTextCharFormat yellow, white;
        yellow.setForeground(QColor(255, 255, 0));
        white.setForeground(QColor(255, 255, 255));
        layout->setFormats({{0, static_cast<int>(name.size()) + 3, yellow},
                            {static_cast<int>(name.size()) + 3, static_cast<int>(text.size()), white}});
        layout->setCacheEnabled(true);  // painting uses the glyphs of the layout, not shaped again
        layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width() - 2 * kMargin);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        const int h = static_cast<int>(y);
        lines_.push_back(std::move(layout));
        if (lines_.size() > 100) lines_.pop_front();
        scroll(0, -h);
        update(0, height() - kMargin - h, width(), h);
    }

    QSocketNotifier notifier_;
    int fd_;
    QFont font_;
    std::string partial_;
    std::deque<std::unique_ptr<QTextLayout>> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc == 4 && std::strcmp(argv[1], "--window") == 0;
    if (argc != 3 && !window) {
        std::fprintf(stderr, "usage: trickle_floor [--window] ADDRESS PORT\n");
        return 2;
    }
    const int fd = Connect(argv[argc - 2], argv[argc - 1]);
    if (!window) return Relay(fd);
    QApplication app(argc, argv);
    Pane pane(fd);
    pane.show();
    return app.exec();
}
