#pragma once
#include <QLabel>

namespace ui::qt {

// One panel of the status bar: a framed text that takes the width the bar gives it. A text
// too long for that width is cut with "…" (a caption before the value first) and is shown
// whole in the tool tip.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    bool isElided() const { return text() != full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

    // What a panel with this much room shows of a text.
    static QString shownText(const QString& full, const QFontMetrics& metrics, int room);

private:
    void fit();
    QString full_;
};

}  // namespace ui::qt
