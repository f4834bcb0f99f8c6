#pragma once

class QDialog;
class QWidget;

namespace ui::qt {

// Puts a settings dialog's whole content (body, with its own layout) into the dialog. Each
// time the dialog is shown it takes the body's size, at least as wide as its title needs;
// where the screen's free area is smaller than that, the dialog fits the area and the body
// scrolls inside it, so that no control is out of reach. The user cannot resize or maximise it.
void SetDialogBody(QDialog* dialog, QWidget* body);

}  // namespace ui::qt
