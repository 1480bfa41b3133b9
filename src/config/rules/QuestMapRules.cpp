/*
 * Works out what the quest map shows from table rows and the player's lists of level ids: level
 * states, tiers, the stage to scroll to, reward slots, looks and node positions. Nothing is
 * cached: every call walks or looks up the rows again. KeepPassedLast alone changes an argument,
 * adding to the kind of list that CompletedAt reads. A row that is not found gives a default or
 * leaves the list as it was.
 */
#include <algorithm>

#include "config/rules/AssetName.h"
#include "config/rules/IdList.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfActiveCoordinate.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfActiveList.h"
#include "config/tables/ConfMonthShow.h"

ConfActiveInfo::QuestLevelState ConfActiveInfo::State(const std::vector<std::int32_t>& passedLevels) const {
    if (ContainsId(passedLevels, sn)) return QuestLevelState::Pass;
    // The pass test has already run, so a passed level stays Pass even if its prerequisite is not
    // in the list. An `unlock` below 1 means no prerequisite.
    if (unlock < 1 || ContainsId(passedLevels, unlock)) return QuestLevelState::Unlock;
    return QuestLevelState::Lock;
}

std::vector<ConfActiveInfo::TierLevels> ConfActiveInfo::LevelsByTier(std::int32_t subType) {
    std::vector<TierLevels> tiers;
    for (const auto& row : array) {
        if (row->activeType != subType) continue;
        auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const TierLevels& t) { return t.first == row->difficult; });
        // Growing the vector invalidates `tier`, so it is taken again from what insert returns
        // before the row is added.
        if (tier == tiers.end()) tier = tiers.insert(tiers.end(), {row->difficult, {}});
        tier->second.push_back(row);
    }
    // Tiers were gathered in order of first appearance; this orders them by `difficult`, while the
    // levels inside each keep table order.
    std::stable_sort(tiers.begin(), tiers.end(), [](const TierLevels& a, const TierLevels& b) { return a.first < b.first; });
    return tiers;
}

void ConfActiveInfo::KeepPassedLast(std::vector<std::int32_t>& passedLast, std::int32_t levelId) {
    const auto& row = Get(levelId);
    if (row && row->IsLastOfTier() && !ContainsId(passedLast, levelId)) passedLast.push_back(levelId);
}

bool ConfActiveInfo::CompletedAt(const std::vector<std::int32_t>& passedLast, std::int32_t tier) {
    return std::any_of(passedLast.begin(), passedLast.end(), [&](std::int32_t id) {
        // The tier is checked against the row again, so an id without a row, or one that does not
        // end its tier, completes nothing.
        const auto& row = Get(id);
        return row && row->difficult == tier && row->IsLastOfTier();
    });
}

std::optional<std::int32_t> ConfActiveInfo::ScrollStage(std::int32_t subType, std::int32_t tier,
                                                        const std::vector<std::int32_t>& passedLevels) {
    std::optional<std::int32_t> stage;
    for (const auto& row : array) {
        // There is no early exit: the last matching row in table order wins, not the highest
        // stage. Passed rows with stages 3 and then 2 give 2.
        if (row->activeType == subType && row->difficult == tier && ContainsId(passedLevels, row->sn)) stage = row->stage;
    }
    return stage;
}

std::vector<std::optional<ConfActiveInfo::RewardSlot>> ConfActiveInfo::RewardPreview(std::size_t slots) const {
    std::vector<std::optional<RewardSlot>> out(slots);
    for (std::size_t i = 0; i < slots; ++i) {
        const auto at = static_cast<std::int64_t>(i);
        const RewardSlot slot{RuleMiss::Find(showType, at).value_or(0), RuleMiss::Find(showID, at).value_or(0),
                              RuleMiss::Find(showNumber, at).value_or(0)};
        // The type alone decides whether a place is filled; a missing id or number stays 0. With
        // four slots and types {1, 0, 2}, places 0 and 2 are filled and 1 and 3 stay empty.
        if (slot.type > 0) out[i] = slot;
    }
    return out;
}

ConfActiveList::QuestLook ConfActiveList::LookOf(std::int32_t mainType, std::int32_t subType, std::int32_t monthShowSn) {
    QuestLook look;
    const auto main = static_cast<ConfActiveInfo::QuestMainType>(mainType);
    if (main == ConfActiveInfo::QuestMainType::ActiveLevel || main == ConfActiveInfo::QuestMainType::Season) {
        if (const auto& row = Get(subType)) {
            look = {row->icon, row->iconBg, row->iconFrame, row->btnImage, row->name, row->backColor,
                    std::string(AssetName::Checked(row->effect, "ConfActiveList effect")),
                    row->storyStart, row->storyEnd, false};
        }
    } else if (main == ConfActiveInfo::QuestMainType::MonthRace) {
        // The month's row is found by `monthShowSn`, and `subType` plays no part. Fields not set
        // here keep their QuestLook defaults.
        if (const auto& row = ConfMonthShow::Get(monthShowSn)) {
            look.icon = row->icon;
            look.iconBg = row->iconBg;
            look.name = row->name;
            look.backColor = row->backColor;
            look.storyStart = row->storyStart;
            look.storyEnd = row->storyEnd;
            look.fromMonthShow = true;
        }
    }
    return look;
}

std::pair<std::int32_t, std::int32_t> ConfActiveCoordinate::NodePosition(std::int32_t coordinateId) {
    if (const auto& row = Get(coordinateId)) return {row->posX, row->posY};
    return {0, 0};
}

std::pair<float, float> ConfActiveCoordinate::EnterPosition(std::int32_t coordinateId) {
    const auto [x, y] = NodePosition(coordinateId);
    return {-kEnterScale * static_cast<float>(x), -kEnterScale * static_cast<float>(y)};
}
