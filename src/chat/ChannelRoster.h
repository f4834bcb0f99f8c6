#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chat/SlotOrder.h"

namespace chat {

// One user of the channel. The fields are the roster's Name, Product, Flags, IsBot and
// JoinTick, in the tree's field spelling.
struct RosterEntry {
    std::string name;     // "" marks the empty entry
    std::string product;  // four characters, padded or cut
    std::string flags;    // four characters, padded or cut
    bool isBot = false;
    std::uint64_t joinTick = 0;
};

// The users in the current channel, in the order they were stored. Never empty: the empty
// roster is one entry with an empty name. Names are unique ignoring case, and an index by the
// name ignoring case (Windows-1252) finds an entry without walking the roster. Callers may
// write product, flags, isBot and joinTick in place, never name.
class ChannelRoster {
public:
    void AddRoster(std::string_view name, std::string_view product, std::string_view flags, bool isBot,
                   std::uint64_t joinTick);
    void DelRosterAt(int index);  // -1 does nothing
    void DelRoster(std::string_view name);
    int GetRosterIndex(std::string_view name) const;  // -1 when absent
    void ClearRoster();

    int size() const { return order_.size() == 0 ? 1 : order_.size(); }
    RosterEntry& at(int index);
    const RosterEntry& at(int index) const;

    // The entries from index 0 to the last, in order (the empty roster: its one blank entry).
    class Entries {
    public:
        class Iterator {
        public:
            const RosterEntry& operator*() const { return (*slots_)[at_]; }
            Iterator& operator++();
            bool operator==(const Iterator& o) const { return at_ == o.at_; }

        private:
            friend class Entries;
            Iterator(const std::vector<RosterEntry>* slots, const std::vector<bool>* present, std::size_t at);
            void skipGone();
            const std::vector<RosterEntry>* slots_;
            const std::vector<bool>* present_;
            std::size_t at_;
        };
        Iterator begin() const;
        Iterator end() const;

    private:
        friend class ChannelRoster;
        explicit Entries(const ChannelRoster& roster) : roster_(roster) {}
        const ChannelRoster& roster_;
    };
    Entries entries() const { return Entries(*this); }

private:
    void remove(SlotOrder::Key key);
    void rebuild();

    SlotOrder order_;                    // every entry comes in at the back
    std::vector<RosterEntry> slots_;     // by slot; gone entries are blank
    std::vector<bool> present_;
    std::map<std::string, SlotOrder::Key, std::less<>> byName_;  // the name ignoring case
    std::vector<RosterEntry> blank_{RosterEntry{}};  // the empty roster's one element
    std::vector<bool> blankPresent_{true};
};

}  // namespace chat
