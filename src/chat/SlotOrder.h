#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chat {

// The order of a list whose items come in at the front or at the back and may leave from
// anywhere. Each item gets a key that sorts in list order; the position of a key and the key at
// a position are found in logarithmic time (a count of the items still present per slot, kept
// in two Fenwick trees: one for the front, one for the back). Slots of items that left stay
// until the owner rebuilds the order.
class SlotOrder {
public:
    using Key = std::int64_t;

    Key pushFront();
    Key pushBack();
    void erase(Key key);             // the key must be present
    int position(Key key) const;     // 1-based
    Key at(int position) const;      // 1 <= position <= size()
    int size() const { return front_.total + back_.total; }
    // Slots taken, the gone ones included: the owner rebuilds when these outnumber the items.
    std::size_t slots() const { return front_.count() + back_.count(); }
    void clear();

    // The slot of a key in the owner's front or back array.
    static bool isFront(Key key) { return key < 0; }
    static std::size_t slot(Key key) { return key < 0 ? static_cast<std::size_t>(-key - 1) : static_cast<std::size_t>(key); }

private:
    // Counts per slot with prefix sums; slots are numbered from 1.
    struct Counts {
        std::vector<int> tree{0};
        int total = 0;
        std::size_t count() const { return tree.size() - 1; }
        void push(int value);
        void add(std::size_t index, int delta);
        int prefix(std::size_t index) const;
        std::size_t lowerBound(int target) const;  // the first index whose prefix reaches target
    };
    Counts front_, back_;
};

}  // namespace chat
