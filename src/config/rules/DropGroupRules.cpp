/*
 * Builds maps from a drop group to its hero or troop ids by joining a group table and a member
 * table on the type id. Hero lists keep table order, while troop lists are randomized after the
 * join.
 */
#include "config/tables/ConfDropGroups.h"
#include "config/tables/ConfDropHeros.h"
#include "config/tables/ConfDropTroopGroups.h"
#include "config/tables/ConfDropTroops.h"
#include "foundation/MathUtil.h"

namespace {

using Lists = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// Groups name types, types name members; both walks keep file order.
template <class Groups, class Members, class MemberOf>
Lists Join(MemberOf member) {
    Lists byType;
    for (const auto& row : Members::array) byType[row->typeId].push_back((*row).*member);
    Lists byGroup;
    for (const auto& row : Groups::array) {
        // The list is created before the type is looked up, so a group whose types have no members
        // still gets an empty entry. A group naming type 5 (ids 10, 11) and then type 6 (id 12)
        // yields 10, 11, 12.
        auto& list = byGroup[row->groupId];
        if (const auto it = byType.find(row->typeId); it != byType.end()) {
            list.insert(list.end(), it->second.begin(), it->second.end());
        }
    }
    return byGroup;
}

}  // namespace

Lists ConfDropGroups::BuildHeroLists() {
    return Join<ConfDropGroups, ConfDropHeros>(&ConfDropHeros::heroId);
}

Lists ConfDropTroopGroups::BuildTroopLists() {
    Lists lists = Join<ConfDropTroopGroups, ConfDropTroops>(&ConfDropTroops::troopId);
    for (auto& [group, troops] : lists) Framework::Util::MathUtil::randomize(troops, false);
    return lists;
}
