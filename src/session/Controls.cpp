#include "session/Controls.h"

#include "settings/SettingsStore.h"

namespace session {

std::string LocalControls::ReadSetting(const std::string& section, const std::string& key, std::size_t capacity) {
    return settings_.ReadSetting(section, key, capacity);
}

std::string LocalControls::ReadLongSetting(const std::string& section, const std::string& key) {
    return settings_.ReadLongSetting(section, key);
}

std::string LocalControls::ReadPassword(std::size_t capacity) { return settings_.ReadPassword(capacity); }

void LocalControls::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    settings_.WriteSetting(section, key, value);
}

void LocalControls::WritePassword(const std::string& plain) { settings_.WritePassword(plain); }

std::string LocalControls::settingsPath() const { return settings_.path(); }

ConnectionChoice LocalControls::connection() const {
    const settings::Options& o = options_.options();
    return {o.connectionType, o.proxyHost, o.proxyTimeoutMs};
}

void LocalControls::SetConnection(settings::ConnectionType type, const std::string& proxyHost,
                                  const std::string& proxyWait) {
    options_.SetConnection(type, proxyHost, proxyWait);
}

commands::RequirementTexts LocalControls::requirementTexts() {
    return commands::LoadRequirementTexts(settings_, requirements_);
}

void LocalControls::SetRequirementTexts(const commands::RequirementTexts& texts) {
    commands::CloseRequirementTexts(texts, settings_, requirements_);
}

std::size_t ListSize(const moderation::Lists& lists, Controls::List list) {
    switch (list) {
        case Controls::List::Database: return lists.users().size();
        case Controls::List::Safe: return lists.safe().size();
        case Controls::List::Shit: return lists.shit().size();
        case Controls::List::Des: return lists.autodes().size();
    }
    return 0;
}

ListEntry EntryOf(const moderation::Lists& lists, Controls::List list, std::size_t index) {
    if (index >= ListSize(lists, list)) return {};
    switch (list) {
        case Controls::List::Database: return {lists.users()[index].name, lists.users()[index].level, {}};
        case Controls::List::Safe: return {lists.safe()[index], 0, {}};
        case Controls::List::Shit: return {lists.shit()[index].tag, 0, lists.shit()[index].reason};
        case Controls::List::Des: return {lists.autodes()[index], 0, {}};
    }
    return {};
}

int FindEntry(const moderation::Lists& lists, Controls::List list, const std::string& name) {
    if (name.empty()) return -1;
    switch (list) {
        case Controls::List::Database: return lists.GetAccessIndex(name);
        case Controls::List::Safe: return lists.GetSafeIndex(name);
        case Controls::List::Shit: return lists.GetShitIndex(name);
        case Controls::List::Des: return lists.GetDesIndex(name);
    }
    return -1;
}

void AddTo(moderation::Lists& lists, Controls::List list, const ListEntry& entry) {
    switch (list) {
        case Controls::List::Database: lists.AddAccess(entry.name, entry.level); break;
        case Controls::List::Safe: lists.AddSafeEntry(entry.name); break;
        case Controls::List::Shit: lists.AddShitEntry(entry.name, entry.reason); break;
        case Controls::List::Des: lists.AddDesEntry(entry.name); break;
    }
}

int ReplaceIn(moderation::Lists& lists, Controls::List list, int index, const ListEntry& entry) {
    switch (list) {
        case Controls::List::Database: return lists.ReplaceAccess(index, {entry.level, entry.name});
        case Controls::List::Safe: return lists.ReplaceSafe(index, entry.name);
        case Controls::List::Shit: return lists.ReplaceShit(index, {entry.name, entry.reason});
        case Controls::List::Des: return lists.ReplaceDes(index, entry.name);
    }
    return -1;
}

void DeleteFrom(moderation::Lists& lists, Controls::List list, int index) {
    switch (list) {
        case Controls::List::Database: lists.DeleteAccess(index); break;
        case Controls::List::Safe: lists.DeleteSafeEntry(index); break;
        case Controls::List::Shit: lists.DeleteShitEntry(index); break;
        case Controls::List::Des: lists.DeleteDesEntry(index); break;
    }
}

void SetEntries(moderation::Lists& lists, Controls::List list, const std::vector<ListEntry>& entries) {
    std::vector<std::string> names;
    switch (list) {
        case Controls::List::Database: {
            std::vector<moderation::AccessEntry> users;
            for (const ListEntry& e : entries) users.push_back({e.level, e.name});
            lists.SetUsers(std::move(users));
            return;
        }
        case Controls::List::Shit: {
            std::vector<moderation::ShitEntry> shit;
            for (const ListEntry& e : entries) shit.push_back({e.name, e.reason});
            lists.SetShit(std::move(shit));
            return;
        }
        case Controls::List::Safe:
        case Controls::List::Des:
            for (const ListEntry& e : entries) names.push_back(e.name);
            if (list == Controls::List::Safe) lists.SetSafe(std::move(names));
            else lists.SetDes(std::move(names));
            return;
    }
}

std::size_t LocalControls::listSize(List list) const { return ListSize(lists_, list); }

ListEntry LocalControls::listEntry(List list, std::size_t index) const { return EntryOf(lists_, list, index); }

int LocalControls::findEntry(List list, const std::string& name) const { return FindEntry(lists_, list, name); }

void LocalControls::AddEntry(List list, const ListEntry& entry) { AddTo(lists_, list, entry); }

int LocalControls::ReplaceEntry(List list, int index, const ListEntry& entry) {
    return ReplaceIn(lists_, list, index, entry);
}

void LocalControls::DeleteEntry(List list, int index) { DeleteFrom(lists_, list, index); }

void LocalControls::SaveList(List list) {
    switch (list) {
        case List::Database: lists_.SafeAccess(); break;
        case List::Safe: lists_.SaveSafe(); break;
        case List::Shit: lists_.SaveShit(); break;
        case List::Des: lists_.SaveDes(); break;
    }
}

}  // namespace session
