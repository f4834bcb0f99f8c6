#include "ui/qt/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>

#include "session/Controls.h"
#include "text/Version.h"
#include "ui/Actions.h"
#include "ui/AppearanceControls.h"
#include "ui/qt/Dialogs.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/FocusRing.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtView.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/StatusPanel.h"

namespace ui::qt {

// The window surface: black, with the background picture, and the pane splitter strip.
class MainWindow::Surface : public QWidget {
public:
    explicit Surface(MainWindow* owner) : QWidget(owner), w_(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (w_->showBackground_) p.drawPixmap(0, 0, w_->backgroundPicture(size()));
    }

private:
    MainWindow* w_;
};

namespace {

constexpr int kButtonWidth = 855, kButtonHeight = 495;

// The option boxes' places (Check1..Check4): the left edge, and the room up to the next box
// or the pane's right edge; the row reaches from its top down to the input line.
struct BoxPlace { int left, width; };
constexpr BoxPlace kBoxPlaces[] = {{5300, 1495}, {3960, 1340}, {2400, 1560}, {900, 1500}};
constexpr int kBoxRowHeight = 315;
const char* const kCaption = "FeLK`BoT Version " FELK_VERSION " BeTa - By FeLK`Trabo^VuQ";
const char* const kTrayTip = FELK_VERSION_TEXT " Beta";

// The standard editing keys: while the input line or a pane has the focus they act on its
// text, not as the menu shortcuts that share some of them (Ctrl+X, Ctrl+A).
bool IsEditingKey(QKeyEvent* e) {
    for (auto key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
                     QKeySequence::Undo, QKeySequence::Redo})
        if (e->matches(key)) return true;
    return false;
}

// The dark plate under a caption on the window's surface, so that it reads over any
// background picture, bright or dark.
void PaintBacking(QWidget* w, const QRect& under) {
    constexpr int kBackingAlpha = 200;
    QPainter p(w);
    p.fillRect(under, QColor(0, 0, 0, kBackingAlpha));
}

// An option box: white text on a backing of its own.
class OptionBox : public QCheckBox {
public:
    OptionBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        PaintBacking(this, rect());
        QCheckBox::paintEvent(event);
    }
};

// A label of the window (the bot's name, the channel): its text on a backing as wide as the text.
class BackedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!text().isEmpty()) {
            constexpr int kPad = 3;
            QRect shown = fontMetrics().boundingRect(contentsRect(), int(alignment()), text());
            PaintBacking(this, shown.adjusted(-kPad, 0, kPad, 0).intersected(rect()));
        }
        QLabel::paintEvent(event);
    }
};

// A picture button: only its picture, and the focus ring while it has the keyboard focus.
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (hasFocus()) {
            QPainter p(this);
            PaintFocusRing(p, rect());
        }
    }
};

// The keys that open the pop-up menu of the control with the focus.
bool IsMenuKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
}

QPushButton* MakePictureButton(QWidget* parent, const char* name, ButtonPicture picture, const QString& tip) {
    auto* b = new PictureButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(ButtonIcon(picture));
    b->setFlat(true);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    return b;
}

}  // namespace

MainWindow::MainWindow(std::string programDir)
    : dir_(std::move(programDir)), view_(std::make_unique<QtView>(*this)),
      trayAvailable_([] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
    setObjectName(QStringLiteral("frmMain"));
    if (QScreen* s = QGuiApplication::primaryScreen()) dpi_ = qRound(s->logicalDotsPerInch());
    if (dpi_ <= 0) dpi_ = 96;
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(WindowIcon());
    buildControls();
    buildMenus();
    loadBackground();
    setDefaultSize();
}

struct MainWindow::RemoteParts {
    DialogCopy copy;
    SessionParts parts;
};

// The dialogs on a bot elsewhere go before the copies they work on.
MainWindow::~MainWindow() {
    if (remoteParts_.empty()) return;
    for (QDialog* d : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) delete d;
}

ui::View& MainWindow::view() { return *view_; }

