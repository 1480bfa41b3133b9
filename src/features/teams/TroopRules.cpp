/*
 * Sorts troop lists, finds the level cap and looks up the stats a troop shows. The sorts differ
 * only in the comparison they pass to a shared helper, which reduces each troop to a small key
 * first. Both cap functions depend on the player's highest Magic building and give nothing without
 * one. Stats are addressed by column number, which is turned into a config field name for the
 * value and into a table index for the icon and texts.
 */
#include "features/teams/TroopRules.h"

#include <algorithm>
#include <string>

#include "config/ConfigUtil.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfToopsFormula.h"
#include "config/tables/ConfTroops.h"
#include "features/home/models/HomeModel.h"
#include "features/viewparts/ViewElements.h"
#include "ui/LanguageManager.h"
#include "state/TroopData.h"

namespace troop_rules {

namespace {
struct Keys {
    std::int32_t team, star, level, relation, sn;
};
// A troop without its config row gets 0 for relation and sn. Relation sorts downwards and sn
// upwards, so on those fields it falls behind positive relations but ahead of positive sns.
Keys KeysOf(const TroopData& t) {
    return {TroopData::TeamSort(t), t.Star, t.Level, t.ConfTroops ? t.ConfTroops->relation : 0,
            t.ConfTroops ? t.ConfTroops->sn : 0};
}
// Takes each key once per troop instead of at every comparison. Troops that tie on all compared
// fields keep their incoming order. The list must hold no null pointer, since each entry is
// dereferenced for its key.
template <class Less>
void StableBy(Troops& troops, Less less) {
    std::vector<std::pair<Keys, std::shared_ptr<TroopData>>> keyed;
    keyed.reserve(troops.size());
    for (auto& t : troops) keyed.emplace_back(KeysOf(*t), t);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    for (std::size_t i = 0; i < troops.size(); ++i) troops[i] = keyed[i].second;
}
}  // namespace

void SortForLevelUp(Troops& troops) {
    StableBy(troops, [](const Keys& a, const Keys& b) {
        // A later field counts only when all earlier ones tie: team 0 with star 3 comes before
        // team 1 with star 5, and within team 0 and star 3, level 10 comes before level 5.
        if (a.team != b.team) return a.team < b.team;
        if (a.star != b.star) return a.star > b.star;
        if (a.level != b.level) return a.level > b.level;
        return a.sn < b.sn;
    });
}

void SortForList(Troops& troops, TroopListSortType type) {
    StableBy(troops, [type](const Keys& a, const Keys& b) {
        if (a.team != b.team) return a.team < b.team;
        // The sort type only moves where relation is compared. In the same team, relation 2 with
        // star 3 beats relation 1 with star 5 under Element, but loses under Rarity, where
        // relation is reached only after star and level tie.
        if (type == TroopListSortType::Element && a.relation != b.relation) return a.relation > b.relation;
        if (a.star != b.star) return a.star > b.star;
        if (a.level != b.level) return a.level > b.level;
        if (type == TroopListSortType::Rarity && a.relation != b.relation) return a.relation > b.relation;
        return a.sn < b.sn;
    });
}

void SortForBag(Troops& troops) {
    // Team is not compared here, so troops in teams and free ones mix by strength.
    StableBy(troops, [](const Keys& a, const Keys& b) {
        if (a.star != b.star) return a.star > b.star;
        if (a.level != b.level) return a.level > b.level;
        if (a.relation != b.relation) return a.relation > b.relation;
        return a.sn < b.sn;
    });
}

namespace {
// An empty result keeps "no such building" apart from a building whose level is 0.
std::optional<std::int32_t> MagicLevel() {
    const auto magic = HomeModel::Instance().GetMaxLevelBuilding(eBuildingType::Magic);
    if (!magic) return std::nullopt;
    return magic->level;
}
}  // namespace

std::optional<std::int32_t> LevelCap(const TroopData& troop) {
    const auto level = MagicLevel();
    if (!level || !troop.ConfTroops) return std::nullopt;
    return troop.ConfTroops->LevelCap(*level);
}

std::optional<std::int32_t> LevelCapFormulaSn() {
    const auto level = MagicLevel();
    // The building's level is itself the key of the formula row, and no lookup is made without a
    // building.
    const auto row = level ? ConfToopsFormula::Get(*level) : nullptr;
    if (!row) return std::nullopt;
    return row->sn;
}

int StatOf(const ConfBuffUp& row, int column) {
    return ConfigUtil::GetFieldValue<int>(row, ConfBuffUp::ColumnName(column));
}

// The level is separate from troop.Level so that a caller can ask about another one, for instance
// the row of level 8 for a troop at level 7. A missing config row or key gives null.
std::shared_ptr<const ConfBuffUp> StatRow(const TroopData& troop, std::int32_t level) {
    if (!troop.ConfTroops) return nullptr;
    const auto key = troop.ConfTroops->BuffUpKey(level);
    return key ? ConfBuffUp::Get(*key) : nullptr;
}

std::vector<Stat> ShownStats(const TroopData& troop) {
    std::vector<Stat> stats;
    if (!troop.ConfTroops) return stats;
    const auto held = TroopModel::Instance().KeyChaData(troop.ID);
    if (!held) {
        // Zeros are kept on this path, so a troop that is not held always lists three stats.
        for (int column = 1; column <= 3; ++column)
            stats.push_back({column, ConfigUtil::GetFieldValue<int>(*troop.ConfTroops, ConfBuffUp::ColumnName(column))});
        return stats;
    }
    // The row already attached to the troop wins; the lookup by level is only the fallback.
    const auto row = troop.ConfBuffUp ? troop.ConfBuffUp : StatRow(troop, troop.Level);
    if (!row) return stats;
    // Columns holding 120, 80, 900, 0, 5, 0 give four stats, for columns 1, 2, 3 and 5. The column
    // number travels with the value because the position in the list no longer tells it.
    for (int column = 1; column <= 6; ++column)
        if (const int value = StatOf(*row, column); value != 0) stats.push_back({column, value});
    return stats;
}

const StatLook* LookOf(int column) {
    // The order is the column order, as column n reads entry n - 1. The table is static, so the
    // returned pointers stay valid. A further column needs both an entry here and a higher bound
    // in the check below.
    static constexpr StatLook kLooks[] = {
        {"Ui_icon_common_atk", "ui_tips_title_Attack", "ui_tips_content_Attack"},
        {"Ui_icon_common_defense", "ui_tips_title_Defense", "ui_tips_content_Defense"},
        {"Ui_icon_common_health", "ui_tips_title_Health", "ui_tips_content_Health"},
        {"Ui_icon_common_heal", "ui_tips_title_HealingBonus", "ui_tips_content_HealingBonus"},
        {"Ui_icon_common_critical", "ui_tips_title_Critical", "ui_tips_content_Critical"},
        {"Ui_icon_common_mana", "ui_tips_title_ManaBonus", "ui_tips_content_ManaBonus"},
    };
    return column >= 1 && column <= 6 ? &kLooks[column - 1] : nullptr;
}

void NameStat(engine::SceneObject* row, int column) {
    const StatLook* look = LookOf(column);
    // An unknown column leaves the row untouched, including an icon or name set earlier.
    if (!row || !look) return;
    hero_view::SetIcon(hero_view::Find(row, "Icon"), IconType::Public, look->icon);
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Name"), LanguageManager::Instance().GetLanguageText(look->name));
}

}  // namespace troop_rules
