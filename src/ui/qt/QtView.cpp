/*
 * Carries out the logic's requests on the widgets of the main window, turning Windows-1252 text
 * into Qt strings on the way in and back again on the way out. Questions do not block: ask() and
 * prompt() open a box and return, and the answer reaches the caller's continuation when the box
 * finishes. open_ lists the boxes still waiting, so that a new one gets a parent that outlasts
 * them, and one or all can be let go unanswered. List positions count from 1 here and from 0 in
 * Qt.
 */
#include "ui/qt/QtView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVariant>
#include <utility>
#include <QAction>
#include <QApplication>

#include "ui/Contrast.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/LogPane.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/StatusPanel.h"

#include "ui/qt/ListIcons.h"

namespace ui::qt {
namespace {

const char* const kBoxTitle = "FeLK`BoT";

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

void SetItemIcon(QTreeWidgetItem* item, int icon) {
    // The number is kept on the item beside the picture; 0 or less takes the picture away but is
    // still stored.
    item->setData(0, kListIconRole, icon);
    item->setIcon(0, icon > 0 ? ListIcon(icon) : QIcon());
}

QString Title(const std::string& title) {
    return title.empty() ? QString::fromLatin1(kBoxTitle) : FromCp1252(title);
}

}  // namespace

// The colour a pane shows for a logic colour: the same hue, readable on the pane's background.
// The few colours in use are worked out once each.
QRgb QtView::shownColour(Rgb colour, QRgb background) {
    // The background is part of the key, since the same colour may need another shade on another
    // background. A plain search is enough for a list this short.
    for (const ShownColour& k : shownColours_)
        if (k.colour == colour && k.background == background) return k.shown;
    const Rgb bg{static_cast<std::uint8_t>(qRed(background)), static_cast<std::uint8_t>(qGreen(background)),
                 static_cast<std::uint8_t>(qBlue(background))};
    const QRgb shown = ToQColor(ReadableOn(colour, bg, kReadableRatio)).rgb();
    shownColours_.push_back({colour, background, shown});
    return shown;
}

void QtView::append(Pane pane, std::string_view text, Rgb colour) {
    LogPane* p = w_.pane(pane);
    // The background is read from the pane's palette for each piece, so a changed palette counts
    // from the next piece on.
    p->appendPiece(text, shownColour(colour, p->palette().color(QPalette::Base).rgb()));
}

void QtView::clearPane(Pane pane) { w_.pane(pane)->clearAll(); }

void QtView::setPaneFont(const std::string& family) {
    QString f = FromCp1252(family);
    w_.pane(Pane::Log)->setFontFamily(f);
    w_.pane(Pane::Whisper)->setFontFamily(f);
}

bool QtView::setPaneFontSize(int points) {
    // The log pane is asked first; when it refuses, the whisper pane is not touched and both keep
    // their size.
    if (!w_.pane(Pane::Log)->setFontSize(points)) return false;
    return w_.pane(Pane::Whisper)->setFontSize(points);
}

void QtView::scrollLogToEnd() {
    w_.pane(Pane::Log)->flush();
    w_.pane(Pane::Log)->scrollToEnd();
}

void QtView::listInsert(int position, const std::string& text, int icon) {
    QTreeWidget* list = w_.channelList();
    // Positions outside the list go to the nearest end: with three items, 0 becomes index 0 and 9
    // becomes index 3, after the last.
    int index = std::clamp(position - 1, 0, list->topLevelItemCount());
    auto* item = new QTreeWidgetItem(QStringList{FromCp1252(text)});
    SetItemIcon(item, icon);
    list->insertTopLevelItem(index, item);
}

void QtView::listRemove(int position) {
    if (position < 1 || position > w_.channelList()->topLevelItemCount()) return;
    // takeTopLevelItem() only unhooks the item and hands it over, so it must be deleted here.
    delete w_.channelList()->takeTopLevelItem(position - 1);
}

void QtView::listSetIcon(int position, int icon) {
    // topLevelItem() gives null for an index outside the list, so a position that does not exist
    // is passed over.
    if (QTreeWidgetItem* item = w_.channelList()->topLevelItem(position - 1)) SetItemIcon(item, icon);
}

void QtView::listClear() { w_.channelList()->clear(); }

void QtView::setListTextColour(Rgb colour) {
    QTreeWidget* list = w_.channelList();
    QPalette p = list->palette();
    p.setColor(QPalette::Text, ToQColor(colour));
    list->setPalette(p);
}

bool QtView::setListFont(const std::string& family) {
    // Qt stands a similar face in for a family the machine lacks, so only an empty name fails.
    if (family.empty()) return false;
    // Starting from the list's present font keeps its size and weight; only the family changes.
    QFont f = w_.channelList()->font();
    f.setFamily(FromCp1252(family));
    w_.channelList()->setFont(f);
    return true;
}

void QtView::setBotNameLabel(const std::string& text) { w_.botNameLabel()->setText(FromCp1252(text)); }

void QtView::setChannelLabel(const std::string& text) { w_.channelLabel()->setText(FromCp1252(text)); }

void QtView::setStatusPanel(int panel, const std::string& text) {
    if (StatusPanel* l = w_.statusPanel(panel)) l->setFullText(FromCp1252(text));
}

void QtView::setConnectButtonVisible(bool connectVisible) {
    QPushButton* shown = connectVisible ? w_.connectButton() : w_.disconnectButton();
    QPushButton* hidden = connectVisible ? w_.disconnectButton() : w_.connectButton();
    // Asked before anything is hidden, because a widget loses the keyboard focus when it is
    // hidden.
    const bool hadFocus = hidden->hasFocus();
    shown->setVisible(true);
    hidden->setVisible(false);
    if (hadFocus) shown->setFocus(Qt::TabFocusReason);  // the focus stays in the same place
}

void QtView::setConnectMenuEnabled(bool enabled) { w_.connectMenuItem()->setEnabled(enabled); }

void QtView::setDisconnectMenuEnabled(bool enabled) { w_.disconnectMenuItem()->setEnabled(enabled); }

void QtView::setBox(Box box, bool checked) {
    QCheckBox* c = w_.box(box);
    // A box that already stands as asked ends the call here, so the debug layout is not set again
    // without a change.
    if (c->isChecked() == checked) return;
    c->setChecked(checked);  // "clicked" is not emitted, so no change action runs
    if (box == Box::DebugView) w_.setDebugViewLayout(checked);
}

// Also brings the window back from the tray or the task bar, as it was last seen.
void QtView::showMainWindow() {
    if (!w_.isVisible() || w_.isMinimized()) w_.restoreFromTray();
}

std::string QtView::inputText() const { return ToCp1252(w_.inputLine()->currentText()); }

void QtView::setInputText(const std::string& text) { w_.inputLine()->setEditText(FromCp1252(text)); }

void QtView::setInputHistory(const std::vector<std::string>& entries) {
    QComboBox* input = w_.inputLine();
    // Clearing an editable combo box empties its edit line, and the first item added then fills
    // it. What the user was typing is kept here and put back at the end.
    QString current = input->currentText();
    QStringList items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& e : entries) items << FromCp1252(e);
    input->clear();
    input->addItems(items);
    input->setEditText(current);
}

