/*
 * Collects the item ids the class rows refer to and picks a hero's passive skill, with the
 * talent's choice ahead of the class row's.
 */
#include <algorithm>

#include "config/tables/ConfClass.h"
#include "config/tables/ConfItem.h"

std::vector<int> ConfClass::ClassItems() {
    std::vector<int> items;
    for (const auto& row : array) {
        const int id = row->classItemId;
        // The linear search drops repeats without disturbing the row order.
        if (ConfItem::Get(id) && std::find(items.begin(), items.end(), id) == items.end()) {
            items.push_back(id);
        }
    }
    return items;
}

int ConfClass::PassiveSkill(int talentPassiveSkillId, int heroClass) {
    if (talentPassiveSkillId > 0) {
        return talentPassiveSkillId;
    }
    const ConfClass* row = Get(heroClass).get();
    return row ? row->passiveSkillId : 0;
}
