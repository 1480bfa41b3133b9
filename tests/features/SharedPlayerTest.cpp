#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "loginroad/SharedPlayer.h"

namespace {

msg::SCItemInit Bag(const std::vector<std::pair<std::int32_t, std::int32_t>>& stacks) {
    msg::SCItemInit bag;
    for (const auto& [sn, count] : stacks) {
        msg::DItemInfo& item = *bag.add_items();
        item.set_sn(sn);
        item.set_count(count);
    }
    return bag;
}

std::vector<std::pair<std::int32_t, std::int32_t>> Stacks(const msg::SCItemInit& bag) {
    std::vector<std::pair<std::int32_t, std::int32_t>> stacks;
    for (const auto& item : bag.items()) stacks.emplace_back(item.sn(), item.count());
    return stacks;
}

}  // namespace

// The last of a stack spent (the maze's last ticket) takes that stack out of the bag wherever it
// lies, and leaves the others as they were, in their order.
TEST(SharedPlayerItems, AStackSpentToNothingLeavesTheBagWhereverItLies) {
    struct Case {
        std::map<std::int32_t, std::int32_t> counts;
        std::vector<std::pair<std::int32_t, std::int32_t>> left;
        std::vector<std::int32_t> removed;
    };
    const std::vector<Case> cases = {
        {{{10, 0}}, {{20, 2}, {30, 3}, {40, 4}}, {10}},
        {{{30, 0}}, {{10, 1}, {20, 2}, {40, 4}}, {30}},
        {{{40, -5}}, {{10, 1}, {20, 2}, {30, 3}}, {40}},
        {{{20, 0}, {40, 0}, {30, 7}, {50, 0}}, {{10, 1}, {30, 7}}, {20, 40}},
    };
    for (const Case& c : cases) {
        msg::SCItemInit bag = Bag({{10, 1}, {20, 2}, {30, 3}, {40, 4}});
        const msg::SCItemChange change = loginroad::SetItems(bag, c.counts);
        EXPECT_EQ(Stacks(bag), c.left);
        EXPECT_EQ(std::vector<std::int32_t>(change.del().begin(), change.del().end()), c.removed);
    }
}