void QtView::focusInputAtEnd() {
    QComboBox* input = w_.inputLine();
    input->setFocus(Qt::OtherFocusReason);
    // False means the caret moves without selecting, so the next key adds to the text instead of
    // replacing it.
    input->lineEdit()->end(false);
}

void QtView::showSettingsWarning(const std::string& text) {
    // Warnings that come before the box is up are lines of that one box, which names its file.
    const std::string file = w_.settingsFile();
    // The path is in the system's 8-bit encoding, unlike the warning's text, so it does not go
    // through FromCp1252().
    QString detail = file.empty() ? QString() : QStringLiteral("File: ") + QString::fromLocal8Bit(file.c_str());
    notices_.add({QMessageBox::Warning, QString::fromLatin1(kBoxTitle), FromCp1252(text), detail,
                  QStringLiteral("settingsWarning"), false, &w_},
                 true);
}

QtView::QtView(MainWindow& window) : w_(window), notices_(window) {}

QtView::~QtView() { dropQuestions(); }

// Picks the window a new box belongs to. If a question is open over a settings dialog, the walk
// goes from the question to that dialog and stops there; with no modal window in front, or none
// left on the way up, it is the main window.
QWidget* QtView::questionParent() const {
    QWidget* front = QApplication::activeModalWidget();
    // A question closes on its own answer, so a box opened over it would go with it.
    while (front && std::find(open_.begin(), open_.end(), front) != open_.end()) front = front->parentWidget();
    return front ? front : &w_;
}

