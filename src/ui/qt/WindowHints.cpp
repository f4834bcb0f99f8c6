/*
 * Builds Motif hints from a dialog's window flags and writes them as a window property over Qt's
 * own xcb connection.
 */
#include "ui/qt/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <xcb/xcb.h>

namespace ui::qt {
namespace {

// The Motif window manager hints, as X11 window managers read them.
struct MotifHints {
    // Says which of the fields below count; inputMode and status stay zero and unflagged.
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4, kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16;

xcb_atom_t MotifAtom(xcb_connection_t* connection) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // Only a successful lookup is kept; after a failed one the next call asks the server again.
    if (atom != XCB_ATOM_NONE) return atom;
    const char* name = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (reply) {
        atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

}  // namespace

void KeepFromMinimising(QWidget* dialog) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !dialog->isWindow()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t atom = MotifAtom(connection);
    if (atom == XCB_ATOM_NONE) return;
    const Qt::WindowFlags flags = dialog->windowFlags();
    MotifHints hints{};
    hints.flags = kHintFunctions | kHintDecorations;
    // With a close box this is 4 | 32 = 36, without one 4; minimise and maximise are in neither.
    hints.functions = kFunctionMove | (flags & Qt::WindowCloseButtonHint ? kFunctionClose : 0);
    hints.decorations = kDecorBorder | kDecorTitle | (flags & Qt::WindowSystemMenuHint ? kDecorMenu : 0);
    const auto window = static_cast<xcb_window_t>(dialog->winId());
    // The length counts 32-bit items, not bytes: 20 / 4 = 5 fields.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, sizeof(hints) / 4, &hints);
    // xcb buffers requests; without the flush the hints could still be waiting here when the
    // window is mapped.
    xcb_flush(connection);
}

}  // namespace ui::qt
