#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/Layout.h"
#include "ui/View.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui { class Actions; class AppearanceControls; }
namespace session { class Controls; }

namespace ui::qt {

class LogPane;
class QtView;
class StatusPanel;
struct SessionParts;

// What a dialog of a window attached to a bot elsewhere works on: the controls over the bot's
// copy, and for the fonts dialog the look over it too.
struct DialogCopy {
    std::unique_ptr<session::Controls> controls;
    std::unique_ptr<ui::AppearanceControls> appearance;  // none for the other dialogs
};

// A bot in another process, as its dialogs reach it: each dialog opens on a copy of what it
// reads, asked for when it opens.
class RemoteDialogs {
public:
    virtual ~RemoteDialogs() = default;
    // Asks for a copy of what the dialog (by its protocol name) reads; opened gets what the
    // dialog works on over that copy when it arrives.
    virtual void CopyFor(const std::string& dialog, std::function<void(DialogCopy)> opened) = 0;
};

// frmMain: the two panes, the channel list, the input line, the option boxes, the labels,
// the status bar, the picture buttons, the menus, the pop-ups and the tray icon.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(std::string programDir);
    ~MainWindow() override;

    ui::View& view();
    // Options.ini of the bot the window is attached to; empty before attach().
    std::string settingsFile() const;
    // Connects the window to the running bot; called once, before show().
    void attach(ui::Actions& actions, SessionParts& parts);
    // Connects the window to a bot in another process (felkbot --attach) instead: File ▸ Exit is
    // "Detach" (the bot goes on), "Stop the bot" ends the bot after asking, and the settings
    // dialogs, the fonts dialog among them, open on copies the bot sends.
    void attachRemote(ui::Actions& actions, RemoteDialogs& dialogs, std::function<void()> stopBot);

    // The controls, for the view and for tests.
    LogPane* pane(ui::Pane which) const { return which == ui::Pane::Log ? log_ : whisper_; }
    QComboBox* inputLine() const { return input_; }
    QTreeWidget* channelList() const { return list_; }
    QCheckBox* box(ui::Box which) const;
    QLabel* botNameLabel() const { return botNameLabel_; }
    QLabel* channelLabel() const { return channelLabel_; }
    StatusPanel* statusPanel(int panel) const;  // 1..4
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* userButton(int n) const { return users_[n - 1]; }
    QAction* connectMenuItem() const { return connectMenuItem_; }
    QAction* disconnectMenuItem() const { return disconnectMenuItem_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    QMenu* listPopup() const { return listMenu_; }
    QMenu* panePopup() const { return paneMenu_; }
    QMenu* trayMenu() const { return trayMenu_; }
    const ui::Layout& layoutState() const { return layout_; }
    // LastWindowState: 1 when the window was last seen maximised, else 0.
    int lastWindowState() const { return lastWindowState_; }
    bool showsBackground() const { return showBackground_; }
    int dpi() const { return dpi_; }

    // Where the desktop offers a tray; replaceable so both ways can be tested.
    void setTrayAvailability(std::function<bool()> available) { trayAvailable_ = std::move(available); }

    // The window's own items.
    void setDefaultSize();
    void addToTray();
    void removeFromTray();
    void restoreFromTray();
    void setDebugViewLayout(bool on);
    // Ends the program: closes every window without asking, then leaves the event loop.
    void unloadAll();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Surface;
    void buildControls();
    void buildMenus();
    void setFocusOrder();
    void bringBackDialogs();
    void openMenuByKey(QWidget* target);
    void place();
    void placeLayoutControls();
    void fitBoxCaptions();
    void placePanes();
    void keepPanesUnobscured();
    void applyResize();
    void sizeOnceFramed();
    void noteWindowState();
    void showListPopup(const QPoint& at);
    void showPanePopup(ui::Pane which, const QPoint& at);
    void copySelection();
    std::string selectedUser() const;
    void forwardKey(QKeyEvent* event);
    void openDialog(void (*open)(QWidget*, SessionParts&));
    void loadBackground();
    QPixmap backgroundPicture(QSize size);
    QRect px(const ui::TwipRect& r) const;
    int px(int twips) const;

    std::string dir_;
    std::unique_ptr<QtView> view_;
    ui::Actions* actions_ = nullptr;
    SessionParts* parts_ = nullptr;
    RemoteDialogs* remote_ = nullptr;
    // Each attached dialog's controls and parts, kept while it is open.
    struct RemoteParts;
    std::map<std::string, std::unique_ptr<RemoteParts>> remoteParts_;
    ui::Layout layout_;
    int dpi_ = 96;
    int lastWindowState_ = 0;
    bool unloading_ = false;
    bool shownOnce_ = false;
    bool framed_ = false;  // the window manager's frame is known and counted
    QSize sizeBeforeFrame_;
    bool showBackground_ = true;
    QPixmap fileBackground_;  // Background.jpg when it loads
    QPixmap builtInBackground_;  // painted for the surface's size
    std::function<bool()> trayAvailable_;
    ui::Pane popupPane_ = ui::Pane::Log;

    Surface* surface_ = nullptr;
    LogPane* log_ = nullptr;
    LogPane* whisper_ = nullptr;
    QComboBox* input_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* botNameLabel_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    std::array<QCheckBox*, 4> boxes_{};  // Check1..Check4
    std::array<StatusPanel*, 4> panels_{};
    QPushButton* connect_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QPushButton* options_ = nullptr;
    QPushButton* whisperOptions_ = nullptr;
    QPushButton* accessList_ = nullptr;
    std::array<QPushButton*, 6> users_{};
    QAction* connectMenuItem_ = nullptr;
    QAction* disconnectMenuItem_ = nullptr;
    QMenu* listMenu_ = nullptr;
    QMenu* paneMenu_ = nullptr;
    QMenu* trayMenu_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace ui::qt
