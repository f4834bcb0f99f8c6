#pragma once
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ui/Actions.h"
#include "ui/View.h"
#include "ui/qt/MainWindow.h"

namespace ui::qt {

// The running bot as an attached window reaches it: over the control socket, as a client that
// attached as a window. The window is drawn from the bot's snapshot and kept up to date by its
// changes and pane lines; the window's actions and the answers to the bot's questions go back
// over the socket; a question the bot withdraws (settled elsewhere, or the bot ends) closes
// unanswered, as do all the bot's questions when the socket goes. When the socket goes away the
// log pane says so and the window attaches again when the bot is back. Nothing waits: every
// answer of the bot arrives as a message. A dialog opens on a copy of what it reads, which the
// bot sends when asked; its changes go back as requests, and a message the bot shows for one of
// them (or of its own) is shown here.
class RemoteBot : public QObject, public ui::Actions, public RemoteDialogs {
    Q_OBJECT
public:
    RemoteBot(ui::View& view, std::string socketPath);
    ~RemoteBot() override;

    // Connects now; and again every retryMs while the bot is not there.
    void start(int retryMs = 2000);
    bool attached() const { return socket_.state() == QLocalSocket::ConnectedState && greeted_; }
    // Asks the bot to end (as SIGTERM does); the window then waits for it to come back.
    void StopBot() { send({{"kind", "stop"}}); }

    // ui::Actions
    void ConnectAction() override { act("connect"); }
    void DisconnectAction() override { act("disconnect"); }
    void DisconnectMenu() override { act("disconnectMenu"); }
    bool socketConnected() const override { return chatConnected_; }
    void SubmitInput() override;
    void BoxChanged(settings::Switch box, bool checked) override;
    // Closing the window detaches it: the window's program ends, the bot goes on.
    bool CloseRequested() override;
    void Exit() override {}
    void RefreshSettings() override { act("refreshSettings"); }
    void BanUser(const std::string& selected) override { act("ban", selected); }
    void KickUser(const std::string& selected) override { act("kick", selected); }
    void DesignateUser(const std::string& selected) override { act("designate", selected); }
    void Resign() override { act("resign"); }
    void AddToAccess(const std::string& selected) override { act("addToAccess", selected); }
    void AddIdleMenu() override { act("addIdle"); }
    void AddSelectionToIdle(const std::string& selection) override { act("addToIdle", selection); }
    // The notes are fixed text: the window shows them itself.
    void ShowNotes() override;
    // The bot fills this window's input line with the shortcut's line.
    void WhisperShortcut(int n) override { send({{"kind", "whisper"}, {"shortcut", n}}); }

    // RemoteDialogs
    void CopyFor(const std::string& dialog, std::function<void(DialogCopy)> opened) override;

private:
    void connectNow();
    void onConnected();
    void onReadyRead();
    void onGone();
    void message(const QJsonObject& m, const QByteArray& line);
    void copyArrived(const QJsonObject& m, const QByteArray& line);
    void drawSnapshot(const QJsonObject& m);
    void showLine(const QJsonObject& m);
    void showChange(const QJsonObject& m);
    void ask(const QJsonObject& m);
    void withdraw(std::uint64_t id);
    void send(const QJsonObject& request);
    void act(const char* action, const std::string& user = {});
    void notice(const std::string& text, ui::Rgb colour);

    ui::View& view_;
    std::string path_;
    QLocalSocket socket_;
    QTimer retry_;
    QByteArray buffer_;
    bool greeted_ = false;
    bool toldGone_ = false;
    bool chatConnected_ = false;
    std::map<std::string, std::function<void(DialogCopy)>> copiesAsked_;  // by dialog
    std::uint64_t generation_ = 0;  // bumped by every new connection: old questions' answers are let go
    std::set<std::uint64_t> asked_;  // the bot's questions open in this window, by id
};

}  // namespace ui::qt