void MainWindow::attachRemote(ui::Actions& actions, RemoteDialogs& dialogs, std::function<void()> stopBot) {
    actions_ = &actions;
    remote_ = &dialogs;
    for (const char* name : {"mnuExitItem", "mnuTrayExitItem"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setText(QStringLiteral("&Detach"));
    QAction* exit = findChild<QAction*>(QStringLiteral("mnuExitItem"));
    auto* stop = new QAction(QStringLiteral("&Stop the bot"), this);
    stop->setObjectName(QStringLiteral("mnuStopBotItem"));
    connect(stop, &QAction::triggered, this, [this, stopBot = std::move(stopBot)] {
        view().askYesNo("", "Stop the bot? It saves its lists and ends; this window attaches again when it is back.",
                        [stopBot](bool yes) {
                            if (yes) stopBot();
                        });
    });
    if (exit && !exit->associatedObjects().isEmpty())
        if (auto* file = qobject_cast<QMenu*>(exit->associatedObjects().constFirst())) file->insertAction(exit, stop);
}

std::string MainWindow::settingsFile() const { return parts_ ? parts_->controls.settingsPath() : std::string(); }

void MainWindow::attach(ui::Actions& actions, SessionParts& parts) {
    actions_ = &actions;
    parts_ = &parts;
}

int MainWindow::px(int twips) const { return TwipsToPx(twips, dpi_); }

QRect MainWindow::px(const ui::TwipRect& r) const {
    // Edges are converted, so neighbours that touch in twips touch in pixels.
    int l = px(r.left), t = px(r.top);
    return QRect(l, t, px(r.left + r.width) - l, px(r.top + r.height) - t);
}

void MainWindow::buildControls() {
    surface_ = new Surface(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->installEventFilter(this);
    setCentralWidget(surface_);

    connect_ = MakePictureButton(surface_, "Connect", ButtonPicture::Connect, tr("Connect"));
    disconnect_ = MakePictureButton(surface_, "disconnect", ButtonPicture::Disconnect, tr("Disconnect"));
    options_ = MakePictureButton(surface_, "cmdOptions", ButtonPicture::Options, tr("Options"));
    whisperOptions_ = MakePictureButton(surface_, "cmdWisperOptions", ButtonPicture::WhisperOptions, tr("Whisper shortcuts"));
    accessList_ = MakePictureButton(surface_, "cmdAccessList", ButtonPicture::AccessList, tr("Access list"));
    QPushButton* column[] = {connect_, disconnect_, options_, whisperOptions_, accessList_};
    int tops[] = {360, 360, 1080, 1800, 2520};
    for (int i = 0; i < 5; ++i) {
        column[i]->setGeometry(px(ui::TwipRect{0, tops[i], kButtonWidth, kButtonHeight}));
        column[i]->setIconSize(column[i]->size());
    }
    disconnect_->hide();
    for (int n = 1; n <= 6; ++n) {
        std::string name = "cmdUser" + std::to_string(n);
        auto* b = MakePictureButton(surface_, name.c_str(), static_cast<ButtonPicture>(int(ButtonPicture::User1) + n - 1),
                                tr("Whisper user %1").arg(n));
        b->setGeometry(px(ui::TwipRect{85, 3480 + (n - 1) * 480, 735, kButtonHeight}));
        b->setIconSize(b->size());
        b->hide();
        users_[n - 1] = b;
        connect(b, &QPushButton::clicked, this, [this, n] { if (actions_) actions_->WhisperShortcut(n); });
    }
    connect(connect_, &QPushButton::clicked, this, [this] { if (actions_) actions_->ConnectAction(); });
    connect(disconnect_, &QPushButton::clicked, this, [this] { if (actions_) actions_->DisconnectAction(); });
    connect(options_, &QPushButton::clicked, this, [this] { openDialog(&OpenOptionsDialog); });
    connect(whisperOptions_, &QPushButton::clicked, this, [this] { openDialog(&OpenWhisperDialog); });
    connect(accessList_, &QPushButton::clicked, this, [this] { openDialog(&OpenAccessListDialog); });

    log_ = new LogPane(surface_);
    log_->setObjectName(QStringLiteral("Text2"));
    log_->setAccessibleName(tr("Log"));
    whisper_ = new LogPane(surface_);
    whisper_->setObjectName(QStringLiteral("Text3"));
    whisper_->setAccessibleName(tr("Whisper"));
    for (auto [p, which] : {std::pair{log_, ui::Pane::Log}, std::pair{whisper_, ui::Pane::Whisper}}) {
        p->installEventFilter(this);
        connect(p, &LogPane::typed, this, &MainWindow::forwardKey);
        connect(p, &QWidget::customContextMenuRequested, this, [this, which](const QPoint& at) { showPanePopup(which, at); });
    }

    // Check1..Check4, in the order of ui::Box.
    struct BoxDef { const char* name; const char* caption; };
    const BoxDef defs[] = {{"Check1", "Enable Anti-Idle"}, {"Check2", "Debug View"},
                           {"Check3", "Enable Protection"}, {"Check4", "Enable InterBot"}};
    for (int i = 0; i < 4; ++i) {
        auto* c = new OptionBox(QString::fromLatin1(defs[i].caption), surface_);
        c->setObjectName(QString::fromLatin1(defs[i].name));
        boxes_[i] = c;
        auto box = static_cast<ui::Box>(i);
        connect(c, &QCheckBox::clicked, this, [this, box](bool checked) {
            if (box == ui::Box::DebugView) setDebugViewLayout(checked);
            if (actions_) actions_->BoxChanged(box, checked);
        });
    }
    fitBoxCaptions();

    input_ = new QComboBox(surface_);
    input_->setObjectName(QStringLiteral("Text1"));
    input_->setEditable(true);
    input_->setInsertPolicy(QComboBox::NoInsert);
    input_->setToolTip(QStringLiteral("Type text to send and press Enter"));
    input_->setAccessibleName(tr("Text to send"));
    input_->setAccessibleDescription(input_->toolTip());
    input_->lineEdit()->setAccessibleName(input_->accessibleName());
    input_->installEventFilter(this);
    input_->lineEdit()->installEventFilter(this);

    list_ = new QTreeWidget(surface_);
    list_->setObjectName(QStringLiteral("List"));
    list_->setColumnCount(1);
    list_->setHeaderLabels({QStringLiteral("Users In Channel")});
    list_->setAccessibleName(QStringLiteral("Users In Channel"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setIconSize(QSize(16, 16));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(true);
    {
        QPalette p = list_->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, QColor(255, 255, 0));
        list_->setPalette(p);
    }
    connect(list_, &QWidget::customContextMenuRequested, this, &MainWindow::showListPopup);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!actions_ || !actions_->socketConnected() || !item) return;
        input_->setEditText(input_->currentText() + item->text(0));
    });

    botNameLabel_ = new BackedLabel(surface_);
    botNameLabel_->setObjectName(QStringLiteral("Label1"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(9.75);
        f.setBold(true);
        botNameLabel_->setFont(f);
    }
    botNameLabel_->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
    botNameLabel_->setGeometry(px(ui::TwipRect{1560, 80, 2895, 375}));

    channelLabel_ = new BackedLabel(surface_);
    channelLabel_->setObjectName(QStringLiteral("lblChannel"));
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setStyleHint(QFont::SansSerif);  // where that family is missing, a sans serif stands in
        f.setPointSizeF(9.75);
        f.setBold(true);
        channelLabel_->setFont(f);
    }
    channelLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    channelLabel_->setStyleSheet(QStringLiteral("QLabel { color: rgb(192, 192, 192); background: transparent; }"));

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new StatusPanel(statusBar());
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        statusBar()->addWidget(panels_[i], 1);  // equal stretch: a quarter each
    }

    tray_ = new QSystemTrayIcon(WindowIcon(), this);
    tray_->setToolTip(QString::fromLatin1(kTrayTip));
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::DoubleClick) restoreFromTray();
    });

    place();
    setFocusOrder();
}

