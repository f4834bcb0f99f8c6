#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/RequirementsForm.h"
#include "moderation/Lists.h"
#include "settings/Options.h"

// What the settings dialogs and the access-list editor read and change of the running bot: small
// reads and changes by value, each change through the same path (and the same save) that the
// console and remote commands use. A front-end holds this and never the lists or the settings
// store themselves, so a front-end in another process can be given the same interface.
namespace session {

// One entry of a list: the name (the tag on the safelist, shitlist and auto-designate list),
// the level of a user database entry, the reason of a shitlist entry.
struct ListEntry {
    std::string name;
    int level = 0;
    std::string reason;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// How the bot reaches the chat server, as the connection options dialog shows it.
struct ConnectionChoice {
    settings::ConnectionType type = settings::ConnectionType::Direct;
    std::string proxyHost;
    std::uint64_t proxyTimeoutMs = 0;
};

class Controls {
public:
    using List = moderation::ListFile;

    virtual ~Controls() = default;

    // Options.ini values, read with the read's capacity (the read warning as for every read).
    virtual std::string ReadSetting(const std::string& section, const std::string& key, std::size_t capacity) = 0;
    virtual std::string ReadLongSetting(const std::string& section, const std::string& key) = 0;
    // The account password in the clear, for the Options dialog's field.
    virtual std::string ReadPassword(std::size_t capacity) = 0;
    virtual void WriteSetting(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Stores the password sealed.
    virtual void WritePassword(const std::string& plain) = 0;
    // Where Options.ini is, for messages that name it.
    virtual std::string settingsPath() const = 0;

    // The connection options in memory, and the dialog's Done (stored and applied).
    virtual ConnectionChoice connection() const = 0;
    virtual void SetConnection(settings::ConnectionType type, const std::string& proxyHost,
                               const std::string& proxyWait) = 0;

    // The "Required Privs" fields as they open, and their texts when the dialog closes.
    virtual commands::RequirementTexts requirementTexts() = 0;
    virtual void SetRequirementTexts(const commands::RequirementTexts& texts) = 0;

    // The lists: entries by 0-based index in the list's order; -1 for none.
    virtual std::size_t listSize(List list) const = 0;
    virtual ListEntry listEntry(List list, std::size_t index) const = 0;
    // The entry of that name, by the list's own comparison.
    virtual int findEntry(List list, const std::string& name) const = 0;
    // New entries are saved at once; a replaced or deleted one waits for SaveList.
    virtual void AddEntry(List list, const ListEntry& entry) = 0;
    // Where the entry is now; -1 when the index named no entry or the name cannot be stored.
    virtual int ReplaceEntry(List list, int index, const ListEntry& entry) = 0;
    virtual void DeleteEntry(List list, int index) = 0;
    virtual void SaveList(List list) = 0;
};

// The list reads and changes of the interface over one set of lists, for every implementation
// that holds one (a front-end's copy included), so each list keeps one rule for order and names.
std::size_t ListSize(const moderation::Lists& lists, Controls::List list);
ListEntry EntryOf(const moderation::Lists& lists, Controls::List list, std::size_t index);
int FindEntry(const moderation::Lists& lists, Controls::List list, const std::string& name);
void AddTo(moderation::Lists& lists, Controls::List list, const ListEntry& entry);
int ReplaceIn(moderation::Lists& lists, Controls::List list, int index, const ListEntry& entry);
void DeleteFrom(moderation::Lists& lists, Controls::List list, int index);
// Replaces one list's entries with these, without saving.
void SetEntries(moderation::Lists& lists, Controls::List list, const std::vector<ListEntry>& entries);

// The controls of a bot in this process, over its parts.
class LocalControls final : public Controls {
public:
    LocalControls(settings::SettingsStore& settings, settings::OptionsWriter& options, moderation::Lists& lists,
                  settings::CommandRequirements& requirements)
        : settings_(settings), options_(options), lists_(lists), requirements_(requirements) {}

    std::string ReadSetting(const std::string& section, const std::string& key, std::size_t capacity) override;
    std::string ReadLongSetting(const std::string& section, const std::string& key) override;
    std::string ReadPassword(std::size_t capacity) override;
    void WriteSetting(const std::string& section, const std::string& key, const std::string& value) override;
    void WritePassword(const std::string& plain) override;
    std::string settingsPath() const override;
    ConnectionChoice connection() const override;
    void SetConnection(settings::ConnectionType type, const std::string& proxyHost,
                       const std::string& proxyWait) override;
    commands::RequirementTexts requirementTexts() override;
    void SetRequirementTexts(const commands::RequirementTexts& texts) override;
    std::size_t listSize(List list) const override;
    ListEntry listEntry(List list, std::size_t index) const override;
    int findEntry(List list, const std::string& name) const override;
    void AddEntry(List list, const ListEntry& entry) override;
    int ReplaceEntry(List list, int index, const ListEntry& entry) override;
    void DeleteEntry(List list, int index) override;
    void SaveList(List list) override;

private:
    settings::SettingsStore& settings_;
    settings::OptionsWriter& options_;
    moderation::Lists& lists_;
    settings::CommandRequirements& requirements_;
};

}  // namespace session
