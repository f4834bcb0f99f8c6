#pragma once
#include "ui/Actions.h"

namespace fake {

// A running bot that does nothing when the screen asks; a test overrides what it looks at.
class NullActions : public ui::Actions {
public:
    void ConnectAction() override {}
    void DisconnectAction() override {}
    void DisconnectMenu() override {}
    bool socketConnected() const override { return false; }
    void SubmitInput() override {}
    void BoxChanged(ui::Box, bool) override {}
    bool CloseRequested() override { return true; }
    void Exit() override {}
    void RefreshSettings() override {}
    void BanUser(const std::string&) override {}
    void KickUser(const std::string&) override {}
    void DesignateUser(const std::string&) override {}
    void Resign() override {}
    void AddToAccess(const std::string&) override {}
    void AddIdleMenu() override {}
    void AddSelectionToIdle(const std::string&) override {}
    void ShowNotes() override {}
    void WhisperShortcut(int) override {}
};

}  // namespace fake
