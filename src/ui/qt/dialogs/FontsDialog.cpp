#include "ui/qt/dialogs/FontsDialog.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "text/Text.h"
#include "ui/AppearanceControls.h"
#include "ui/View.h"
#include "ui/qt/Encoding.h"
#include "ui/qt/ListIcons.h"
#include "ui/qt/SessionParts.h"
#include "ui/qt/dialogs/DialogBody.h"


namespace ui::qt {

namespace {

constexpr const char* kFontError = "Font either doesn't exist or is not supported";
constexpr const char* kSizes[] = {"4", "6", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};

// A colour part typed into a box; -1 when it is not a number, which SaveColors refuses.
int ColourPart(const QLineEdit* box) {
    const std::optional<std::uint8_t> n = text::ParseRoundedByte(ToCp1252(box->text()));
    return n ? *n : -1;
}

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Box(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A font frame: the preview on top, the "Font Name" box under it, then "View" and "Set".
void LayOutFontFrame(QGroupBox* frame, QWidget* preview, QLineEdit* name, QPushButton* view, QPushButton* set) {
    auto* grid = new QGridLayout(frame);
    grid->addWidget(preview, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Font Name"), frame), 1, 0, 1, 2);
    grid->addWidget(name, 2, 0, 1, 2);
    grid->addWidget(view, 3, 0);
    grid->addWidget(set, 3, 1);
    grid->setRowStretch(4, 1);
}

}  // namespace

bool FontsDialog::FontExists(const QString& family) {
    if (family.trimmed().isEmpty()) return false;
    if (QFontDatabase::hasFamily(family)) return true;
    // A name the font configuration maps to a font of its own (as it maps common names to
    // metric-compatible fonts) counts; one that only reaches the general fallback does not.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("\x01-no-such-font"))).family();
    return QFontInfo(QFont(family)).family() != fallback;
}

FontsDialog::FontsDialog(SessionParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      parts_(parts) {
    setObjectName(QStringLiteral("frmColors"));
    setWindowTitle(QStringLiteral("Channel List Features"));

    // Channel List: colour and font.
    auto* channelList = new QGroupBox(QStringLiteral("Channel List"), this);
    auto* colourFrame = new QGroupBox(QStringLiteral("List Color"), channelList);
    red_ = Box("txtRed", colourFrame);
    green_ = Box("txtGreen", colourFrame);
    blue_ = Box("txtBlue", colourFrame);
    for (auto* b : {red_, green_, blue_}) {
        b->setMaxLength(3);
        b->setText(QStringLiteral("0"));
        b->setFixedWidth(48);
    }
    colourPreview_ = new QFrame(colourFrame);
    colourPreview_->setObjectName(QStringLiteral("picColor"));
    colourPreview_->setFrameShape(QFrame::Box);
    colourPreview_->setAutoFillBackground(true);
    colourPreview_->setMinimumSize(60, 60);
    auto* viewColour = Button("View", "cmdViewColor", colourFrame);
    auto* setColour = Button("Set", "cmdSetColor", colourFrame);
    auto* colourGrid = new QGridLayout(colourFrame);
    colourGrid->addWidget(new QLabel(QStringLiteral("Red"), colourFrame), 0, 0);
    colourGrid->addWidget(red_, 0, 1);
    colourGrid->addWidget(new QLabel(QStringLiteral("Green"), colourFrame), 1, 0);
    colourGrid->addWidget(green_, 1, 1);
    colourGrid->addWidget(new QLabel(QStringLiteral("Blue"), colourFrame), 2, 0);
    colourGrid->addWidget(blue_, 2, 1);
    colourGrid->addWidget(colourPreview_, 0, 2, 3, 1);
    colourGrid->addWidget(viewColour, 3, 1);
    colourGrid->addWidget(setColour, 3, 2);

    auto* listFontFrame = new QGroupBox(QStringLiteral("Font"), channelList);
    listPreview_ = new QListWidget(listFontFrame);
    listPreview_->setObjectName(QStringLiteral("lstExample"));
    listPreview_->setFixedHeight(40);
    listPreview_->setStyleSheet(QStringLiteral("QListWidget { background: black; }"));
    listFontName_ = Box("txtListFont", listFontFrame);
    auto* viewListFont = Button("View", "cmdViewListFont", listFontFrame);
    auto* setListFont = Button("Set", "cmdSetListFont", listFontFrame);
    LayOutFontFrame(listFontFrame, listPreview_, listFontName_, viewListFont, setListFont);

    auto* channelLayout = new QHBoxLayout(channelList);
    channelLayout->addWidget(colourFrame);
    channelLayout->addWidget(listFontFrame);

    // Talk/Whisper Window: font and size.
    auto* panes = new QGroupBox(QStringLiteral("Talk/Whisper Window"), this);
    auto* paneFontFrame = new QGroupBox(QStringLiteral("Font"), panes);
    panePreview_ = new QTextEdit(paneFontFrame);
    panePreview_->setObjectName(QStringLiteral("rtbExample"));
    panePreview_->setReadOnly(true);
    panePreview_->setFixedHeight(60);
    panePreview_->setStyleSheet(QStringLiteral("QTextEdit { background: black; color: white; }"));
    panePreview_->setPlainText(QStringLiteral("Example"));
    paneFontName_ = Box("txtPaneFont", paneFontFrame);
    auto* viewPaneFont = Button("View", "cmdViewPaneFont", paneFontFrame);
    auto* setPaneFont = Button("Set", "cmdSetPaneFont", paneFontFrame);
    LayOutFontFrame(paneFontFrame, panePreview_, paneFontName_, viewPaneFont, setPaneFont);

    auto* sizeFrame = new QGroupBox(QStringLiteral("Size"), panes);
    sizes_ = new QListWidget(sizeFrame);
    sizes_->setObjectName(QStringLiteral("lstSize"));
    for (const char* s : kSizes) sizes_->addItem(QString::fromLatin1(s));
    sizes_->setFixedWidth(60);
    size_ = Box("txtSize", sizeFrame);
    size_->setReadOnly(true);
    size_->setFixedWidth(48);
    auto* setSize = Button("Set", "cmdSetSize", sizeFrame);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(sizes_, 0, 0, 3, 1);
    sizeGrid->addWidget(size_, 0, 1);
    sizeGrid->addWidget(setSize, 1, 1);

    auto* paneLayout = new QHBoxLayout(panes);
    paneLayout->addWidget(paneFontFrame);
    paneLayout->addWidget(sizeFrame);

    auto* reset = Button("Reset to Defaults", "cmdReset", this);
    auto* cancel = Button("Cancel", "cmdCancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(channelList);
    layout->addWidget(panes);
    layout->addLayout(buttons);

    connect(viewColour, &QPushButton::clicked, this, &FontsDialog::viewColour);
    connect(setColour, &QPushButton::clicked, this, &FontsDialog::setColour);
    connect(viewListFont, &QPushButton::clicked, this, &FontsDialog::viewListFont);
    connect(setListFont, &QPushButton::clicked, this, &FontsDialog::setListFont);
    connect(viewPaneFont, &QPushButton::clicked, this, &FontsDialog::viewPaneFont);
    connect(setPaneFont, &QPushButton::clicked, this, &FontsDialog::setPaneFont);
    connect(setSize, &QPushButton::clicked, this, &FontsDialog::setSize);
    connect(reset, &QPushButton::clicked, this, &FontsDialog::resetToDefaults);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(sizes_, &QListWidget::currentTextChanged, size_, &QLineEdit::setText);
    // Enter in a box is its frame's "View"; Escape is "Cancel".
    for (auto* b : {red_, green_, blue_}) connect(b, &QLineEdit::returnPressed, this, &FontsDialog::viewColour);
    connect(listFontName_, &QLineEdit::returnPressed, this, &FontsDialog::viewListFont);
    connect(paneFontName_, &QLineEdit::returnPressed, this, &FontsDialog::viewPaneFont);

    load();
    SetDialogBody(this, body);
}

FontsDialog::~FontsDialog() = default;

void FontsDialog::load() {
    // The preview list's one item.
    new QListWidgetItem(ListIcon(1), QStringLiteral("Example"), listPreview_);

    Rgb c = parts_.appearance->listColour();
    setPreviewColour(c.r, c.g, c.b);
    red_->setText(QString::number(c.r));
    green_->setText(QString::number(c.g));
    blue_->setText(QString::number(c.b));

    listPreviewFont_ = FromCp1252(parts_.appearance->listFont());
    listPreview_->setFont(QFont(listPreviewFont_));
    listFontName_->setText(listPreviewFont_);

    size_->setText(QString::number(parts_.appearance->paneSize()));
    // The size list marks the size in use, when it is one of the list's.
    const auto inList = sizes_->findItems(size_->text(), Qt::MatchExactly);
    if (!inList.isEmpty()) sizes_->setCurrentItem(inList.first());
    QString paneFont = FromCp1252(parts_.appearance->paneFont());
    panePreview_->setFont(QFont(paneFont));
    paneFontName_->setText(paneFont);
}

void FontsDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    raise();
    activateWindow();
}

void FontsDialog::setPreviewColour(int r, int g, int b) {
    QPalette p = colourPreview_->palette();
    p.setColor(QPalette::Window, QColor(r, g, b));
    colourPreview_->setPalette(p);
    QPalette lp = listPreview_->palette();
    lp.setColor(QPalette::Text, QColor(r, g, b));
    listPreview_->setPalette(lp);
    if (auto* item = listPreview_->item(0)) item->setForeground(QColor(r, g, b));
}

void FontsDialog::viewColour() {
    // Any number previews (above 255 counts as 255); a box that is not a number changes nothing.
    int parts[3];
    const QLineEdit* boxes[3] = {red_, green_, blue_};
    for (int i = 0; i < 3; ++i) {
        auto n = text::ParseRounded(ToCp1252(boxes[i]->text()));
        if (!n || *n < 0) return;
        parts[i] = static_cast<int>(std::min<long long>(*n, 255));
    }
    setPreviewColour(parts[0], parts[1], parts[2]);
}

void FontsDialog::setColour() {
    // SaveColors reports a part that is not a byte with "Error in formating RGB values.".
    int r = ColourPart(red_), g = ColourPart(green_), b = ColourPart(blue_);
    if (parts_.appearance->SaveColors(r, g, b)) setPreviewColour(r, g, b);
}

void FontsDialog::viewListFont() {
    QString name = listFontName_->text();
    if (!FontExists(name)) return;
    listPreviewFont_ = name;
    listPreview_->setFont(QFont(name));
}

void FontsDialog::setListFont() {
    // SetListFont reports a font the list cannot take.
    parts_.appearance->SetListFont(ToCp1252(listPreviewFont_));
}

void FontsDialog::viewPaneFont() {
    QString name = paneFontName_->text();
    if (!FontExists(name)) {
        parts_.view.showMessage(MessageIcon::Error, "Error", kFontError);
        return;
    }
    panePreview_->setFont(QFont(name));
}

void FontsDialog::setPaneFont() { parts_.appearance->SaveFont(ToCp1252(paneFontName_->text())); }

void FontsDialog::setSize() {
    // The size box only ever holds a size from the list or the stored size.
    parts_.appearance->SetSize(static_cast<int>(text::LeadingNumber(ToCp1252(size_->text()))));
}

void FontsDialog::resetToDefaults() {
    paneFontName_->setText(QStringLiteral("Arial"));
    listFontName_->setText(QStringLiteral("MS Sans Serif"));
    red_->setText(QStringLiteral("255"));
    green_->setText(QStringLiteral("255"));
    blue_->setText(QStringLiteral("0"));
    size_->setText(QStringLiteral("9"));
    viewColour();
    viewListFont();
    viewPaneFont();
    setPaneFont();
    setSize();
}

}  // namespace ui::qt
