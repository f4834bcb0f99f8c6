#pragma once
#include <string>

#include "ui/View.h"

// What the window asks of the running bot: every menu item, button, box and pop-up that
// reaches past the screen. The session implements it; the Qt window only calls it.
namespace ui {

class Actions {
public:
    virtual ~Actions() = default;

    // Connection controls.
    virtual void ConnectAction() = 0;     // Connect button, "&Connect" menu and tray items
    virtual void DisconnectAction() = 0;  // disconnect button
    virtual void DisconnectMenu() = 0;    // "&Disconnect" menu item (tears down, keeps trying)
    virtual bool socketConnected() const = 0;

    // The input line's Enter key.
    virtual void SubmitInput() = 0;

    // A box clicked by the user: the new state; the change action runs when it differs.
    virtual void BoxChanged(Box box, bool checked) = 0;

    // Life cycle: a close request; true when the program ends now, false while it goes on (a
    // question about the close may be open: its answer ends the program through the View).
    virtual bool CloseRequested() = 0;
    virtual void Exit() = 0;
    virtual void RefreshSettings() = 0;

    // Channel-list pop-up, for the selected user (empty when none).
    virtual void BanUser(const std::string& selected) = 0;
    virtual void KickUser(const std::string& selected) = 0;
    virtual void DesignateUser(const std::string& selected) = 0;
    virtual void Resign() = 0;
    virtual void AddToAccess(const std::string& selected) = 0;

    // Anti-idle items: the "&Add an idle" prompt, and a pane selection offered to the idle list.
    virtual void AddIdleMenu() = 0;
    virtual void AddSelectionToIdle(const std::string& selection) = 0;
    virtual void ShowNotes() = 0;

    // Whisper shortcut n (1..6): fills the input line.
    virtual void WhisperShortcut(int n) = 0;
};

}  // namespace ui
