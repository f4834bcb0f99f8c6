#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chat {

struct RosterEntry {
    std::string Name;     // "" marks the empty entry
    std::string Product;  // four characters, padded or cut
    std::string Flags;    // four characters, padded or cut
    bool IsBot = false;
    std::uint64_t JoinTick = 0;
};

// The users in the current channel, in the order they were stored. Never empty: the empty
// roster is one entry with an empty name. Names are unique ignoring case.
class ChannelRoster {
public:
    void AddRoster(std::string_view name, std::string_view product, std::string_view flags, bool isBot,
                   std::uint64_t joinTick);
    void DelRosterAt(int index);  // -1 does nothing
    void DelRoster(std::string_view name);
    int GetRosterIndex(std::string_view name) const;  // -1 when absent
    void ClearRoster();

    int size() const { return static_cast<int>(entries_.size()); }
    RosterEntry& at(int index) { return entries_.at(static_cast<std::size_t>(index)); }
    const RosterEntry& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::vector<RosterEntry>& entries() const { return entries_; }

private:
    std::vector<RosterEntry> entries_{RosterEntry{}};
};

}  // namespace chat