namespace {
constexpr const char* kQuestionKey = "questionKey";
}

void QtView::track(QDialog* box) {
    // A box can also be destroyed together with its parent, which leaves a null pointer in the
    // list; those are swept out here.
    std::erase_if(open_, [](const QPointer<QDialog>& d) { return d.isNull(); });
    open_.push_back(box);
    // The waiting key goes to this box alone and is set back to 0. A box opened without a key
    // carries 0, which withdrawQuestion() never looks for.
    box->setProperty(kQuestionKey, QVariant::fromValue<qulonglong>(std::exchange(nextKey_, 0)));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so callers must connect to finished before they call track().
    box->open();
}

// The box closes without an answer: its continuation is let go with it.
void QtView::withdrawQuestion(std::uint64_t key) {
    if (key == 0) return;
    for (const QPointer<QDialog>& box : open_) {
        if (!box || box->property(kQuestionKey).toULongLong() != key) continue;
        // A copy is needed: box refers to an element of open_, and the erase below moves or
        // destroys that element. The loop must also end after it, as its iterators no longer hold.
        QPointer<QDialog> closing = box;
        std::erase(open_, closing);
        QObject::disconnect(closing, &QDialog::finished, nullptr, nullptr);
        closing->hide();
        // Hiding is not closing, so WA_DeleteOnClose does not act and the box has to be deleted
        // explicitly.
        closing->deleteLater();
        return;
    }
}

// Cuts every open box off from its answer without closing it. The handlers hold a pointer to this
// view, so the destructor must do this before the view is gone.
void QtView::dropQuestions() {
    for (const QPointer<QDialog>& box : open_)
        if (box) QObject::disconnect(box, &QDialog::finished, nullptr, nullptr);
    open_.clear();
}

void QtView::ask(int icon, const std::string& title, const std::string& text, int buttons, int yes, int byDefault,
                 Choice answered) {
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), Title(title), FromCp1252(text),
                                QMessageBox::StandardButtons(buttons), questionParent());
    box->setDefaultButton(static_cast<QMessageBox::StandardButton>(byDefault));
    QObject::connect(box, &QDialog::finished, box, [this, box, yes, answered = std::move(answered)](int) {
        // The box leaves the list before the continuation runs, so a question asked from inside it
        // is not weighed against one already answered.
        std::erase(open_, box);
        // Escape and the close box count as the second button.
        answered(box->clickedButton() && box->standardButton(box->clickedButton()) == yes);
    });
    // Opened only now that the handler is connected; the continuation has moved into it and lives
    // as long as the connection.
    track(box);
}

void QtView::askOkCancel(const std::string& title, const std::string& text, Choice answered) {
    ask(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Ok,
        std::move(answered));
}

void QtView::askYesNo(const std::string& title, const std::string& text, Choice answered) {
    // A yes here ends something for good ("Exit anyway?", a disconnect with ops): Enter says No.
    ask(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No,
        std::move(answered));
}

void QtView::askRetryCancel(const std::string& title, const std::string& text, Choice answered) {
    ask(QMessageBox::Warning, title, text, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
        QMessageBox::Retry, std::move(answered));
}

void QtView::prompt(const std::string& title, const std::string& text, TextAnswer answered) {
    auto* dialog = new QInputDialog(questionParent());
    dialog->setWindowTitle(Title(title));
    dialog->setLabelText(FromCp1252(text));
    dialog->setInputMode(QInputDialog::TextInput);
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, answered = std::move(answered)](int result) {
        std::erase(open_, dialog);
        // Cancel gives no value at all, while OK on an empty field gives an empty string, so the
        // caller can tell the two apart.
        if (result != QDialog::Accepted) answered(std::nullopt);
        else answered(ToCp1252(dialog->textValue()));
    });
    track(dialog);
}

void QtView::showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    QMessageBox::Icon i = icon == MessageIcon::Error     ? QMessageBox::Critical
                          : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                         : QMessageBox::Information;
    // A message has no continuation, so it goes to notices_ and not through track();
    // withdrawQuestion() cannot reach it.
    notices_.add({i, Title(title), FromCp1252(text), QString(), QString(), true, questionParent()}, false);
}

// The questions still open are never answered: the program ends first.
void QtView::unloadAllForms() {
    // This comes before the windows are unloaded, so a box that finishes while they go down no
    // longer calls its continuation.
    dropQuestions();
    w_.unloadAll();
}

}  // namespace ui::qt
