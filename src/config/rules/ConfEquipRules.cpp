/*
 * Turns an equipment row, an optional affix row and the rolled values into stats, cumulative
 * level, power and a level-up preview. Both Columns methods map a stat number to the same column
 * shape, so the stat methods share one growth scheme: RankGrowth for completed ranks plus steps
 * past the first level and rank. GetPower builds on TotalLevel and the roll bonuses, while
 * UpgradeRow and PreviewLevelUp reach other tables through keys composed of digits. Where each
 * truncation falls affects the result, so sums must not be regrouped.
 */
#include "config/rules/EquipType.h"
#include "config/rules/LevelWalk.h"
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfEquipUpgrade.h"

namespace {

// The completed ranks a cap list can answer for; ranks it does not list add nothing.
int ListedRanks(const std::vector<int>& titleLv, std::int64_t count, const char* what) {
    if (count <= 0) return 0;
    // The count is above 0 here, so the cast to an unsigned type cannot wrap. With 3 caps and a
    // count of 5, index 4 is logged and 3 is returned.
    if (static_cast<std::size_t>(count) > titleLv.size()) {
        RuleMiss::LogIndex(what, count - 1, titleLv.size());
        return static_cast<int>(titleLv.size());
    }
    return static_cast<int>(count);
}

bool CarriesInt(float base) {
    return base >= 1.0f;
}

// Attack and defence are whole-number columns, carried from 1 on; the others from above 0.
bool CarriesPart(int stat, float base) {
    return stat == 1 || stat == 2 ? CarriesInt(base) : base > 0.0f;
}

// trunc(g x (L - 1) + t x (R - 1)), the affix's own growth.
int AffixGrowth(const EquipStatColumns& x, int rank, int level) {
    // Both products are added before the one truncation: 0.6 + 0.6 gives 1, where truncating each
    // would give 0.
    return TruncToInt(x.perLevel * StepsPastFirst(level) + x.perRank * StepsPastFirst(rank));
}

// A main stat of 0 (an affix without the equipment's main stat, say) would divide by zero: no bonus.
float EquipRollBonus(float roll, float mainBase, int power) {
    if (mainBase == 0.0f) return 0.0f;
    // The bonus is power scaled by the roll's relative gain: roll 120 on base 100 with power 50
    // gives 20 x 0.5 = 10.
    const float bonus = (roll - mainBase) * (static_cast<float>(power) / mainBase);
    // Written as "at least 0" so that a roll that is not a number adds nothing, like a low one.
    return bonus >= 0.0f ? bonus : 0.0f;
}

}  // namespace

EquipStatColumns ConfEquip::Columns(int stat) const {
    switch (stat) {
        case 1: return {static_cast<float>(atk), atkUpLv, atkUpTitle, static_cast<float>(atkFloat)};
        case 2: return {static_cast<float>(defence), defUpLv, defUpTitle, static_cast<float>(defFloat)};
        case 3: return {critical, criUpLv, criUpTitle, criFloat};
        case 4: return {HP, HPUplv, HPUpTitle, HPFloat};
        case 5: return {accuracy, accUplv, accUpTitle, accFloat};
        case 6: return {manaUp, manUplv, manUpTitle, manFloat};
        default: return {};
    }
}

EquipStatColumns ConfEquipAffix::Columns(int stat) const {
    switch (stat) {
        case 1: return {static_cast<float>(atk), atkUpLv, atkUpTitle, 0.0f};
        case 2: return {static_cast<float>(defence), defUpLv, defUpTitle, 0.0f};
        case 3: return {critical, criUpLv, criUpTitle, 0.0f};
        case 4: return {HP, HPUplv, HPUpTitle, 0.0f};
        case 5: return {accuracy, accUplv, accUpTitle, 0.0f};
        case 6: return {manaUp, manUplv, manUpTitle, 0.0f};
        default: return {};
    }
}

float ConfEquip::MainStatBase() const {
    // A classA outside 1 to 6 yields base 0, which EquipRollBonus answers with no bonus.
    return Columns(classA).base;
}

int ConfEquip::RankGrowth(float perLevel, const std::vector<int>& titleLv, int rank) {
    int sum = 0;
    // Rank 1 has completed nothing and sums to 0. For perLevel 1.5, caps 5 and 5 and rank 3, the
    // result is 7 + 7 = 14, not 15. The rank is widened before the subtraction so that it cannot
    // overflow.
    for (int i = 0; i < ListedRanks(titleLv, std::int64_t{rank} - 1, "ConfEquip.titleLv of a completed rank"); ++i)
        sum += TruncToInt(perLevel * static_cast<float>(titleLv[static_cast<std::size_t>(i)]));
    return sum;
}

int ConfEquip::GetEquipStat(int stat, const ConfEquipAffix* affix, int rank, int level, float basePro, float affixPro,
                            float extra) const {
    const EquipStatColumns e = Columns(stat);
    const EquipStatColumns x = affix ? affix->Columns(stat) : EquipStatColumns{};
    if (!e.Carried() && (affix == nullptr || !x.Carried())) return 0;
    // The affix has no cap list of its own; its growth over completed ranks uses this row's
    // titleLv.
    const int affixPart = affix ? RankGrowth(x.perLevel, titleLv, rank) + AffixGrowth(x, rank, level) : 0;
    float equipPart = basePro + affixPro + extra;
    equipPart += e.perLevel * StepsPastFirst(level);
    equipPart += e.perRank * StepsPastFirst(rank);
    equipPart += static_cast<float>(RankGrowth(e.perLevel, titleLv, rank));
    return TruncToInt(static_cast<float>(affixPart) + equipPart);
}

