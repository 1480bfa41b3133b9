#include "foundation/DicList.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using Strings = std::vector<std::string>;

DicList<int, std::string> abc() {
    DicList<int, std::string> d;
    d.Add(1, "a");
    d.Add(2, "b");
    d.Add(3, "c");
    return d;
}

std::vector<int> keysOf(const DicList<int, std::string>& d) {
    auto k = d.Keys();
    return {k.begin(), k.end()};
}

}  // namespace

TEST(DicList, AddKeepsTheFirstValueOfAKey) {
    DicList<int, std::string> d;
    d.Add(1, "a");
    d.Add(1, "b");
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d[1], "a");
    EXPECT_EQ(d.GetValues(), Strings{"a"});
}

TEST(DicList, KeyWriteMovesTheValueToTheEndButNotTheKey) {
    auto d = abc();
    d.Set(1, "a2");
    EXPECT_EQ(d.GetValues(), (Strings{"b", "c", "a2"}));
    EXPECT_EQ(d.At(0), "b");
    EXPECT_EQ(keysOf(d), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d[1], "a2");
}

TEST(DicList, RemoveKeepsTheRelativeOrderAndIgnoresAbsentKeys) {
    auto d = abc();
    d.Remove(2);
    EXPECT_EQ(d.GetValues(), (Strings{"a", "c"}));
    EXPECT_EQ(d.Count(), 2);
    d.Remove(2);
    EXPECT_EQ(d.GetValues(), (Strings{"a", "c"}));
    EXPECT_EQ(keysOf(d), (std::vector<int>{1, 3}));
}

TEST(DicList, AbsentKeysAndPositionsFailWithDistinctErrors) {
    auto d = abc();
    EXPECT_THROW((void)d[9], KeyNotFoundException);
    EXPECT_THROW(d.Set(9, "x"), KeyNotFoundException);
    EXPECT_EQ(d.GetValues(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(d.Count(), 3);
    EXPECT_THROW((void)d.At(3), std::out_of_range);
    EXPECT_THROW((void)d.At(-1), std::out_of_range);
    std::string v = "stale";
    EXPECT_FALSE(d.TryGetValue(9, v));
    EXPECT_EQ(v, "");
}

TEST(DicList, IntegerKeysAndPositionsAreDifferentReads) {
    DicList<int, std::string> d;
    d.Add(5, "x");
    d.Add(0, "y");
    EXPECT_EQ(d[0], "y");
    EXPECT_EQ(d.At(0), "x");
}

TEST(DicList, SharedRecordRemovesTheFirstEqualListElement) {
    struct Rec {};
    auto r = std::make_shared<Rec>();
    auto other = std::make_shared<Rec>();
    DicList<int, std::shared_ptr<Rec>> d;
    d.Add(1, r);
    d.Add(3, other);
    d.Add(2, r);
    d.Remove(2);
    // The first element equal to r goes, so the survivor for key 1 now stands after `other`.
    EXPECT_EQ(d.GetValues(), (std::vector<std::shared_ptr<Rec>>{other, r}));
    EXPECT_EQ(d[1], r);
}

TEST(DicList, PositionWriteRewritesEveryKeyThatHeldTheOldValue) {
    DicList<int, std::string> d;
    d.Add(1, "same");
    d.Add(2, "b");
    d.Add(3, "same");
    d.SetAt(0, "new");
    EXPECT_EQ(d[1], "new");
    EXPECT_EQ(d[3], "new");
    EXPECT_EQ(d.GetValues(), (Strings{"new", "b", "same"}));
}

TEST(DicList, SortTouchesOnlyTheValueOrderAndClearEmptiesBoth) {
    auto d = abc();
    d.Sort([](const std::string& a, const std::string& b) { return b.compare(a); });
    EXPECT_EQ(d.GetValues(), (Strings{"c", "b", "a"}));
    EXPECT_EQ(d.At(0), "c");
    EXPECT_EQ(keysOf(d), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(d.ContainsValue("b"));
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.GetValues().empty());
    EXPECT_TRUE(d.ToArray().empty());
}

// The value list skips holes with a tree and squeezes them out now and then: check it against a
// plain vector model through many random operations.
TEST(DicList, MatchesAPlainModelUnderRandomChurn) {
    DicList<int, int> d;
    std::vector<std::pair<int, int>> keys;  // insertion order
    std::vector<int> values;
    std::mt19937 rng(7);
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
        const int op = static_cast<int>(rng() % 4);
        const int key = static_cast<int>(rng() % 300);
        auto kit = std::find_if(keys.begin(), keys.end(), [&](auto& p) { return p.first == key; });
        if (op == 0 && kit == keys.end()) {
            d.Add(key, next);
            keys.emplace_back(key, next);
            values.push_back(next++);
        } else if (op == 1 && kit != keys.end()) {
            d.Remove(key);
            values.erase(std::find(values.begin(), values.end(), kit->second));
            keys.erase(kit);
        } else if (op == 2 && kit != keys.end()) {
            d.Set(key, next);
            values.erase(std::find(values.begin(), values.end(), kit->second));
            values.push_back(next);
            kit->second = next++;
        } else if (op == 3 && !values.empty()) {
            const auto pos = rng() % values.size();
            ASSERT_EQ(d.At(static_cast<int>(pos)), values[pos]);
        }
    }
    EXPECT_EQ(d.GetValues(), values);
    std::vector<std::pair<int, int>> seen(d.begin(), d.end());
    EXPECT_EQ(seen, keys);
}
