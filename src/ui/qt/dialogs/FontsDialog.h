#pragma once
#include <QDialog>
#include <memory>
#include <string>

class QLineEdit;
class QListWidget;
class QTextEdit;
class QFrame;

namespace ui::qt {

struct SessionParts;

// "Channel List Features": the channel list's colour and font, the panes' font and size.
class FontsDialog : public QDialog {
    Q_OBJECT
public:
    // Its messages go through the View of parts.
    explicit FontsDialog(SessionParts& parts, QWidget* parent = nullptr);
    ~FontsDialog() override;

    // The buttons' actions, also reached by clicking them.
    void viewColour();
    void setColour();
    void viewListFont();
    void setListFont();
    void viewPaneFont();
    void setPaneFont();
    void setSize();
    void resetToDefaults();

    // Whether the machine can show a font of this name (itself or a stand-in the font
    // configuration names for it).
    static bool FontExists(const QString& family);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void setPreviewColour(int r, int g, int b);

    SessionParts& parts_;
    QLineEdit *red_, *green_, *blue_, *listFontName_, *paneFontName_, *size_;
    QFrame* colourPreview_;
    QListWidget *listPreview_, *sizes_;
    QTextEdit* panePreview_;
    QString listPreviewFont_;  // the font the preview list shows, which the list's "Set" applies
};

}  // namespace ui::qt
