/*
 * Keeps list positions steady while items join at both ends and leave anywhere. A push appends a
 * slot of weight 1 to the front or back tree and makes the key from the new slot count; erase
 * takes that weight away and moves nothing, so earlier keys hold until clear. position sums
 * weights up to a slot, and at searches for the slot where such a sum is reached.
 */
#include "chat/SlotOrder.h"

#include <cassert>

namespace chat {

namespace {
// Keeps the lowest set bit alone: 12 (binary 1100) gives 4.
std::size_t LowBit(std::size_t i) { return i & (~i + 1); }
}  // namespace

void SlotOrder::Counts::push(int value) {
    const std::size_t n = tree.size();
    tree.push_back(0);
    // Node n covers the slots (n - lowbit(n), n]: the new value plus those already there.
    tree[n] = value + prefix(n - 1) - prefix(n - LowBit(n));
    total += value;
}

void SlotOrder::Counts::add(std::size_t index, int delta) {
    total += delta;
    for (; index < tree.size(); index += LowBit(index)) tree[index] += delta;
}

int SlotOrder::Counts::prefix(std::size_t index) const {
    int sum = 0;
    for (; index > 0; index -= LowBit(index)) sum += tree[index];
    return sum;
}

// Weights 1, 0, 1 with target 2: step 2 passes a sum of 1, step 1 stops, and the answer is index
// 3.
std::size_t SlotOrder::Counts::lowerBound(int target) const {
    std::size_t step = 1;
    while (step * 2 <= count()) step *= 2;
    std::size_t at = 0;
    for (; step > 0; step /= 2) {
        if (at + step <= count() && tree[at + step] < target) {
            at += step;
            target -= tree[at];
        }
    }
    return at + 1;
}

SlotOrder::Key SlotOrder::pushFront() {
    front_.push(1);
    // Front keys run -1, -2, -3, so a newer front item sorts earlier.
    return -static_cast<Key>(front_.count());
}

SlotOrder::Key SlotOrder::pushBack() {
    back_.push(1);
    return static_cast<Key>(back_.count()) - 1;
}

void SlotOrder::erase(Key key) {
    Counts& c = isFront(key) ? front_ : back_;
    assert(c.prefix(slot(key) + 1) - c.prefix(slot(key)) == 1);
    c.add(slot(key) + 1, -1);
}

int SlotOrder::position(Key key) const {
    // The front reads backwards: the newest front slot is the top of the list.
    if (isFront(key)) return front_.total - front_.prefix(slot(key) + 1) + 1;
    return front_.total + back_.prefix(slot(key) + 1);
}

SlotOrder::Key SlotOrder::at(int position) const {
    assert(position >= 1 && position <= size());
    if (position <= front_.total)
        return -static_cast<Key>(front_.lowerBound(front_.total - position + 1));
    return static_cast<Key>(back_.lowerBound(position - front_.total)) - 1;
}

void SlotOrder::clear() {
    front_ = Counts{};
    back_ = Counts{};
}

}  // namespace chat
