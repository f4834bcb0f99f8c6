/*
 * Shows the prompts and message boxes through Qt's static dialog functions, each of which blocks
 * until the operator answers. Text is converted with FromCp1252 on the way out and ToCp1252 on the
 * way back.
 */
#include "ui/qt/dialogs/Questions.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/qt/Encoding.h"

namespace ui::qt {

std::optional<std::string> QtQuestions::prompt(const std::string& title, const std::string& text) {
    bool ok = false;
    QString answer = QInputDialog::getText(parent_, FromCp1252(title), FromCp1252(text), QLineEdit::Normal,
                                           QString(), &ok);
    // Only Cancel gives nullopt; OK on an empty field returns an empty string.
    if (!ok) return std::nullopt;
    return ToCp1252(answer);
}

bool QtQuestions::askRetryCancel(const std::string& title, const std::string& text) {
    auto answer = QMessageBox::critical(parent_, FromCp1252(title), FromCp1252(text),
                                        QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    // Escape counts as Cancel, so it gives false.
    return answer == QMessageBox::Retry;
}

void QtQuestions::showError(const std::string& title, const std::string& text) {
    // A box without a title of its own carries the program's name, as the system's boxes do.
    QString caption = title.empty() ? QApplication::applicationName() : FromCp1252(title);
    QMessageBox::critical(parent_, caption, FromCp1252(text));
}

}  // namespace ui::qt
