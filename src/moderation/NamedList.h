#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace moderation {

// An ordered list with at most one entry per name, found by name in constant time. KeyOf
// gives an entry's name as the list compares it (folded for a list that ignores case); the
// caller passes names already in that form. A re-add removes the old entry and appends the
// new one. Each entry carries a rising sequence number, so a name's position is a binary
// search away and a removal only moves the entries after it, without re-indexing them.
template <typename T, typename KeyOf>
class NamedList {
public:
    const std::vector<T>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    int indexOf(const std::string& key) const {
        auto it = seqOf_.find(key);
        if (it == seqOf_.end()) return -1;
        auto pos = std::lower_bound(seqs_.begin(), seqs_.end(), it->second);
        return static_cast<int>(pos - seqs_.begin());
    }

    void add(T entry) {
        std::string key = KeyOf{}(entry);
        eraseAt(indexOf(key));
        append(std::move(key), std::move(entry));
    }

    // Adds many entries as one add each would, in one pass: for every name only its last
    // entry stays, placed in the order of those last entries, after every other entry.
    void addAll(std::vector<T> batch) {
        std::unordered_map<std::string, std::size_t> last;
        last.reserve(batch.size());
        std::vector<std::string> keys;
        keys.reserve(batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            keys.push_back(KeyOf{}(batch[i]));
            last[keys.back()] = i;
        }
        bool replacesOld = false;
        for (const auto& [key, at] : last) replacesOld = replacesOld || seqOf_.count(key);
        if (replacesOld) removeWhere([&](const std::string& key) { return last.count(key) > 0; });
        entries_.reserve(entries_.size() + last.size());
        seqs_.reserve(seqs_.size() + last.size());
        seqOf_.reserve(seqOf_.size() + last.size());
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (last[keys[i]] == i) append(std::move(keys[i]), std::move(batch[i]));
    }

    void eraseAt(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
        seqOf_.erase(KeyOf{}(entries_[static_cast<std::size_t>(index)]));
        entries_.erase(entries_.begin() + index);
        seqs_.erase(seqs_.begin() + index);
    }

    // Puts an entry in the place of the one at index; another entry of the new name gives way
    // to it. Returns the entry's index afterwards (-1 when index named none).
    int replaceAt(int index, T entry) {
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return -1;
        auto at = static_cast<std::size_t>(index);
        const std::uint64_t seq = seqs_[at];
        std::string key = KeyOf{}(entry);
        int other = indexOf(key);
        seqOf_.erase(KeyOf{}(entries_[at]));
        entries_[at] = std::move(entry);
        if (other >= 0 && other != index) {
            entries_.erase(entries_.begin() + other);
            seqs_.erase(seqs_.begin() + other);
            if (other < index) --index;
        }
        seqOf_[std::move(key)] = seq;
        return index;
    }

    void clear() {
        entries_.clear();
        seqs_.clear();
        seqOf_.clear();
    }

private:
    void append(std::string key, T entry) {
        seqOf_[std::move(key)] = next_;
        seqs_.push_back(next_++);
        entries_.push_back(std::move(entry));
    }

    template <typename Pred>
    void removeWhere(Pred gone) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::string key = KeyOf{}(entries_[i]);
            if (gone(key)) {
                seqOf_.erase(key);
                continue;
            }
            if (out != i) {
                entries_[out] = std::move(entries_[i]);
                seqs_[out] = seqs_[i];
            }
            ++out;
        }
        entries_.resize(out);
        seqs_.resize(out);
    }

    std::vector<T> entries_;
    std::vector<std::uint64_t> seqs_;  // rising, one per entry, in the entries' order
    std::unordered_map<std::string, std::uint64_t> seqOf_;
    std::uint64_t next_ = 0;
};

}  // namespace moderation