// The input line comes first and has the focus at start, so that what is typed at once is
// chat; then the panes, the list, the boxes left to right and the buttons.
void MainWindow::setFocusOrder() {
    std::vector<QWidget*> order = {input_, log_, whisper_, list_, boxes_[3], boxes_[2], boxes_[1], boxes_[0],
                                   connect_, disconnect_, options_, whisperOptions_, accessList_};
    order.insert(order.end(), users_.begin(), users_.end());
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    input_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::buildMenus() {
    auto item = [this](QMenu* menu, const char* name, const QString& caption, auto&& fn,
                       QKeySequence key = QKeySequence()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = item(file, "mnuExitItem", QStringLiteral("E&xit"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* option = menuBar()->addMenu(QStringLiteral("&Option"));
    item(option, "mnuOptionsItem", QStringLiteral("&Options"), [this] { openDialog(&OpenOptionsDialog); },
         QKeySequence(Qt::CTRL | Qt::Key_O));
    item(option, "mnuAccessListItem", QStringLiteral("&Access List"), [this] { openDialog(&OpenAccessListDialog); },
         QKeySequence(Qt::CTRL | Qt::Key_A));
    item(option, "mnuRequirementsItem", QStringLiteral("Command Requirements"),
         [this] { openDialog(&OpenRequirementsDialog); }, QKeySequence(Qt::CTRL | Qt::Key_R));
    item(option, "mnuConnectionOptionsItem", QStringLiteral("Connection Options"),
         [this] { openDialog(&OpenConnectionDialog); });
    item(option, "mnuRefreshSettingsItem", QStringLiteral("&Refresh Settings"), [this] { if (actions_) actions_->RefreshSettings(); });
    item(option, "mnuClearLogItem", QStringLiteral("Clear Log Window"), [this] { log_->clearAll(); });
    item(option, "mnuClearWhisperItem", QStringLiteral("Clear Whisper Window"), [this] { whisper_->clearAll(); });
    item(option, "mnuAddSystrayItem", QStringLiteral("A&dd To Systray"), [this] { addToTray(); });
    item(option, "mnuRemoveSystrayItem", QStringLiteral("R&emove From Systray"), [this] { removeFromTray(); });

    QMenu* misc = menuBar()->addMenu(QStringLiteral("&Misc."));
    item(misc, "mnuNotesItem", QStringLiteral("&Notes"), [this] { if (actions_) actions_->ShowNotes(); });
    item(misc, "mnuAddIdleItem", QStringLiteral("&Add an idle"), [this] { if (actions_) actions_->AddIdleMenu(); });
    for (int n = 1; n <= 6; ++n) {
        std::string name = "mnuUser" + std::to_string(n) + "Item";
        item(misc, name.c_str(), QStringLiteral("Whisper User &%1").arg(n),
             [this, n] { if (actions_) actions_->WhisperShortcut(n); }, QKeySequence(Qt::Key_F1 + (n - 1)));
    }
    item(misc, "mnuFontsItem", QStringLiteral("Change Fonts/Colors"), [this] { openDialog(&OpenFontsDialog); });
    item(misc, "mnuDefaultSizeItem", QStringLiteral("Set screen to default size"), [this] { setDefaultSize(); });

    listMenu_ = new QMenu(QStringLiteral("Options"), this);
    listMenu_->setObjectName(QStringLiteral("mnuRoomlistPopup"));
    QMenu* mod = listMenu_->addMenu(QStringLiteral("&Moderator Controls"));
    mod->setObjectName(QStringLiteral("mnuModeratorControlsItem"));
    item(mod, "mnuBanItem", QStringLiteral("Ban User"), [this] { if (actions_) actions_->BanUser(selectedUser()); });
    item(mod, "mnuKickItem", QStringLiteral("Kick User"), [this] { if (actions_) actions_->KickUser(selectedUser()); });
    item(mod, "mnuDesignateItem", QStringLiteral("Designate User"),
         [this] { if (actions_) actions_->DesignateUser(selectedUser()); });
    item(mod, "mnuResignItem", QStringLiteral("Resign"), [this] { if (actions_) actions_->Resign(); });
    QMenu* access = listMenu_->addMenu(QStringLiteral("Access Commands"));
    access->setObjectName(QStringLiteral("mnuAccessItem"));
    item(access, "mnuAddAccessItem", QStringLiteral("Add to Access"),
         [this] { if (actions_) actions_->AddToAccess(selectedUser()); });
    item(listMenu_, "mnuListPropertiesItem", QStringLiteral("&List properties"), [this] { openDialog(&OpenFontsDialog); });

    paneMenu_ = new QMenu(this);
    paneMenu_->setObjectName(QStringLiteral("mnuPanePopup"));
    item(paneMenu_, "mnuCopyItem", QStringLiteral("&Copy"), [this] { copySelection(); });
    item(paneMenu_, "mnuAddTalkItem", QStringLiteral("&Add to idle list"), [this] {
        if (actions_) actions_->AddSelectionToIdle(ToCp1252(pane(popupPane_)->selectedText()));
    });

    trayMenu_ = new QMenu(this);
    trayMenu_->setObjectName(QStringLiteral("mnuTrayPopup"));
    connectMenuItem_ = item(trayMenu_, "mnuConnectItem", QStringLiteral("&Connect"), [this] { if (actions_) actions_->ConnectAction(); });
    disconnectMenuItem_ = item(trayMenu_, "mnuDisconnectItem", QStringLiteral("&Disconnect"), [this] { if (actions_) actions_->DisconnectMenu(); });
    disconnectMenuItem_->setEnabled(false);
    trayMenu_->addSeparator();
    item(trayMenu_, "mnuShowItem", QStringLiteral("&Show"), [this] { restoreFromTray(); });
    item(trayMenu_, "mnuTrayExitItem", QStringLiteral("E&xit"), [this] { close(); });
    tray_->setContextMenu(trayMenu_);
    // The tray's Connect and Disconnect are in the File menu too, for the keyboard.
    file->insertActions(exit, {connectMenuItem_, disconnectMenuItem_});
    file->insertSeparator(exit);
}

QCheckBox* MainWindow::box(ui::Box which) const { return boxes_[static_cast<int>(which)]; }

StatusPanel* MainWindow::statusPanel(int panel) const {
    return panel >= 1 && panel <= 4 ? panels_[panel - 1] : nullptr;
}

// The labels' boxes reach a few pixels into the log pane, where they draw nothing. Masked off
// the pane's inside, they do not turn every scroll of the pane into a repaint of all of it.
void MainWindow::keepPanesUnobscured() {
    for (QLabel* label : {botNameLabel_, channelLabel_}) {
        QRect inside = log_->contentsRect().translated(log_->pos() - label->pos());
        QRegion shown = QRegion(label->rect()) - inside;
        if (shown == QRegion(label->rect())) label->clearMask();
        else label->setMask(shown);
    }
}

void MainWindow::place() {
    placeLayoutControls();
    botNameLabel_->setGeometry(px(ui::TwipRect{1560, 80, 2895, 375}));
}

void MainWindow::fitBoxCaptions() {
    // The captions keep the size of the window's other text; where the face is too wide for
    // the design's places, a narrower cut of it is taken, never a smaller size.
    QFont f = font();
    for (int stretch : {100, 87, 75, 62, 50}) {
        f.setStretch(stretch);
        bool fits = true;
        for (int i = 0; i < 4; ++i) {
            boxes_[i]->setFont(f);
            fits = fits && boxes_[i]->sizeHint().width() <= px(kBoxPlaces[i].width);
        }
        if (fits) return;
    }
}

void MainWindow::placeLayoutControls() {
    list_->setGeometry(px(layout_.list));
    input_->setGeometry(px(layout_.input));
    // Each box as wide as its caption (at most its place), reaching down to the input line.
    for (int i = 0; i < 4; ++i) {
        QRect place = px(ui::TwipRect{kBoxPlaces[i].left, layout_.checksTop, kBoxPlaces[i].width, kBoxRowHeight});
        QSize hint = boxes_[i]->sizeHint();
        boxes_[i]->setGeometry(place.x(), place.y(), std::min(place.width(), hint.width()),
                               std::min(place.height(), hint.height()));
    }
    channelLabel_->setGeometry(px(ui::TwipRect{layout_.channelLabelLeft, 75, 3855, 375}));
    placePanes();
}

void MainWindow::placePanes() {
    log_->setGeometry(px(layout_.log));
    whisper_->setGeometry(px(layout_.whisper));
    whisper_->setVisible(layout_.whisperVisible);
    keepPanesUnobscured();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyResize();
    sizeOnceFramed();
}

void MainWindow::applyResize() {
    QSize outer = frameGeometry().size();
    int W = OuterTwips(outer.width(), dpi_, ui::Layout::kDesignWidth);
    int H = OuterTwips(outer.height(), dpi_, ui::Layout::kDesignHeight);
    ui::ResizeCase c = layout_.Resize(W, H);
    bool enlarged = c == ui::ResizeCase::Enlarged;
    showBackground_ = !enlarged;
    if (c != ui::ResizeCase::Other) placeLayoutControls();
    for (int n = 0; n < 5; ++n) users_[n]->setVisible(enlarged);
    noteWindowState();
    surface_->update();
}

void MainWindow::noteWindowState() {
    if (isMinimized()) return;
    lastWindowState_ = isMaximized() ? 1 : 0;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        addToTray();
        // Without a tray the task bar is the only way back, so the window stays there.
        if (trayAvailable_ && trayAvailable_()) QTimer::singleShot(0, this, [this] { if (isMinimized()) hide(); });
    } else {
        noteWindowState();
        // Back from the task bar.
        if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) bringBackDialogs();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (IsMenuKey(event)) {
        openMenuByKey(QApplication::focusWidget());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Shift+F10 and the Menu key open the pop-up of the control with the focus, at its caret or
// its current item, as the right button does there.
void MainWindow::openMenuByKey(QWidget* target) {
    if (!target || QApplication::activePopupWidget()) return;
    QPoint at = target->rect().center();
    if (target == list_) {
        if (QTreeWidgetItem* item = list_->currentItem())
            at = list_->viewport()->mapTo(list_, list_->visualItemRect(item).center());
    } else if (auto* p = qobject_cast<LogPane*>(target)) {
        at = p->viewport()->mapTo(p, p->viewport()->rect().center());
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &menu);
}

void MainWindow::setDefaultSize() {
    if (isMaximized()) return;
    QSize margins = frameGeometry().size() - size();
    resize(px(ui::Layout::kDesignWidth) - margins.width(), px(ui::Layout::kDesignHeight) - margins.height());
}

void MainWindow::addToTray() { tray_->show(); }

void MainWindow::removeFromTray() { tray_->hide(); }

void MainWindow::restoreFromTray() {
    Qt::WindowStates state = windowState() & ~Qt::WindowMinimized;
    if (lastWindowState_ == 1) state |= Qt::WindowMaximized;
    else state &= ~Qt::WindowMaximized;
    setWindowState(state);
    show();
    raise();
    activateWindow();
    bringBackDialogs();
}

// The open dialogs come back with the window, the one in front last so that it is on top and
// active: a modal dialog left minimised or hidden would lock the window.
void MainWindow::bringBackDialogs() {
    auto bringBack = [](QWidget* d) {
        if (d->isMinimized()) d->setWindowState(d->windowState() & ~Qt::WindowMinimized);
        d->show();
        d->raise();
        d->activateWindow();
    };
    QWidget* front = QApplication::activeModalWidget();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(top) && top != front && top->isVisible()) bringBack(top);
    if (front && front != this && front->isVisible()) bringBack(front);
}

void MainWindow::setDebugViewLayout(bool on) {
    layout_.SetDebugView(on);
    placePanes();
    log_->scrollToEnd();
}

namespace {

struct CopiedDialog {
    const char* name;  // in the control protocol
    void (*open)(QWidget*, SessionParts&);
};
constexpr CopiedDialog kCopiedDialogs[] = {{"options", &OpenOptionsDialog},
                                           {"whisper", &OpenWhisperDialog},
                                           {"accessList", &OpenAccessListDialog},
                                           {"requirements", &OpenRequirementsDialog},
                                           {"connection", &OpenConnectionDialog},
                                           {"fonts", &OpenFontsDialog}};

}  // namespace

void MainWindow::openDialog(void (*open)(QWidget*, SessionParts&)) {
    if (parts_) {
        open(this, *parts_);
        return;
    }
    if (!remote_) return;
    const auto copied = std::find_if(std::begin(kCopiedDialogs), std::end(kCopiedDialogs),
                                     [open](const CopiedDialog& d) { return d.open == open; });
    if (copied == std::end(kCopiedDialogs)) return;
    const std::string name = copied->name;
    // An open one comes to the front, on the copy it opened with.
    if (DialogIsOpen(open) && remoteParts_.count(name)) {
        open(this, remoteParts_[name]->parts);
        return;
    }
    remote_->CopyFor(name, [this, open, name](DialogCopy copy) {
        if (DialogIsOpen(open)) return;  // a second copy while the first is open is let go
        auto& held = remoteParts_[name];
        session::Controls& c = *copy.controls;
        ui::AppearanceControls* look = copy.appearance.get();
        held.reset(new RemoteParts{std::move(copy), SessionParts{c, look, *actions_, view()}});
        open(this, held->parts);
    });
}

void MainWindow::loadBackground() {
    QPixmap pm(QString::fromStdString(dir_ + "/Background.jpg"));
    fileBackground_ = pm;  // a missing or unreadable file leaves it null: the built-in picture shows
}

QPixmap MainWindow::backgroundPicture(QSize size) {
    if (!fileBackground_.isNull()) return fileBackground_;
    qreal dpr = devicePixelRatioF();
    if (builtInBackground_.isNull() || builtInBackground_.deviceIndependentSize().toSize() != size ||
        builtInBackground_.devicePixelRatio() != dpr)
        builtInBackground_ = BuiltInBackground(size, dpr);
    return builtInBackground_;
}

std::string MainWindow::selectedUser() const {
    QTreeWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected()) return {};
    return ToCp1252(item->text(0));
}

void MainWindow::showListPopup(const QPoint& at) {
    if (!actions_ || !actions_->socketConnected()) return;
    listMenu_->popup(list_->viewport()->mapToGlobal(at));
}

void MainWindow::showPanePopup(ui::Pane which, const QPoint& at) {
    LogPane* p = pane(which);
    if (!p->hasSelection()) return;
    popupPane_ = which;
    paneMenu_->popup(p->viewport()->mapToGlobal(at));
}

void MainWindow::copySelection() {
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(pane(popupPane_)->selectedText());
}

void MainWindow::forwardKey(QKeyEvent* event) {
    input_->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(input_->lineEdit(), &copy);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    bool isPane = watched == log_ || watched == whisper_;
    if (event->type() == QEvent::ShortcutOverride && isPane && IsEditingKey(static_cast<QKeyEvent*>(event))) {
        event->accept();  // the key goes to the pane (the input line claims its own)
        return true;
    }
    if (event->type() == QEvent::KeyPress && isPane && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // A pane's text is read-only: what is pasted goes to the input line, as typed keys do.
        forwardKey(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (input_ && (watched == input_ || watched == input_->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (actions_) actions_->SubmitInput();
            return true;
        }
    }
    if (watched == surface_) {
        auto type = event->type();
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            QPoint pos = me->position().toPoint();
            int x = PxToTwips(pos.x(), dpi_), y = PxToTwips(pos.y(), dpi_);
            bool inside = layout_.inSplitter(x, y);
            surface_->setCursor(inside ? Qt::SizeVerCursor : Qt::ArrowCursor);
            if ((me->buttons() & Qt::LeftButton) && layout_.DragSplitter(x, y)) {
                log_->hide();
                whisper_->hide();
                placePanes();
                log_->show();
                whisper_->setVisible(layout_.whisperVisible);
                log_->scrollToEnd();
                whisper_->scrollToEnd();
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) {
        view_->mainWindowShown(false);
        return;
    }
    shownOnce_ = true;
    setDefaultSize();
    sizeBeforeFrame_ = size();
    sizeOnceFramed();
    // Framed at once (the platform draws no frame of its own), or without a window manager,
    // where no frame ever comes: the waiting boxes come up all the same.
    if (framed_) view_->mainWindowShown(false);
    else QTimer::singleShot(1000, this, [this] { view_->mainWindowShown(false); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    sizeOnceFramed();
    // Moved into its frame, the window stands where the window manager put it: boxes that
    // waited for it open over it.
    if (framed_) view_->mainWindowShown(true);
}

void MainWindow::sizeOnceFramed() {
    // A window manager adds its frame after the window is first shown (then it moves the
    // window into the frame). Once the frame is known, the design size is set again so that
    // it counts the frame, unless the user has resized the window meanwhile.
    if (framed_ || !shownOnce_ || frameGeometry().size() == size()) return;
    framed_ = true;
    if (size() == sizeBeforeFrame_) setDefaultSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!unloading_ && actions_ && !actions_->CloseRequested()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!unloading_) unloadAll();
}

void MainWindow::unloadAll() {
    if (unloading_) return;
    unloading_ = true;
    removeFromTray();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    close();
    QCoreApplication::quit();
}

}  // namespace ui::qt
