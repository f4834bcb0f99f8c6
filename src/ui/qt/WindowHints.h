#pragma once

class QWidget;

namespace ui::qt {

// Asks the window manager to offer no minimise and no maximise for a dialog window, only to
// move it (and to close it where it has a close box): a modal dialog that was minimised would
// lock the window it blocks. Qt cannot say this for a window without a close box, so it is said
// here in the Motif hints that X11 window managers read. Elsewhere than on X11 nothing is done.
// Called once the dialog's native window exists, before it is mapped.
void KeepFromMinimising(QWidget* dialog);

}  // namespace ui::qt
