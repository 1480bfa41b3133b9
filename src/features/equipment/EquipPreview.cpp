/*
 * Computes, without touching any view, the numbers the equipment windows show. Stats() fixes the
 * order of the six stats, and ValuesAt, Present and ClassStat all speak in its indexes, so their
 * results can be matched by position. PreviewLevelUp sums the chosen materials and walks the
 * target's level rows with that experience; LevelRow serves both steps.
 */
#include "features/equipment/EquipPreview.h"

#include "battle/rules/BattleUtils.h"
#include "config/tables/ConfClassName.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "features/teams/TroopLevelWalk.h"

namespace equip_preview {

// Here kind is always the index plus one. Reordering the entries would shift the meaning of every
// index held in Values or returned by ClassStat.
const std::array<Stat, 6>& Stats() {
    using P = EquipAffixProperty;
    static const std::array<Stat, 6> stats{{
        {1, false, &P::BaseAtk, &P::AffixAtk},
        {2, false, &P::BaseDef, &P::AffixDef},
        {3, true, &P::BaseCrit, &P::AffixCrit},
        {4, true, &P::BaseHp, &P::AffixHp},
        {5, true, &P::BaseAccur, &P::AffixAccur},
        {6, true, &P::BaseMana, &P::AffixMana},
    }};
    return stats;
}

std::string Number(std::int64_t value, bool percent) { return std::to_string(value) + (percent ? "%" : ""); }
// The second argument is taken from the first: Change(120, 100, true) gives "20%", and a drop
// keeps its minus sign.
std::string Change(std::int64_t then, std::int64_t now, bool percent) { return Number(then - now, percent); }

bool Carries(const ConfEquip& row, int kind) {
    switch (kind) {
        case 1: return row.atk >= 1;
        case 2: return row.defence >= 1;
        case 3: return row.critical > 0;
        case 4: return row.HP > 0;
        case 5: return row.accuracy > 0;
        case 6: return row.manaUp > 0;
        default: return false;
    }
}

Values ValuesAt(const EquipData& piece, int rank, int level) {
    Values v;
    if (!piece.ConfEquipData) return v;
    const ConfEquip& row = *piece.ConfEquipData;
    const float basePro = piece.Deuip.basepro(), affixPro = piece.Deuip.affixpro();
    for (std::size_t i = 0; i < Stats().size(); ++i) {
        const int kind = Stats()[i].kind;
        // A stat the row does not carry is computed with 0 in place of the piece's basepro; the
        // affix call below gets affixpro for every stat.
        v.base[i] = BattleUtils::getEquipAttributeValue(kind, row, rank, level, Carries(row, kind) ? basePro : 0.0f);
        v.affix[i] = BattleUtils::getEquipAffixAttribute(kind, row, piece.ConfAffix.get(), rank, level, affixPro);
    }
    return v;
}

Values Present(const EquipData& piece) {
    Values v;
    for (std::size_t i = 0; i < Stats().size(); ++i) {
        v.base[i] = piece.EquipAndAffixProperty.*Stats()[i].base;
        v.affix[i] = piece.EquipAndAffixProperty.*Stats()[i].affix;
    }
    return v;
}

// Gives an index, not a kind: a row that names only kind 3 yields 2. If it names several, the
// first in Stats() order wins.
std::optional<std::size_t> ClassStat(const EquipData& piece) {
    if (!piece.ConfEquipData) return std::nullopt;
    const auto& row = ConfClassName::Get(piece.ConfEquipData->classA);
    if (!row) return std::nullopt;
    for (std::size_t i = 0; i < Stats().size(); ++i)
        if (row->NamesWidget(Stats()[i].kind)) return i;
    return std::nullopt;
}

const ConfEquipUpLevel* LevelRow(const EquipData& piece, int level) {
    if (!piece.ConfEquipData) return nullptr;
    return ConfEquipUpLevel::Find(piece.ConfEquipData->star, piece.Deuip.rank(), level);
}

LevelUp PreviewLevelUp(const EquipData& target, const std::vector<std::shared_ptr<EquipData>>& chosen) {
    LevelUp p;
    for (const auto& material : chosen) {
        if (!material) continue;
        if (material->ConfEquipData && material->ConfEquipData->star > 2) p.haveThree = true;
        // Each material is read at its own star, rank and level. One without a level row adds
        // neither experience nor iron, yet may already have set haveThree.
        if (const ConfEquipUpLevel* row = LevelRow(*material, material->Level)) {
            p.supply += row->supplyExp;
            p.cost += row->equipIron;
        }
    }
    const ConfEquipUpLevel* own = LevelRow(target, target.Level);
    const auto cap = target.ConfEquipData ? target.ConfEquipData->RankCap(target.Deuip.rank()) : std::nullopt;
    // The sums over the materials stay in the result, while known remains false and the level
    // figures stay 0.
    if (!own || !cap) {
        // Without its level row or its rank's cap the piece cannot be previewed: it takes no pick.
        p.IsMax = true;
        return p;
    }
    p.known = true;
    p.R0 = own->upgradeExp;
    // At level 8 under a cap of 10 this is 2; at the cap it is 0, which alone makes IsMax true
    // below.
    p.M = *cap - target.Level;
    const std::int64_t exp = target.Deuip.exp();
    // The walk asks for each level's requirement here; a level without a row answers with no
    // value.
    const TroopLevelWalk walk = TroopLevelWalk::Run(target.Level, exp, p.R0, p.supply, p.M, [&](std::int32_t level) {
        const ConfEquipUpLevel* row = LevelRow(target, level);
        return row ? std::optional<std::int64_t>(row->upgradeExp) : std::nullopt;
    });
    // The walk counts every covered level, past the rank's cap too when the rows allow it.
    p.b = static_cast<std::int32_t>(walk.consumed.size());
    p.rest = walk.rest;
    p.consumed = walk.consumed;
    // From level 8 with two levels consumed, the row of level 10 is read. If there is none,
    // reachedNeed is 0 and IsMax is set.
    const ConfEquipUpLevel* reached = LevelRow(target, target.Level + p.b);
    p.reachedNeed = reached ? reached->upgradeExp : 0;
    p.IsMax = !reached || reached->upgradeExp == 0 || p.M <= 0;
    return p;
}

const ConfEquipUpgrade* RankUpRow(const EquipData& piece) {
    return piece.ConfEquipData ? piece.ConfEquipData->UpgradeRow(piece.Deuip.rank()) : nullptr;
}

}  // namespace equip_preview
