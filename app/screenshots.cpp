// Renders what a user sees: the main window in a scripted session (users, talk, emotes,
// whispers, server messages) and each settings dialog, as PNG files in the folder given as the
// first argument. Runs on any Qt platform, offscreen included; the chat server is a script.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <optional>

#include "session/BotSession.h"
#include "settings/DefaultOptions.h"
#include "platform/Files.h"
#include "platform/posix/LinuxSystemInfo.h"
#include "platform/qt/QtClock.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/AccessListDialog.h"
#include "ui/qt/dialogs/ConnectionDialog.h"
#include "ui/qt/dialogs/FontsDialog.h"
#include "ui/qt/dialogs/OptionsDialog.h"
#include "ui/qt/dialogs/RequirementsDialog.h"
#include "ui/qt/dialogs/WhisperDialog.h"
#include "support/PlatformFakes.h"
#include "support/ScriptedSocket.h"

namespace {

// Replaces the value of the first line that starts with key and "=", and returns the text
// unchanged when there is none. The leading line break keeps a key from matching the tail of a
// longer one, so a key on the very first line is not found. In "\r\nBotname=x\r\n" p is 1 and
// start is 1 + 1 + 7 + 1 = 10, the place of the x.
std::string setting(std::string ini, const std::string& key, const std::string& value) {
    auto p = ini.find("\n" + key + "=");
    if (p == std::string::npos) return ini;
    auto start = p + 1 + key.size() + 1;
    return ini.replace(start, ini.find("\r\n", start) - start, value);
}

// Handles events for at least ms milliseconds. The clock ends the loop, because processEvents
// returns as soon as nothing is pending, while a timer may still be about to fire.
void settle(int ms = 150) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Lets layout and painting settle before the widget is drawn into the picture. A failure is
// printed and returned, and the caller goes on with the next picture.
bool save(QWidget& w, const QString& dir, const char* name) {
    settle();
    const QString path = dir + "/" + name + ".png";
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

// Opens one dialog over the window and saves its picture.
template <typename Dialog>
bool saveDialog(ui::qt::SessionParts& parts, QWidget& window, const QString& dir, const char* name) {
    // Shown with show and not exec, which would wait for a user to close it. The dialog is
    // destroyed on return, so it is gone before the next one opens.
    Dialog d(parts, &window);
    d.show();
    return save(d, dir, name);
}

// What the scripted server sends, in order: the bot's name and channel, the users present, then
// the talk. dave joins and leaves again, so he is not among the users in the picture. The literal
// with \xA3 is split because a hex escape would otherwise take in the digits after it.
const char* kScript =
    "Connection from [127.0.0.1]\r\n"
    "2010 NAME Relay\r\n"
    "1007 CHANNEL \"Clan FeLK\"\r\n"
    "1001 USER Relay 0012 [CHAT]\r\n"
    "1001 USER Trabo 0012 [STAR]\r\n"
    "1001 USER alice 0010 [SEXP]\r\n"
    "1001 USER bob 0010 [D2DV]\r\n"
    "1001 USER carol 0010 [W2BN]\r\n"
    "1001 USER Guide 0001 [CHAT]\r\n"
    "1001 USER quiet 0030 [DRTL]\r\n"
    "1002 JOIN dave 0010 [CHAT]\r\n"
    "1005 TALK alice 0010 \"hi all, anyone up for a game?\"\r\n"
    "1005 TALK Trabo 0012 \"welcome to the channel\"\r\n"
    "1023 EMOTE bob 0010 \"waves\"\r\n"
    "1005 TALK carol 0010 \"\xA3" "48656C6C6F\"\r\n"
    "1004 WHISPER alice 0010 \"can you add me to the safelist?\"\r\n"
    "1010 WHISPERSENT alice 0010 \"sure, one moment\"\r\n"
    "1003 LEAVE dave 0010\r\n"
    "1016 INFO \"alice is using StarCraft Brood War in the channel Clan FeLK.\"\r\n"
    "1006 BROADCAST \"The server will restart in 10 minutes.\"\r\n"
    "1019 ERROR \"That user is not logged on.\"\r\n";

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    QTemporaryDir programDir;
    // The shipped defaults with a few values changed, so the pictures show the settings as a new
    // user would find them.
    std::string ini(settings::DefaultOptionsIni());
    ini = setting(ini, "Botname", "Relay");
    ini = setting(ini, "Homechannel", "Clan FeLK");
    ini = setting(ini, "ConnectionType", "2");
    platform::WriteFileAtomic(platform::JoinPath(programDir.path().toStdString(), "Options.ini"), ini);
    // The lists have to be on disk before session.Load below, so that the access list dialog has
    // entries to show.
    platform::WriteFileAtomic(platform::JoinPath(programDir.path().toStdString(), "database.txt"),
                              "100 Trabo\r\n80 alice\r\n40 bob\r\n");
    platform::WriteFileAtomic(platform::JoinPath(programDir.path().toStdString(), "safelist.txt"), "[FeLK]*\r\nalice\r\n");
    platform::WriteFileAtomic(platform::JoinPath(programDir.path().toStdString(), "shitlist.txt"), "*spam* Advertising.\r\n");

    platform::qt::QtClock clock;
    fake::ScriptedSocket socket;  // the chat server is a script
    platform::posix::LinuxSystemInfo system;
    fake::SilentIcmp icmp;
    fake::SameResolver resolver;
    fake::PlainSecretBox secrets;

    ui::qt::MainWindow window(programDir.path().toStdString());
    // The session gets the real clock, in two places, and the real system information; the socket,
    // the ping, the resolver and the secret store are fakes.
    session::BotSession session(window.view(), platform::Platform{socket, clock, clock, system, icmp, resolver, secrets},
                             programDir.path().toStdString());
    ui::qt::SessionParts parts = ui::qt::PartsOf(session, window.view());
    window.attach(session, parts);
    session.Load();
    window.show();

    // The order is that of a real connection: asked for, accepted, then data. The whole script
    // arrives in one piece, and save gives the window time to show it.
    session.ConnectAction();
    socket.acceptConnection();
    socket.deliver(kScript);
    int failures = save(window, out, "main-window") ? 0 : 1;

    // Each picture that fails adds 1 and the others are still made: a failed main window and two
    // failed dialogs give 3, and the program ends with 1.
    failures += !saveDialog<ui::qt::FontsDialog>(parts, window, out, "fonts-dialog");
    failures += !saveDialog<ui::qt::OptionsDialog>(parts, window, out, "options-dialog");
    failures += !saveDialog<ui::qt::ConnectionDialog>(parts, window, out, "connection-dialog");
    failures += !saveDialog<ui::qt::WhisperDialog>(parts, window, out, "whisper-dialog");
    failures += !saveDialog<ui::qt::AccessListDialog>(parts, window, out, "access-list-dialog");
    failures += !saveDialog<ui::qt::RequirementsDialog>(parts, window, out, "requirements-dialog");
    // _Exit does not flush the standard streams, so without this the "wrote" and "FAILED" lines
    // could be lost when the output goes to a pipe.
    std::fflush(stdout);
    std::_Exit(failures == 0 ? 0 : 1);  // no close question, no saving into the throw-away directory
}
