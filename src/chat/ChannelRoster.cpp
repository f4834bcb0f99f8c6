#include "chat/ChannelRoster.h"

#include "text/Text.h"

namespace chat {

namespace {

// Fixed four-character fields: cut to four, or padded with blanks on the right.
std::string Fixed4(std::string_view s) {
    std::string out(s.substr(0, 4));
    out.resize(4, ' ');
    return out;
}

}  // namespace

void ChannelRoster::AddRoster(std::string_view name, std::string_view product, std::string_view flags,
                              bool isBot, std::uint64_t joinTick) {
    // Storing a name first drops any entry of that name, so names stay unique ignoring case.
    DelRoster(name);
    RosterEntry entry{std::string(name), Fixed4(product), Fixed4(flags), isBot, joinTick};
    if (entries_.size() == 1 && entries_[0].Name.empty()) {
        entries_[0] = std::move(entry);
        return;
    }
    if (!entries_.back().Name.empty()) entries_.emplace_back();
    entries_.back() = std::move(entry);
}

void ChannelRoster::DelRosterAt(int index) {
    if (index < 0 || index >= size()) return;
    entries_.erase(entries_.begin() + index);
    // The empty roster is one blank element, never an empty array.
    if (entries_.empty()) entries_.emplace_back();
}

void ChannelRoster::DelRoster(std::string_view name) {
    for (int i = 0; i < size();) {
        const std::string& n = entries_[static_cast<std::size_t>(i)].Name;
        if (!n.empty() && text::IEquals(n, name)) {
            DelRosterAt(i);  // examine the same index again: the next entry moved up into it
        } else {
            ++i;
        }
    }
}

int ChannelRoster::GetRosterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (text::IEquals(entries_[i].Name, name)) return static_cast<int>(i);
    }
    return -1;
}

void ChannelRoster::ClearRoster() {
    entries_.resize(1);
    entries_[0] = RosterEntry{};
}

}  // namespace chat
