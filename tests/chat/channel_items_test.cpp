// The channel list's items and the roster against plain arrays that do the same by walking:
// a long, fixed-seed mix of joins at the top and the end, removals, icon changes and lookups,
// long enough to make the stores give back the slots of gone items several times.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "chat/ChannelItems.h"
#include "chat/ChannelRoster.h"
#include "text/Text.h"

namespace {

struct Item {
    std::string text;
    int icon;
};

// Names that differ only in letter case, some with Windows-1252 letters, so that the exact and
// the case-ignoring lookups part ways.
std::string NameFor(std::mt19937& rng) {
    static const char* const kNames[] = {"Bob", "bob", "BOB", "Eve", "eve", "\xC9mile", "\xE9mile", "Zo\xEB", "ZO\xCB",
                                         "Carl", "dan", "Dan", "x", "X", "Olaf", "OLAF"};
    std::string name = kNames[rng() % std::size(kNames)];
    return name + std::to_string(rng() % 12);
}

TEST(ChannelItemsTest, FollowsAPlainListThroughThousandsOfChanges) {
    std::mt19937 rng(20261230);
    chat::ChannelItems items;
    std::vector<Item> plain;
    auto firstIgnoringCase = [&](const std::string& name) {
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (text::IEquals(plain[i].text, name)) return static_cast<int>(i) + 1;
        return 0;
    };
    auto exact = [&](const std::string& name) {
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (plain[i].text == name) return static_cast<int>(i) + 1;
        return 0;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string name = NameFor(rng);
        const unsigned what = rng() % 10;
        if (what < 5) {
            // A join: the old item of the name goes first, then the new one at the top or the end.
            if (int p = exact(name)) {
                ASSERT_EQ(items.positionOf(name), p);
                items.remove(p);
                plain.erase(plain.begin() + (p - 1));
            }
            const bool top = what == 0;
            const int icon = static_cast<int>(rng() % 22);
            const int at = items.insert(name, icon, top);
            ASSERT_EQ(at, top ? 1 : static_cast<int>(plain.size()) + 1);
            plain.insert(top ? plain.begin() : plain.end(), Item{name, icon});
        } else if (what < 8) {
            const int p = exact(name);
            ASSERT_EQ(items.positionOf(name), p) << name;
            if (p) {
                items.remove(p);
                plain.erase(plain.begin() + (p - 1));
            }
        } else if (what == 8 && !plain.empty()) {
            const int p = 1 + static_cast<int>(rng() % plain.size());
            items.setIcon(p, 7);
            plain[static_cast<std::size_t>(p - 1)].icon = 7;
        } else if (what == 9 && step % 500 == 9) {
            items.clear();
            plain.clear();
        }
        ASSERT_EQ(items.firstIgnoringCase(name), firstIgnoringCase(name)) << name << " at step " << step;
        ASSERT_EQ(items.size(), static_cast<int>(plain.size()));
        if (step % 97 == 0) {
            for (std::size_t i = 0; i < plain.size(); ++i) {
                ASSERT_EQ(items.text(static_cast<int>(i) + 1), plain[i].text) << "step " << step;
                ASSERT_EQ(items.icon(static_cast<int>(i) + 1), plain[i].icon);
            }
        }
    }
}

TEST(ChannelRosterTest, FollowsAPlainArrayThroughThousandsOfChanges) {
    std::mt19937 rng(7);
    chat::ChannelRoster roster;
    std::vector<std::string> plain;  // the names in order
    auto index = [&](const std::string& name) {
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (text::IEquals(plain[i], name)) return static_cast<int>(i);
        return -1;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string name = NameFor(rng);
        const unsigned what = rng() % 8;
        if (what < 4) {
            roster.AddRoster(name, "STAR", "0010", false, static_cast<std::uint64_t>(step));
            if (int i = index(name); i >= 0) plain.erase(plain.begin() + i);
            plain.push_back(name);
        } else if (what < 6) {
            roster.DelRoster(name);
            if (int i = index(name); i >= 0) plain.erase(plain.begin() + i);
        } else if (what == 6 && !plain.empty()) {
            const int i = static_cast<int>(rng() % plain.size());
            roster.DelRosterAt(i);
            plain.erase(plain.begin() + i);
        } else if (step % 700 == 7) {
            roster.ClearRoster();
            plain.clear();
        }
        ASSERT_EQ(roster.GetRosterIndex(name), index(name)) << name << " at step " << step;
        if (step % 97 == 0) {
            std::vector<std::string> names;
            for (const auto& e : roster.entries()) names.push_back(e.name);
            ASSERT_EQ(names, plain.empty() ? std::vector<std::string>{""} : plain) << "step " << step;
            ASSERT_EQ(roster.size(), std::max<int>(1, static_cast<int>(plain.size())));
            for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(roster.at(static_cast<int>(i)).name, plain[i]);
        }
    }
}

}  // namespace
