/*
 * Stores the channel list's items in two vectors addressed by slot keys, while the order object
 * turns keys into positions and back. Inserting and removing change the vectors, the order and
 * both text indexes together, so a lookup goes from text to key to position. A removed item leaves
 * an empty slot that a rebuild later drops.
 */
#include "chat/ChannelItems.h"

#include <cassert>

#include "text/Text.h"

namespace chat {

ChannelItems::Item& ChannelItems::item(Key key) {
    return (SlotOrder::isFront(key) ? front_ : back_)[SlotOrder::slot(key)];
}

const ChannelItems::Item& ChannelItems::item(Key key) const {
    return (SlotOrder::isFront(key) ? front_ : back_)[SlotOrder::slot(key)];
}

int ChannelItems::insert(const std::string& text, int icon, bool atTop) {
    // The indexes rely on this: emplace would keep the old key for a repeated text.
    assert(byText_.find(text) == byText_.end());
    const Key key = atTop ? order_.pushFront() : order_.pushBack();
    (atTop ? front_ : back_).push_back(Item{text, icon});
    byText_.emplace(text, key);
    byFolded_[text::Lower(text)].insert(key);
    return order_.position(key);
}

void ChannelItems::remove(int position) {
    const Key key = order_.at(position);
    Item& gone = item(key);
    byText_.erase(gone.text);
    const auto folded = byFolded_.find(text::Lower(gone.text));
    folded->second.erase(key);
    if (folded->second.empty()) byFolded_.erase(folded);
    order_.erase(key);
    // Blanked last, since both index erasures above read its text.
    gone = Item{};
    // The slots of gone items are given back once they outnumber the items.
    if (order_.slots() > 2 * static_cast<std::size_t>(order_.size()) + 64) rebuild();
}

void ChannelItems::setIcon(int position, int icon) { item(order_.at(position)).icon = icon; }

void ChannelItems::clear() {
    order_.clear();
    front_.clear();
    back_.clear();
    byText_.clear();
    byFolded_.clear();
}

int ChannelItems::positionOf(std::string_view text) const {
    const auto found = byText_.find(text);
    return found == byText_.end() ? 0 : order_.position(found->second);
}

int ChannelItems::firstIgnoringCase(std::string_view name) const {
    const auto found = byFolded_.find(text::Lower(name));
    // The smallest key is the topmost match: "Bob" at 2 and "BOB" at 5 give 2.
    return found == byFolded_.end() ? 0 : order_.position(*found->second.begin());
}

// Reinserts in position order, so positions survive but keys change.
void ChannelItems::rebuild() {
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(size()));
    for (int p = 1; p <= size(); ++p) items.push_back(std::move(item(order_.at(p))));
    clear();
    for (Item& i : items) insert(i.text, i.icon, false);
}

}  // namespace chat
