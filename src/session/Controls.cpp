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

std::size_t LocalControls::listSize(List list) const {
    switch (list) {
        case List::Database: return lists_.users().size();
        case List::Safe: return lists_.safe().size();
        case List::Shit: return lists_.shit().size();
        case List::Des: return lists_.autodes().size();
    }
    return 0;
}

ListEntry LocalControls::listEntry(List list, std::size_t index) const {
    if (index >= listSize(list)) return {};
    switch (list) {
        case List::Database: return {lists_.users()[index].name, lists_.users()[index].level, {}};
        case List::Safe: return {lists_.safe()[index], 0, {}};
        case List::Shit: return {lists_.shit()[index].tag, 0, lists_.shit()[index].reason};
        case List::Des: return {lists_.autodes()[index], 0, {}};
    }
    return {};
}

int LocalControls::findEntry(List list, const std::string& name) const {
    if (name.empty()) return -1;
    switch (list) {
        case List::Database: return lists_.GetAccessIndex(name);
        case List::Safe: return lists_.GetSafeIndex(name);
        case List::Shit: return lists_.GetShitIndex(name);
        case List::Des: return lists_.GetDesIndex(name);
    }
    return -1;
}

void LocalControls::AddEntry(List list, const ListEntry& entry) {
    switch (list) {
        case List::Database: lists_.AddAccess(entry.name, entry.level); break;
        case List::Safe: lists_.AddSafeEntry(entry.name); break;
        case List::Shit: lists_.AddShitEntry(entry.name, entry.reason); break;
        case List::Des: lists_.AddDesEntry(entry.name); break;
    }
}

int LocalControls::ReplaceEntry(List list, int index, const ListEntry& entry) {
    switch (list) {
        case List::Database: return lists_.ReplaceAccess(index, {entry.level, entry.name});
        case List::Safe: return lists_.ReplaceSafe(index, entry.name);
        case List::Shit: return lists_.ReplaceShit(index, {entry.name, entry.reason});
        case List::Des: return lists_.ReplaceDes(index, entry.name);
    }
    return -1;
}

void LocalControls::DeleteEntry(List list, int index) {
    switch (list) {
        case List::Database: lists_.DeleteAccess(index); break;
        case List::Safe: lists_.DeleteSafeEntry(index); break;
        case List::Shit: lists_.DeleteShitEntry(index); break;
        case List::Des: lists_.DeleteDesEntry(index); break;
    }
}

void LocalControls::SaveList(List list) {
    switch (list) {
        case List::Database: lists_.SafeAccess(); break;
        case List::Safe: lists_.SaveSafe(); break;
        case List::Shit: lists_.SaveShit(); break;
        case List::Des: lists_.SaveDes(); break;
    }
}

}  // namespace session
