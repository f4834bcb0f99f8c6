#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "json/Json.h"
#include "moderation/Lists.h"
#include "output/Output.h"
#include "platform/Clock.h"
#include "session/Controls.h"
#include "ui/AppearanceControls.h"

// The settings dialogs and the access-list editor of a window attached over the control socket.
// The window asks for a copy of what one dialog reads ({"kind":"controls","dialog":...}); the
// bot answers from its own controls, and the dialog opens on a RemoteControls over that copy.
// Each change the dialog makes is a request the bot carries out through its own controls, so it
// takes the same path and the same save as in the bot's own window.
namespace control {

class Bot;

// One of the dialogs' requests ("controls", "whisper", "setting", "password", "connection",
// "requirements", "listAdd", "listReplace", "listDelete", "listSave", and the look's "paneFont",
// "paneFontSize", "listColour", "listFont"): nullopt when kind is none of them; else the reply
// line, or what was wrong with the request.
struct DialogReply {
    std::string line;
    std::string error;
};
std::optional<DialogReply> DialogRequest(Bot& bot, const json::Value& message, const std::string& kind);

// The controls a dialog works on in the attached window: reads answer from the copy, which each
// change keeps up to date, and each change is sent to the bot as a request line. The password is
// never in the copy, only whether there is one: the field then shows a mask, and a field left
// as it was changes nothing.
class RemoteControls final : public session::Controls {
public:
    static constexpr const char* kPasswordMask = "********";

    // From the bot's "controls" message (as read from the wire).
    RemoteControls(const json::Value& copy, std::function<void(const std::string& line)> send);

    std::string ReadSetting(const std::string& section, const std::string& key, std::size_t capacity) override;
    std::string ReadLongSetting(const std::string& section, const std::string& key) override;
    std::string ReadPassword(std::size_t capacity) override;
    void WriteSetting(const std::string& section, const std::string& key, const std::string& value) override;
    void WritePassword(const std::string& plain) override;
    std::string settingsPath() const override { return path_; }
    session::ConnectionChoice connection() const override { return connection_; }
    void SetConnection(settings::ConnectionType type, const std::string& proxyHost,
                       const std::string& proxyWait) override;
    commands::RequirementTexts requirementTexts() override { return requirements_; }
    void SetRequirementTexts(const commands::RequirementTexts& texts) override;
    std::size_t listSize(List list) const override { return session::ListSize(lists_, list); }
    session::ListEntry listEntry(List list, std::size_t index) const override {
        return session::EntryOf(lists_, list, index);
    }
    int findEntry(List list, const std::string& name) const override { return session::FindEntry(lists_, list, name); }
    void AddEntry(List list, const session::ListEntry& entry) override;
    int ReplaceEntry(List list, int index, const session::ListEntry& entry) override;
    void DeleteEntry(List list, int index) override;
    void SaveList(List list) override;

private:
    // The copy's lists follow the bot's rules for order and names, but are never saved here:
    // their save timer never runs.
    struct NoPanes : output::PaneSink {
        void append(output::Pane, std::string_view, output::Rgb) override {}
        void clearPane(output::Pane) override {}
    };
    void send(json::Object request);

    std::function<void(const std::string&)> send_;
    std::map<std::pair<std::string, std::string>, std::string> settings_, longSettings_;
    bool hasPassword_ = false;
    std::string path_;
    session::ConnectionChoice connection_;
    commands::RequirementTexts requirements_;
    NoPanes panes_;
    std::string noName_;
    output::Output out_{panes_, noName_};
    platform::StillTimers noSaves_;
    moderation::Lists lists_{std::string(), out_, &noSaves_};
};

// The look the fonts dialog works on in the attached window: reads answer from the bot's copy,
// and each change is sent to the bot, which shows and stores it (its screen's change then
// reaches every attached window). The bot's answer comes later: a change it refuses is told to
// this window with a message, so a change returns false only for a colour the bot is sure to
// refuse.
class RemoteAppearance final : public ui::AppearanceControls {
public:
    // From the bot's "controls" message for the fonts dialog (as read from the wire).
    RemoteAppearance(const json::Value& copy, std::function<void(const std::string& line)> send);

    std::string paneFont() const override { return paneFont_; }
    int paneSize() const override { return paneSize_; }
    output::Rgb listColour() const override { return listColour_; }
    std::string listFont() const override { return listFont_; }
    void SaveFont(const std::string& family) override;
    bool SetSize(int points) override;
    bool SaveColors(int red, int green, int blue) override;
    bool SetListFont(const std::string& name) override;

private:
    void send(const json::Object& request);

    std::function<void(const std::string&)> send_;
    std::string paneFont_;
    int paneSize_ = 0;
    output::Rgb listColour_;
    std::string listFont_;
};

}  // namespace control
