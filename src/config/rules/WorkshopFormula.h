#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// What the forge and the training camp share: the formula list a building of some level offers,
// the gem price of skipping a running job, and how many pieces the player can pay for.
namespace WorkshopFormula {

// Rows grouped by their level column, groups in order of first appearance in the file: every row
// up to the smaller of `buildingLevel` + 2 and the level of the file's last row (the top level),
// then, when that limit is below the top, the last row of the top level as a preview.
template <class Row, class LevelOf>
std::vector<std::shared_ptr<const Row>> ListFor(const std::vector<std::shared_ptr<const Row>>& rows, int buildingLevel,
                                                LevelOf levelOf) {
    std::vector<std::shared_ptr<const Row>> list;
    if (rows.empty()) return list;
    std::vector<int> groupOrder;
    std::unordered_map<int, std::vector<std::shared_ptr<const Row>>> groups;
    for (const auto& row : rows) {
        auto& group = groups[levelOf(*row)];
        if (group.empty()) groupOrder.push_back(levelOf(*row));
        group.push_back(row);
    }
    const int top = levelOf(*rows.back());
    const std::int64_t limit = std::min<std::int64_t>(static_cast<std::int64_t>(buildingLevel) + 2, top);
    for (int level : groupOrder) {
        if (level > limit) continue;
        list.insert(list.end(), groups[level].begin(), groups[level].end());
    }
    if (limit < top) list.push_back(groups[top].back());
    return list;
}

// Each listed row's position, by its sn.
template <class Row>
std::unordered_map<int, int> IndexBySn(const std::vector<std::shared_ptr<const Row>>& list) {
    std::unordered_map<int, int> index;
    for (std::size_t i = 0; i < list.size(); ++i) index[list[i]->sn] = static_cast<int>(i);
    return index;
}

// Gems to finish a running job now: the remaining share of the job's whole time (`total`, from
// its timer) times the skip price of the `count` units still running, in single precision and
// rounded up. Nothing left costs 0.
int SkipCost(int count, int unitSkipCost, std::int64_t remainingSeconds, std::int64_t total);

// One thing a piece costs: an item or a resource, by its id, and how many of it per piece.
struct Cost {
    int id = 0;
    int perPiece = 0;
};
// Item costs of a formula; none when the id and count lists differ in length.
std::vector<Cost> ItemCosts(const std::vector<int>& items, const std::vector<int>& counts);
// Pieces the owned amounts pay for: starts at 2147483647 and takes the smaller of that and
// owned / per piece for every cost of at least one per piece (integer division); never below 0.
int PiecesAffordable(const std::vector<Cost>& itemCosts, const std::vector<Cost>& resourceCosts,
                     const std::function<std::int64_t(int itemId)>& ownedItem,
                     const std::function<std::int64_t(int resourceId)>& ownedResource);

}  // namespace WorkshopFormula