// The row's base only decides whether the stat is carried; basePro is what enters the sum. With
// perLevel 2, perRank 5, first cap 20, rank 2, level 11 and basePro 30, the result is 40 + (20 +
// 30 + 5) = 95.
int ConfEquip::GetEquipBaseValue(int stat, int rank, int level, float basePro) const {
    const EquipStatColumns e = Columns(stat);
    if (!CarriesPart(stat, e.base)) return 0;
    const float growth = e.perLevel * StepsPastFirst(level) + basePro + e.perRank * StepsPastFirst(rank);
    return TruncToInt(static_cast<float>(RankGrowth(e.perLevel, titleLv, rank)) + growth);
}

int ConfEquip::GetEquipAffixValue(int stat, const ConfEquipAffix* affix, int rank, int level, float affixPro) const {
    if (affix == nullptr) return 0;
    const EquipStatColumns x = affix->Columns(stat);
    if (!CarriesPart(stat, x.base)) return 0;
    const int growth = RankGrowth(x.perLevel, titleLv, rank) + AffixGrowth(x, rank, level);
    // The growth is already whole, so this truncation drops only the fraction that the affix roll
    // brings in.
    return TruncToInt(static_cast<float>(growth) + affixPro);
}

int ConfEquip::TotalLevel(int rank, int level) const {
    // Held in an int32 by its readers: clamped at the ends, not wrapped past them.
    std::int64_t total = level;
    // With title 1, rank 3, level 7 and caps 20 and 30, the total is 7 + 20 + 30 = 57. A rank at
    // or below title adds no caps.
    for (int i = 0; i < ListedRanks(titleLv, std::int64_t{rank} - title, "ConfEquip.titleLv of a passed rank"); ++i)
        total += titleLv[static_cast<std::size_t>(i)];
    return Clamp32(total);
}

float ConfEquip::RollBonus(float basePro) const {
    if (!IsEquipStat(classA)) return 0.0f;
    return EquipRollBonus(basePro, MainStatBase(), power);
}

float ConfEquip::AffixRollBonus(const ConfEquipAffix* affix, float affixPro) const {
    if (affix == nullptr || !IsEquipStat(classA)) return 0.0f;
    // The affix is measured on the equipment's main stat but scaled by its own power. An affix
    // with base 0 in that stat earns no bonus.
    return EquipRollBonus(affixPro, affix->Columns(classA).base, affix->power);
}

int ConfEquip::GetPower(const ConfEquipAffix* affix, int rank, int level, float basePro, float affixPro) const {
    // Level growth counts levels across passed ranks, not just the current one: a total level of
    // 57 gives 56 steps. Equipment and affix share these steps, and their fractions add up until
    // the single truncation at the end.
    const float levels = StepsPastFirst(TotalLevel(rank, level));
    const float ranks = StepsPastFirst(rank);
    float sum = powerUpLv * levels + static_cast<float>(power) + powerUpTitle * ranks + RollBonus(basePro);
    if (affix != nullptr) {
        sum += affix->powerUpLv * levels;
        sum += static_cast<float>(affix->power);
        sum += affix->powerUpTitle * ranks;
        sum += AffixRollBonus(affix, affixPro);
    }
    return TruncToInt(sum);
}

std::optional<int> ConfEquip::RankCap(int rank) const {
    return RuleMiss::Find(titleLv, static_cast<std::int64_t>(rank) - 1);
}

// Null means that the rank has no cap, the key could not be composed or the table has no such row.
// The pointer carries no ownership, so callers must not delete it.
const ConfEquipUpgrade* ConfEquip::UpgradeRow(int rank) const {
    const std::optional<int> cap = RankCap(rank);
    if (!cap) {
        RuleMiss::LogIndex("ConfEquip.titleLv for a rank-up", static_cast<std::int64_t>(rank) - 1, titleLv.size());
        return nullptr;
    }
    const std::optional<int> key = ConfEquipUpgrade::Key(star, rank, *cap, classA);
    return key ? ConfEquipUpgrade::Get(*key).get() : nullptr;
}

LevelWalk ConfEquip::PreviewLevelUp(int rank, int level, std::int64_t exp) const {
    // A rank without a cap falls back to the level itself, leaving 0 levels to gain; cap 20 at
    // level 17 leaves 3.
    const int left = RankCap(rank).value_or(level) - level;
    return LevelWalk::From(level, exp, left, [&](int at) -> std::int64_t {
        const ConfEquipUpLevel* row = ConfEquipUpLevel::Find(star, rank, at);
        // The -1 marks a level without a row, keeping it distinct from a cost of 0.
        return row ? row->upgradeExp : -1;
    });
}

std::optional<int> ConfEquipUpLevel::Key(int star, int rank, int level) {
    // The level takes two digits, so levels 7 and 12 of star 3, rank 2 give 32007 and 32012.
    return DigitKey::Compose({{star}, {rank}, {0}, {level, 2}}, "ConfEquipUpLevel key");
}

const ConfEquipUpLevel* ConfEquipUpLevel::Find(int star, int rank, int level) {
    const std::optional<int> key = Key(star, rank, level);
    return key ? Get(*key).get() : nullptr;
}

std::optional<int> ConfEquipUpgrade::Key(int star, int rank, int cap, int classA) {
    return DigitKey::Compose({{star}, {rank}, {cap}, {classA}}, "ConfEquipUpgrade key");
}
