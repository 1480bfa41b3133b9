#include <gtest/gtest.h>

#include <map>

#include "foundation/ArrayHelper.h"
#include "foundation/ObjPoolGCHolder.h"
#include "foundation/ReadOnlyDictionary.h"

namespace {

struct Loader : INoKeyPoolObj {
    int* resets;
    explicit Loader(int* r) : resets(r) {}
    void reset() override { ++*resets; }
};

struct Keyed : IPoolObj<int> {
    int k;
    int resets = 0;
    explicit Keyed(int key_) : k(key_) {}
    int key() const override { return k; }
    void reset() override { ++resets; }
};

}  // namespace

TEST(PoolsTest, CollectionPoolsHandBackEmptyCollectionsUpToTheirCap) {
    ListPool<int> pool;
    auto list = pool.alloc();
    list->assign({1, 2, 3});
    auto* raw = list.get();
    pool.recycle(std::move(list));
    auto again = pool.alloc();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());

    for (int i = 0; i < 101; ++i) pool.recycle(std::make_unique<std::vector<int>>());
    EXPECT_EQ(pool.HeldCount(), 100u);
}

TEST(PoolsTest, ObjectPoolsResetEveryReturnAndNeverCreate) {
    int resets = 0;
    StackObjPool stack(1);
    EXPECT_EQ(stack.alloc(), nullptr);
    stack.recycle(std::make_unique<Loader>(&resets));
    stack.recycle(std::make_unique<Loader>(&resets));  // full: reset, then dropped
    EXPECT_EQ(resets, 2);
    EXPECT_NE(stack.alloc(), nullptr);
    EXPECT_EQ(stack.alloc(), nullptr);

    ObjArrayPool array(4, 10);
    for (int key : {4, -1, 2}) array.recycle(std::make_unique<Keyed>(key));
    EXPECT_EQ(array.alloc(4), nullptr);
    EXPECT_EQ(array.alloc(-1), nullptr);
    EXPECT_NE(array.alloc(2), nullptr);

    DicObjPool<int> dic(5);
    auto x = std::make_unique<Keyed>(7);
    auto y = std::make_unique<Keyed>(7);
    auto* px = x.get();
    auto* py = y.get();
    dic.recycle(std::move(x));
    dic.recycle(std::move(y));
    EXPECT_EQ(dic.alloc(7).get(), px);
    auto second = dic.alloc(7);
    EXPECT_EQ(second.get(), py);
    EXPECT_EQ(py->resets, 1);

    dic.recycle(std::move(second));
    ObjPoolGCHolder::Instance().GC();
    EXPECT_EQ(dic.alloc(7), nullptr);
}

TEST(ArrayHelperTest, ReverseStretchesAndJoinLists) {
    std::vector<int> a{1, 2, 3, 4, 5};
    ArrayHelper::ArrayReverse(a, 1, 3);
    EXPECT_EQ(a, (std::vector<int>{1, 4, 3, 2, 5}));
    ArrayHelper::ArrayReverse(a, 3, 2);
    EXPECT_EQ(a, (std::vector<int>{1, 4, 3, 5, 2}));
    try {
        ArrayHelper::ArrayReverse(a, 2, 4);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "超过数组长度");
    }
    EXPECT_THROW(ArrayHelper::ArrayReverse(a, -1, 1), std::invalid_argument);
    EXPECT_EQ(a, (std::vector<int>{1, 4, 3, 5, 2}));
    ArrayHelper::ArrayReverse<int>(nullptr);

    using S = std::vector<char>;
    EXPECT_EQ(ArrayUtils::ListPlus(S{'a', 'b'}, S{'c'}, std::optional<char>('x')), (S{'a', 'b', 'x', 'c'}));
    EXPECT_EQ(ArrayUtils::ListPlus(S{'a', 'b'}, S{'c'}, std::optional<char>()), (S{'a', 'b', 'c'}));
    EXPECT_EQ(ArrayUtils::ListPlus(S{}, S{}, std::optional<char>('x')), (S{'x'}));
}

TEST(ArrayHelperTest, ReadOnlyViewFollowsItsTableAndRefusesChanges) {
    std::map<int, int> table{{1, 10}};
    ReadOnlyDictionary view(table);
    table[2] = 20;
    EXPECT_EQ(view.Count(), 2);
    EXPECT_TRUE(view.ContainsKey(2));
    EXPECT_EQ(view[2], 20);
    EXPECT_THROW(view.Clear(), std::logic_error);
    EXPECT_THROW(view.Remove(std::pair{1, 10}), std::logic_error);
    EXPECT_EQ(table.size(), 2u);
}

TEST(ArrayHelperTest, ReadOnlyViewCopiesItsPairsFromAPosition) {
    std::map<int, int> table{{1, 10}, {2, 20}};
    const ReadOnlyDictionary view(table);
    using Pair = std::pair<int, int>;
    std::vector<Pair> array(4, Pair{0, 0});
    view.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<Pair>{{0, 0}, {1, 10}, {2, 20}, {0, 0}}));
    view.CopyTo(array, 2);  // just fits
    EXPECT_EQ(array[3], (Pair{2, 20}));

    const std::vector<Pair> before = array;
    EXPECT_THROW(view.CopyTo(array, 3), std::invalid_argument);  // one slot for two pairs
    EXPECT_THROW(view.CopyTo(array, -1), std::out_of_range);
    EXPECT_THROW(view.CopyTo(array, 5), std::out_of_range);
    EXPECT_EQ(array, before);
    const std::map<int, int> empty;
    std::vector<Pair> none;
    ReadOnlyDictionary(empty).CopyTo(none, 0);  // an empty table fits anywhere
}
