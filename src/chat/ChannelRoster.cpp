/*
 * Holds the channel's users in join order, found by name ignoring case or by a 0-based index.
 * Entries sit in slots that are only appended; a removal blanks its slot and clears its presence
 * mark, and iteration steps over such slots until a rebuild compacts them. An empty roster still
 * exposes one blank element at index 0, which indexing, lookup and iteration all treat specially.
 */
#include "chat/ChannelRoster.h"

#include <cassert>
#include <stdexcept>

#include "text/Text.h"

namespace chat {

namespace {

// Fixed four-character fields: cut to four, or padded with blanks on the right.
std::string Fixed4(std::string_view s) {
    // "STARX" becomes "STAR" and "D2" becomes "D2" plus two blanks.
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
    if (name.empty()) {
        // An empty name is the empty roster's mark: it fills the blank element and nothing more.
        if (order_.size() == 0) blank_[0] = std::move(entry);
        return;
    }
    const SlotOrder::Key key = order_.pushBack();
    // Entries are added only at the back, so the new key's slot must be the index push_back is
    // about to fill. If the two drifted apart, keys would lead to other users' entries.
    assert(SlotOrder::slot(key) == slots_.size());
    slots_.push_back(std::move(entry));
    present_.push_back(true);
    byName_.emplace(text::Lower(name), key);
}

// The order counts from 1, hence the added one. The returned reference holds only until the next
// add or removal, since either can move the entries.
RosterEntry& ChannelRoster::at(int index) {
    if (order_.size() == 0 && index == 0) return blank_[0];
    if (index < 0 || index >= order_.size()) throw std::out_of_range("roster index");
    return slots_[SlotOrder::slot(order_.at(index + 1))];
}

const RosterEntry& ChannelRoster::at(int index) const { return const_cast<ChannelRoster&>(*this).at(index); }

void ChannelRoster::DelRosterAt(int index) {
    if (index < 0 || index >= order_.size()) return;
    remove(order_.at(index + 1));
}

void ChannelRoster::DelRoster(std::string_view name) {
    if (name.empty()) return;  // entries with an empty name are skipped
    const auto found = byName_.find(text::Lower(name));
    if (found != byName_.end()) remove(found->second);
}

// An empty name gives 0 only while the roster is empty; otherwise it gives -1, because empty names
// are never indexed.
int ChannelRoster::GetRosterIndex(std::string_view name) const {
    if (order_.size() == 0) return name.empty() ? 0 : -1;  // the empty roster's blank element
    const auto found = byName_.find(text::Lower(name));
    return found == byName_.end() ? -1 : order_.position(found->second) - 1;
}

void ChannelRoster::ClearRoster() {
    order_.clear();
    slots_.clear();
    present_.clear();
    byName_.clear();
    blank_[0] = RosterEntry{};
}

void ChannelRoster::remove(SlotOrder::Key key) {
    const std::size_t slot = SlotOrder::slot(key);
    // The index entry goes first, while the slot still holds the name it is looked up by.
    byName_.erase(text::Lower(slots_[slot].name));
    order_.erase(key);
    slots_[slot] = RosterEntry{};
    present_[slot] = false;
    // A blank element filled before the first named user joined would otherwise reappear once the
    // last one leaves.
    if (order_.size() == 0) blank_[0] = RosterEntry{};
    // The slots of gone entries are given back once they outnumber the entries.
    if (order_.slots() > 2 * static_cast<std::size_t>(order_.size()) + 64) rebuild();
}

// Slot order equals roster order here, so walking the slots keeps every index. The entries are
// moved out before ClearRoster empties the vectors, then get fresh keys.
void ChannelRoster::rebuild() {
    std::vector<RosterEntry> kept;
    kept.reserve(static_cast<std::size_t>(order_.size()));
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (present_[i]) kept.push_back(std::move(slots_[i]));
    ClearRoster();
    for (RosterEntry& e : kept) {
        const SlotOrder::Key key = order_.pushBack();
        byName_.emplace(text::Lower(e.name), key);
        slots_.push_back(std::move(e));
        present_.push_back(true);
    }
}

ChannelRoster::Entries::Iterator::Iterator(const std::vector<RosterEntry>* slots, const std::vector<bool>* present,
                                           std::size_t at)
    : slots_(slots), present_(present), at_(at) {
    // The first slot may already be gone, so the start is adjusted too.
    skipGone();
}

void ChannelRoster::Entries::Iterator::skipGone() {
    while (at_ < slots_->size() && !(*present_)[at_]) ++at_;
}

ChannelRoster::Entries::Iterator& ChannelRoster::Entries::Iterator::operator++() {
    ++at_;
    skipGone();
    return *this;
}

ChannelRoster::Entries::Iterator ChannelRoster::Entries::begin() const {
    if (roster_.order_.size() == 0) return Iterator(&roster_.blank_, &roster_.blankPresent_, 0);
    return Iterator(&roster_.slots_, &roster_.present_, 0);
}

// Chooses the same vector as begin, or the two could not be compared. Skipping stops at the slot
// count, so a loop ends properly even when the last slots are gone.
ChannelRoster::Entries::Iterator ChannelRoster::Entries::end() const {
    if (roster_.order_.size() == 0) return Iterator(&roster_.blank_, &roster_.blankPresent_, 1);
    return Iterator(&roster_.slots_, &roster_.present_, roster_.slots_.size());
}

}  // namespace chat
