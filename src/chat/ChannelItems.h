#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chat/SlotOrder.h"

namespace chat {

// What the channel list holds: its items (text and icon) in their order, with an index by the
// exact text and one by the text ignoring case, so that no lookup walks the list. Positions are
// 1-based, the top is 1. An exact text is held at most once (a join removes the old item first).
class ChannelItems {
public:
    // Puts an item at the top or after the last one; its position.
    int insert(const std::string& text, int icon, bool atTop);
    void remove(int position);
    void setIcon(int position, int icon);
    void clear();

    int size() const { return order_.size(); }
    // The item with exactly this text, 0 when there is none.
    int positionOf(std::string_view text) const;
    // The first item whose text equals name ignoring case (Windows-1252), 0 when there is none.
    int firstIgnoringCase(std::string_view name) const;
    const std::string& text(int position) const { return item(order_.at(position)).text; }
    int icon(int position) const { return item(order_.at(position)).icon; }

private:
    using Key = SlotOrder::Key;
    struct Item {
        std::string text;
        int icon = 0;
    };
    Item& item(Key key);
    const Item& item(Key key) const;
    void rebuild();

    SlotOrder order_;
    std::vector<Item> front_, back_;  // by slot, as the order numbers them
    std::map<std::string, Key, std::less<>> byText_;
    std::map<std::string, std::set<Key>, std::less<>> byFolded_;  // keys sort in list order
};

}  // namespace chat
