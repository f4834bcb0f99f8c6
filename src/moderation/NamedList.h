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
        return it == seqOf_.end() ? -1 : positionOf(it->second);
    }

    void add(T entry) {
        std::string key = KeyOf{}(entry);
        eraseAt(indexOf(key));
        append(std::move(key), std::move(entry));
    }

    // Adds many entries as one add each would, with one lookup each: an entry that a later
    // one of its name replaces is only marked, and all marked entries go in one pass at the end.
    void addAll(std::vector<T> batch) {
        entries_.reserve(entries_.size() + batch.size());
        seqs_.reserve(seqs_.size() + batch.size());
        seqOf_.reserve(seqOf_.size() + batch.size());
        std::vector<bool> replaced;
        for (T& entry : batch) {
            auto [it, added] = seqOf_.try_emplace(KeyOf{}(entry), next_);
            if (!added) {
                replaced.resize(entries_.size() + batch.size());
                replaced[static_cast<std::size_t>(positionOf(it->second))] = true;
                it->second = next_;
            }
            seqs_.push_back(next_++);
            entries_.push_back(std::move(entry));
        }
        if (replaced.empty()) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (replaced[i]) continue;
            if (out != i) {
                entries_[out] = std::move(entries_[i]);
                seqs_[out] = seqs_[i];
            }
            ++out;
        }
        entries_.resize(out);
        seqs_.resize(out);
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

    int positionOf(std::uint64_t seq) const {
        return static_cast<int>(std::lower_bound(seqs_.begin(), seqs_.end(), seq) - seqs_.begin());
    }

    std::vector<T> entries_;
    std::vector<std::uint64_t> seqs_;  // rising, one per entry, in the entries' order
    std::unordered_map<std::string, std::uint64_t> seqOf_;
    std::uint64_t next_ = 0;
};

}  // namespace moderation
