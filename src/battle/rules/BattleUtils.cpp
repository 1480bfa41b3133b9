/*
 * Computes buffed stats, damage, chance tests and heal amounts from units, their buff lists and
 * configuration rows. A typical hit takes attack and defence from getAtk and getDef, feeds them
 * with an element defence into one of three curve formulas, then applies a random factor. Random
 * numbers are taken through Draw, so a new early return or a changed evaluation order shifts the
 * draws that follow. The curve powers are cached per thread, while the latest curve values are
 * also left in shared static floats.
 */
#include "battle/rules/BattleUtils.h"

#include <algorithm>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/RandomBattle.h"
#include "battle/rules/BattleMath.h"
#include "config/rules/ImpactType.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "state/EquipData.h"

namespace {

using M = BattleMath;
// Base of the exponential in all three curves; as it is below 1, a larger exponent gives a smaller
// result.
constexpr float kBase = 0.83f;

// The buffs the hit, critical and element rules read: a minion reads its owner's.
const BattleHuman& BuffHolder(const BattleHuman& h) {
    if (h.IsMinion) {
        // The cast is there because GetGodFather is called on a non-const unit. A minion without
        // an owner falls through to its own buffs.
        if (const BattleHuman* owner = const_cast<BattleHuman&>(h).GetGodFather()) return *owner;
    }
    return h;
}

// Adds the rates of one buff type with wrapping. The default mask of -1 skips the pass test, and a
// mask of 0 runs it but excludes nothing, so both count every buff of the type.
std::int32_t SumRates(const std::vector<BattleBuffPtr>& list, std::int32_t type, std::int32_t mask = -1) {
    std::int32_t sum = 0;
    for (const BattleBuffPtr& b : list)
        if (b->getType() == type && (mask < 0 || !BattleUtils::IsPassed(*b, mask))) sum = M::Add32(sum, b->Rate());
    return sum;
}

// Grows with the two counters kept on the buff: data1 of 3 with attackNum 2 and attackedNum 1
// gives 9.
std::int32_t CountBonus(const BattleBuff& b) { return M::Mul32(b.getConf().data1, M::Add32(b.attackNum, b.attackedNum)); }

// x ^ 1.35 of the three damage curves, with the flat 0.1 below a ratio of 0.1.
float CurveBase(float th, float r, std::int32_t atk, std::int32_t def) {
    // The product is formed before the division; multiplying th by the ready-made ratio could
    // round differently in the last bit.
    return r < 0.1f ? th * 0.1f : (th * static_cast<float>(atk)) / static_cast<float>(def);
}

// Maps R linearly: 0 gives 0.9, 500 gives 1.0 and 999 just under 1.1.
float RandomFactor(std::int32_t R) { return 0.9f + 0.2f * static_cast<float>(R) / 1000.0f; }

// An elementDef of 100 gives 1.75, which cuts damage to about 57 percent; 0 leaves it whole.
float ElementDivisor(std::int32_t elementDef) { return 1.0f + 0.75f * static_cast<float>(elementDef) / 100.0f; }

// The damage curves are pure in their integer inputs, and a battle asks them again and again for
// the same few attack, defence and count values: each curve keeps its powers by input in a small
// table of its own, so that a repeated hit costs no power. The values are the same bits either way.
class CurveMemo {
public:
    struct Entry {
        std::int32_t a = 0, b = 0, c = 0;
        // Keeps a slot that was never filled from matching the inputs (0, 0, 0).
        bool used = false;
        // Results in the order the formula writes them; the two common curves fill two, the skill
        // curve all three.
        float v[3] = {};
    };
    // The entry for (a, b, c); `fresh` when it held other inputs and has to be computed.
    Entry& at(std::int32_t a, std::int32_t b, std::int32_t c, bool& fresh) {
        // Each input triple has exactly one slot, and another triple landing there replaces it.
        // The unsigned casts let the multiplications wrap without undefined behaviour.
        const std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ static_cast<std::uint32_t>(b) * 0x85EBCA77u ^
                                static_cast<std::uint32_t>(c) * 0xC2B2AE3Du;
        // The shift folds high bits down, because the modulo by 64 keeps just the lowest six.
        Entry& e = entries_[(h ^ (h >> 15)) % kSize];
        fresh = !(e.used && e.a == a && e.b == b && e.c == c);
        // The new key is stored before any result exists, so a caller that sees fresh set must
        // fill v at once; otherwise the replaced triple's powers would be served under this key.
        if (fresh) {
            e.a = a;
            e.b = b;
            e.c = c;
            e.used = true;
        }
        return e;
    }

private:
    static constexpr std::size_t kSize = 64;
    Entry entries_[kSize];
};

// One table per formula, since equal inputs give different powers in each and the third key
// differs: hero count, a constant 0, or the percentage. Each thread fills its own copies, so the
// tables need no lock.
thread_local CurveMemo commonCurve, commonSkillCurve, skillCurve;

}  // namespace

std::int32_t BattleUtils::Draw(std::int32_t bound, const BattleRandomClass& reason, Params msgParam) {
    return RandomBattle::GetRandomValue(bound, reason, msgParam);
}

bool BattleUtils::HasBuff(const BattleHuman& h, std::int32_t type) {
    return std::any_of(h.getBuffs().begin(), h.getBuffs().end(),
                       [type](const BattleBuffPtr& b) { return b->getType() == type; });
}

// True when the buff has a nonzero group and all of its bits are in the mask. With mask 6, group 2
// passes, but group 3 does not because its lowest bit is missing. A negative mask acts as 0 and
// passes nothing.
bool BattleUtils::IsPassed(const BattleBuff& b, std::int32_t talentsPassType) {
    const std::int32_t mask = std::max(0, talentsPassType);
    const std::int32_t group = b.getConf().buffGroup2;
    return group != 0 && (group & mask) == group;
}

// ---------------------------------------------------------------- base and equipment stats

std::int32_t BattleUtils::getBaseHp(const ConfHero& c, std::int32_t rank, std::int32_t level) {
    return c.getBaseHp(rank, level);
}
std::int32_t BattleUtils::getBaseAtk(const ConfHero& c, std::int32_t rank, std::int32_t level) {
    return c.getBaseAtk(rank, level);
}
std::int32_t BattleUtils::getBaseDef(const ConfHero& c, std::int32_t rank, std::int32_t level) {
    return c.getBaseDef(rank, level);
}

std::int32_t BattleUtils::getEquipAttribute(std::int32_t stat, const ConfEquip& equip, const ConfEquipAffix* affix,
                                            std::int32_t rank, std::int32_t level, float basePro, float affixPro,
                                            float suitePro) {
    return equip.GetEquipStat(stat, affix, rank, level, basePro, affixPro, suitePro);
}

std::int32_t BattleUtils::getEquipAffixAttribute(std::int32_t stat, const ConfEquip& equip, const ConfEquipAffix* affix,
                                                 std::int32_t rank, std::int32_t level, float affixPro) {
    return equip.GetEquipAffixValue(stat, affix, rank, level, affixPro);
}

std::int32_t BattleUtils::getEquipAttributeValue(std::int32_t stat, const ConfEquip& equip, std::int32_t rank,
                                                 std::int32_t level, float basePro) {
    return equip.GetEquipBaseValue(stat, rank, level, basePro);
}

EquipData* BattleUtils::GetRank(EquipData& oldData) {
    if (!oldData.ConfEquipData) return nullptr;
    const ConfEquip& equip = *oldData.ConfEquipData;
    const std::int32_t rank = oldData.Deuip.rank();
    // The previous rank's top level is titleLv[rank - 2]: a rank-1 piece has no previous rank.
    if (rank < 2 || static_cast<std::size_t>(rank - 1) > equip.titleLv.size()) {
        engine::EngineLog::Error("BattleUtils.GetRank: equipment " + std::to_string(oldData.ID) + " at rank " +
                                 std::to_string(rank) + " has no previous rank in its row");
        return nullptr;
    }
    // For rank 3 this reads titleLv[1], the top level of rank 2, so the guard above is content
    // with two entries.
    const std::int32_t level = equip.titleLv[static_cast<std::size_t>(rank - 2)];
    const float basePro = oldData.Deuip.basepro();
    HeroEquipProperty& p = oldData.EquipProperty;
    // Cleared first because the loop below adds into the fields; without this a second call would
    // stack its values on the first.
    p = HeroEquipProperty{};
    // A stat carried by neither row comes back 0, so every field is simply the full attribute.
    std::int32_t* fields[] = {&p.EquipAtk, &p.EquipDef, &p.EquipCrit, &p.EquipHp, &p.EquipAccur, &p.EquipMana};
    // Stats are numbered from 1, so stat 1 lands in fields[0]. The affix and suite factors go in
    // as 0, leaving basePro as the one factor taken from the record.
    for (std::int32_t stat = 1; stat <= 6; ++stat)
        *fields[stat - 1] += getEquipAttribute(stat, equip, oldData.ConfAffix.get(), rank - 1, level, basePro, 0.0f, 0.0f);
    return &oldData;
}

// ---------------------------------------------------------------- buffed stats

std::int64_t BattleUtils::getMaxHp(const BattleHuman& h) {
    // f gathers flat points and p the percentage: a maximum of 2000 with one buff of Num 50 and
    // Rate 10 gives 50 + 2000 × 110 / 100 = 2250.
    std::int64_t p = 100, f = 0;
    for (const BattleBuffPtr& b : h.getBuffs()) {
        if (b->getType() != ImpactType::MAX_HP) continue;
        f += b->Num();
        p += b->Rate();
    }
    // The floor here is 0, whereas getAtk and getDef stop at 1.
    return std::max<std::int64_t>(0, f + BattleMath::Mul64(h.getMaxHp(), p) / 100);
}

std::int32_t BattleUtils::getAtk(const BattleHuman& h, bool isSpiecalSkill) {
    std::int32_t f = 0, p = 100;
    const BattleBuff* kept = nullptr;
    for (const BattleBuffPtr& b : h.getBuffs()) {
        const std::int32_t t = b->getType();
        if (t == ImpactType::ATK_BUFF || t == ImpactType::DE_ATK_BUFF) {
            // The same bonus enters both sums, so a bonus of 9 adds 9 points and 9 percent.
            const std::int32_t bonus = CountBonus(*b);
            f = M::Add32(f, M::Add32(b->Num(), bonus));
            p = M::Add32(p, M::Add32(b->Rate(), bonus));
        } else if (!isSpiecalSkill && t == ImpactType::SHITAILONG_ATK) {
            // The last buff of this type in list order wins; earlier ones are dropped, not added
            // up.
            kept = b.get();
        }
    }
    // Applied after the loop because the cap limits the whole percentage, ordinary attack buffs
    // included: p of 130, Rate 50 and data1 60 give min(180, 160) = 160.
    if (kept) p = std::min(M::Add32(p, kept->Rate()), M::Add32(kept->getConf().data1, 100));
    // The product wraps before it is divided: at p = 100 an attack above 21474836 already exceeds
    // 32 bits.
    const std::int32_t result = M::Add32(f, M::Mul32(p, h.getAtk()) / 100);
    return result <= 1 ? 1 : result;
}

std::int32_t BattleUtils::getDef(const BattleHuman& h, bool isSpecialSkill, std::int32_t talentsPassType) {
    // A negative mask becomes 0, under which no buff is skipped.
    const std::int32_t mask = std::max(0, talentsPassType);
    std::int32_t f = 0, p = 100;
    for (const BattleBuffPtr& b : h.getBuffs()) {
        const std::int32_t t = b->getType();
        if ((t == ImpactType::DEF_BUFF || t == ImpactType::TALENTS_Protect_73) && !IsPassed(*b, mask)) {
            const std::int32_t bonus = CountBonus(*b);
            f = M::Add32(f, M::Add32(b->Num(), bonus));
            p = M::Add32(p, M::Add32(b->Rate(), bonus));
        }
        // These buffs count for special skills alone and, unlike the ones above, carry no counter
        // bonus.
        if (isSpecialSkill && t == ImpactType::SPECIAL_DEFEND_BUFF && !IsPassed(*b, mask)) {
            f = M::Add32(f, b->Num());
            p = M::Add32(p, b->Rate());
        }
    }
    const std::int32_t result = M::Add32(f, M::Mul32(p, h.getDef()) / 100);
    // The floor of 1 also keeps the curve formulas, which divide by defence, away from a zero
    // divisor.
    return result <= 1 ? 1 : result;
}

std::int32_t BattleUtils::getHit(const BattleHuman& h) {
    const std::int32_t sum = M::Add32(BattleConstants::BASE_HIT, SumRates(BuffHolder(h).getBuffs(), ImpactType::HIT_BUFF));
    // The cap lets bonuses make up for penalties but not lift the result past BASE_HIT. For a
    // minion the buffs come from its owner, while the accuracy is the minion's own.
    return std::min(BattleConstants::BASE_HIT, M::Add32(sum, h.getEquipProperty().EquipAccur));
}

std::int32_t BattleUtils::getAddPower(const BattleHuman& h, float baseValue) {
    std::int32_t p = M::Add32(h.GetPowerAdd(), 100);
    for (const BattleBuffPtr& b : h.getBuffs()) {
        const std::int32_t t = b->getType();
        // Overrides every other source: whatever was summed before is dropped and later buffs are
        // not looked at, so the result is 0.
        if (t == ImpactType::LIMIT_POWER) {
            p = 0;
            break;
        }
        if (t == ImpactType::POWER_PERCENT || t == ImpactType::TALENTS_Delay_79) p = M::Add32(p, b->Rate());
    }
    return M::Trunc(static_cast<float>(p) * baseValue / 100.0f);
}

// ---------------------------------------------------------------- damage

std::int32_t BattleUtils::countCommonHurt(const BattleHuman& h, std::int32_t atk, std::int32_t def, float fact,
                                          std::int32_t heroNum, std::int32_t elementDef, std::int32_t curComboNum,
                                          float pvpExtraDamage, const BattleRandomClass& randomType, Params msgParam) {
    bool fresh = false;
    // Only the inputs of the powers form the key; fact, combo, element defence and the random
    // number are applied afterwards, outside the cache.
    CurveMemo::Entry& curve = commonCurve.at(atk, def, heroNum, fresh);
    if (fresh) {
        const float r = static_cast<float>(atk) / static_cast<float>(def);
        const float n = static_cast<float>(heroNum);
        // A heroNum of 1 makes the added term 4 / 2 = 2, the constant of the skill curves. With 2
        // it is 4 / 6, which lowers the exponent and so raises the result.
        curve.v[0] = M::Pow(kBase, (r + 4.0f / (n * n + n)) / (r / 20.0f + 5.4f));
        // A third of the skill-curve value: with attack equal to defence and heroNum 1, v[0] is
        // about 0.90 and v[1] about 29.
        curve.v[1] = M::Pow(CurveBase(curve.v[0], r, atk, def), 1.35f) * 100.0f / 3.0f;
    }
    // Copied on a cache hit as well, so the static fields describe the call just made.
    th1 = curve.v[0];
    atkXiao = curve.v[1];
    // Drawn outside the cached block on purpose: a repeated hit still uses up its number, and the
    // random sequence does not depend on what the cache holds.
    const std::int32_t R = Draw(1000, randomType, msgParam);
    // The combo factor is 1.0 at a curComboNum of 1 and 1.2 at 3. Keep the grouping, since
    // reordering float products can change the last bit.
    const float v = (0.9f + 0.1f * static_cast<float>(curComboNum)) * ((atkXiao * fact) / ElementDivisor(elementDef)) *
                    RandomFactor(R) * pvpExtraDamage;
    // The attacker's damage-change buffs are applied here, together with the final truncation.
    return GetCommonAtk(h, v);
}

std::int32_t BattleUtils::countCommonSkillHurt(std::int32_t atk, std::int32_t def, float fact, std::int32_t elementDef,
                                               float pvpExtraDamage, const BattleRandomClass& randomType,
                                               Params msgParam) {
    bool fresh = false;
    // The third key is fixed at 0 because this curve depends on attack and defence alone.
    CurveMemo::Entry& curve = commonSkillCurve.at(atk, def, 0, fresh);
    if (fresh) {
        const float r = static_cast<float>(atk) / static_cast<float>(def);
        curve.v[0] = M::Pow(kBase, (r + 2.0f) / (r / 20.0f + 5.4f));
        curve.v[1] = M::Pow(CurveBase(curve.v[0], r, atk, def), 1.35f) * 100.0f;
    }
    th2 = curve.v[0];
    atkPu = curve.v[1];
    const std::int32_t R = Draw(1000, randomType, msgParam);
    // Attack equal to defence with fact 1, elementDef 0, R 500 and pvpExtraDamage 1 gives 87.
    // Truncation happens here directly, without the damage-change buffs countCommonHurt applies.
    return M::Trunc((((atkPu * fact) / ElementDivisor(elementDef)) * RandomFactor(R)) * pvpExtraDamage);
}

std::int32_t BattleUtils::countSkillHurt(std::int32_t atk, std::int32_t def, std::int32_t value, std::int32_t percent,
                                         float fact, std::int32_t elementDef, std::int32_t elementExtraDamage,
                                         float pvpExtraDamage, const BattleRandomClass& randomType, Params msgParam) {
    float a = 0.0f;
    // With percent 0 no number is drawn and the result is value × fact. The three static fields
    // then keep what an earlier call left in them.
    if (percent != 0) {
        bool fresh = false;
        CurveMemo::Entry& curve = skillCurve.at(atk, def, percent, fresh);
        if (fresh) {
            const float r = static_cast<float>(atk) / static_cast<float>(def);
            curve.v[0] = M::Pow(kBase, (r + 2.0f) / (r / 20.0f + 5.4f));
            // The exponent on the percentage shrinks as attack outgrows defence: at a ratio of 2
            // it is 0.94, so 200 percent multiplies by about 1.92 rather than the 2.38 that 1.25
            // would give.
            const float e = r < 1.5f ? 1.25f : (static_cast<float>(def) * 1.88f) / static_cast<float>(atk);
            curve.v[1] = M::Pow(static_cast<float>(percent) / 100.0f, e);
            curve.v[2] = M::Pow(CurveBase(curve.v[0], r, atk, def), 1.35f) * 100.0f * curve.v[1];
        }
        th3 = curve.v[0];
        atkSkillXiu = curve.v[1];
        atkSkill = curve.v[2];
        const std::int32_t R = Draw(1000, randomType, msgParam);
        // elementExtraDamage is not divided by 100, unlike the element defence: a value of 1
        // already multiplies the damage by 1.75.
        a = (1.0f + 0.75f * static_cast<float>(elementExtraDamage)) * (atkSkill / ElementDivisor(elementDef)) *
            RandomFactor(R) * pvpExtraDamage;
    }
    // The sum is taken in double, so a large value is not rounded to float precision before fact
    // scales it.
    return M::Trunc((static_cast<double>(a) + value) * static_cast<double>(fact));
}

std::int32_t BattleUtils::GetCommonAtk(const BattleHuman& h, float atk) {
    const std::int32_t p = M::Add32(100, SumRates(h.getBuffs(), ImpactType::HURT_DAMAGE_CHANGE));
    // Skips the multiplication and division at 100 percent, whose float rounding could alter the
    // result.
    if (p == 100) return M::Trunc(atk);
    return M::Trunc(static_cast<float>(p) * atk / 100.0f);
}

bool BattleUtils::IsDamage(const BattleHuman& mine, std::int32_t type, const ConfImpact*& c) {
    c = nullptr;
    for (const BattleBuffPtr& b : mine.getBuffs()) {
        if (b->getType() != type) continue;
        // Just the first buff of the type counts, and its row is handed out even when the chance
        // below fails.
        c = &b->getConf();
        return Draw(100, BattleRandomType::IS_BUFF_DAMGE, {}) < b->Rate();
    }
    // Drawn and discarded, so a unit without the buff uses as many random numbers as one with it.
    Draw(100, BattleRandomType::IS_BUFF_DAMGE, {});
    return false;
}

std::int32_t BattleUtils::GetNormalAttackDamage(const BattleHuman& mine, std::int32_t damage) {
    const ConfImpact* c = nullptr;
    // c is read after a true result alone, when it is known to be set. Damage 500 with data1 30
    // yields 150.
    return IsDamage(mine, ImpactType::NORMAL_ATTACK_DAMAGE, c) ? M::Mul32(damage, c->data1) / 100 : 0;
}

std::int32_t BattleUtils::GetSkillAttackDamage(const BattleHuman& mine, std::int32_t damage) {
    const ConfImpact* c = nullptr;
    return IsDamage(mine, ImpactType::SKILL_ATTACK_DAMAGE, c) ? M::Mul32(damage, c->data1) / 100 : 0;
}

namespace {

// Sum over a unit's buffs of one type of trunc(B x rate / 100) + num, B asked for once at the first.
template <class Base>
std::int32_t ReceiveSum(const BattleHuman& mine, std::int32_t type, Base base) {
    std::int32_t sum = 0;
    bool have = false;
    std::int32_t B = 0;
    for (const BattleBuffPtr& b : mine.getBuffs()) {
        if (b->getType() != type) continue;
        // base may be a damage formula that draws, so it runs once however many buffs match and
        // not at all when none does.
        if (!have) {
            B = base();
            have = true;
        }
        // Each buff is truncated separately: B of 55 with two buffs of Rate 10 gives 5 + 5 = 10,
        // not 11.
        sum = M::Add32(sum, M::Add32(M::Trunc(static_cast<float>(M::Mul32(B, b->Rate())) / 100.0f), b->Num()));
    }
    return sum;
}

}  // namespace

std::int32_t BattleUtils::GetSkillAttackReceive(const BattleHuman& mine, std::int32_t damage) {
    return ReceiveSum(mine, ImpactType::SKILL_ATTACK_RECEIVE, [damage] { return damage; });
}

std::int32_t BattleUtils::GetNormalAttackReceive(const BattleHuman& mine, const BattleHuman& t, float pvpExtraDamage,
                                                 float fact, std::int32_t talent76_groupType) {
    return ReceiveSum(mine, ImpactType::NORMAL_ATTACK_RECEIVE, [&] {
        // Params is a view that owns nothing, so this array has to stay alive until the call
        // returns.
        const Param params[] = {mine.GetConfSn(), mine.GetPosition()};
        return countCommonSkillHurt(getAtk(mine, false), getDef(t, false, talent76_groupType), fact,
                                    GetElementDef(t, mine.getRelation(), talent76_groupType), pvpExtraDamage,
                                    BattleRandomType::COMMON_SKILL_HURT_FRIEND, params);
    });
}

std::int32_t BattleUtils::GetGridHitAttackReceive(const BattleHuman& mine, const BattleHuman& t, float fact,
                                                  std::int32_t elementDef, std::int32_t curComboNum,
                                                  float pvpExtraDamage, std::int32_t talent76_groupType) {
    // Reads the same buff type as GetNormalAttackReceive but bases it on countCommonHurt with a
    // hero count of 1, so mine's damage-change buffs take part here.
    return ReceiveSum(mine, ImpactType::NORMAL_ATTACK_RECEIVE, [&] {
        return countCommonHurt(mine, getAtk(mine, false), getDef(t, false, talent76_groupType), fact, 1, elementDef,
                               curComboNum, pvpExtraDamage, BattleRandomType::GRID_ATTACK, {});
    });
}

std::int32_t BattleUtils::GetDamageRecive(std::int32_t damage, const ConfImpact& impact, std::int32_t skillLevel) {
    // Truncates once, after the flat part is added: damage 55 with a rate of 10 and a number of 3
    // is 8.5, hence 8.
    return M::Trunc(static_cast<float>(M::Mul32(damage, impact.RateAt(skillLevel))) / 100.0f +
                    static_cast<float>(impact.NumAt(skillLevel)));
}

std::int32_t BattleUtils::RateSkillHurt(std::int64_t targetCurHp, std::int32_t percent) {
    // 32-bit as the server computes it: large hit points wrap.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(targetCurHp));
    // Hit points of 4294967396 leave a low half of 100, so 50 percent gives 50.
    return M::Mul32(percent, low) / 100;
}

std::int32_t BattleUtils::BeheadRate(const BattleHuman& t, std::int32_t percent, const ConfImpact& confImpact) {
    const float share = static_cast<float>(t.getHp()) / static_cast<float>(getMaxHp(t));
    // Scales the percentage at or above the threshold and leaves it alone below. With data1 30 and
    // data2 50, a target at 60 percent of its buffed maximum turns 200 into 100; one at 20 percent
    // keeps 200.
    if (share >= static_cast<float>(confImpact.data1) / 100.0f) return M::Mul32(percent, confImpact.data2) / 100;
    return percent;
}

std::int32_t BattleUtils::AddAtkWithDeadfriend(std::int32_t deadNum, std::int32_t percent, const ConfImpact& confImpact) {
    // Three dead with data1 10 raise a percentage of 150 to 180.
    return M::Add32(percent, M::Mul32(deadNum, confImpact.data1));
}

std::int32_t BattleUtils::GetPowerPercent(const BattleHuman& t, const ConfImpact& impact) {
    // The test on getMaxPower also protects the division below from a zero divisor.
    if (impact.type != ImpactType::DAMAGE_POWER_PERCENT || t.getMaxPower() < 1) return 0;
    // Power 50 of 200 with data1 40 gives 10.
    return M::Trunc(static_cast<float>(t.getPower()) / static_cast<float>(t.getMaxPower()) *
                    static_cast<float>(impact.data1));
}

// ---------------------------------------------------------------- hit, success, critical

bool BattleUtils::isHit(std::int32_t totalHit, std::int32_t amount, const BattleRandomClass& randomType, Params msgParam) {
    // One draw settles the whole group: widening the bound by amount equals testing the average
    // hit value, provided totalHit is the sum over that many units.
    return Draw(M::Mul32(amount, BattleConstants::BASE_HIT), randomType, msgParam) < totalHit;
}

bool BattleUtils::isHit(std::int32_t hitValue, const BattleRandomClass& randomType, Params msgParam) {
    return Draw(BattleConstants::BASE_HIT, randomType, msgParam) < hitValue;
}

bool BattleUtils::isSucces(std::int32_t percent, const BattleRandomClass& randomType, Params msgParam) {
    return Draw(BattleConstants::BASE_HIT, randomType, msgParam) < percent;
}

std::int32_t BattleUtils::getSpecialSkillHit(const BattleHuman& h) {
    const auto& list = BuffHolder(h).getBuffs();
    // Unlike getHit this has no cap at BASE_HIT and leaves equipment accuracy out.
    return M::Add32(M::Add32(BattleConstants::BASE_HIT, SumRates(list, ImpactType::HIT_BUFF)),
                    SumRates(list, ImpactType::SKILL_MISS));
}

std::int32_t BattleUtils::GetCritNum(const BattleHuman& h) {
    // Reads the unit it is given; IsCrit below passes the buff holder, so a minion is tested with
    // its owner's figures.
    return M::Add32(h.GetCritAdd(), SumRates(h.getBuffs(), ImpactType::CRIT_BUFF));
}

bool BattleUtils::IsCrit(const BattleHuman& human, const BattleRandomClass& randomType, Params msgParam) {
    return Draw(BattleConstants::BASE_HIT, randomType, msgParam) < GetCritNum(BuffHolder(human));
}

// ---------------------------------------------------------------- elements

std::int32_t BattleUtils::GetElementDef(const BattleHuman& h, std::int32_t elementType, std::int32_t talentsPassType) {
    if (elementType < 1 || elementType > 5) return 0;
    // Relies on the five defence types being consecutive from RED_DEFEND_BUFF: elementType 3 reads
    // RED_DEFEND_BUFF + 2.
    return SumRates(BuffHolder(h).getBuffs(), ImpactType::RED_DEFEND_BUFF + elementType - 1,
                    std::max(0, talentsPassType));
}

std::int32_t BattleUtils::GetElementExtraDamage(std::int32_t impactType, std::int32_t elementType) {
    const auto& list = ImpactType::IMPACT_HURT_LIST;
    // This list is indexed by elementType itself, so 0 is accepted, while the neighbouring
    // functions take 1 to 5 and subtract one.
    if (elementType < 0 || static_cast<std::size_t>(elementType) >= list.size()) return 0;
    return list[static_cast<std::size_t>(elementType)] == impactType ? BattleConstants::ELEMENT_EXTRA_DAMAGE : 0;
}

std::int32_t BattleUtils::GetElementExtraLastHurt(const ConfImpact& impact, std::int32_t elementType) {
    if (elementType < 1 || elementType > 5) return 0;
    return ImpactType::IMPACT_EXTRA_LASTHURT[static_cast<std::size_t>(elementType - 1)] == impact.type ? impact.data1 : 0;
}

std::int32_t BattleUtils::GetElementCounterNum(const BattleHuman& h, std::int32_t elementType,
                                               std::int32_t talentsPassType) {
    if (h.getBuffsHide().empty() || elementType < 1 || elementType > 5) return -1;
    const std::int32_t sum = SumRates(h.getBuffsHide(), ImpactType::PROTECT_COUNTER_LIST[elementType - 1],
                                      std::max(0, talentsPassType));
    // A sum of zero or less is reported like having no such buff, so a result other than -1 is
    // positive.
    return sum <= 0 ? -1 : sum;
}

bool BattleUtils::IsElementProtectBuff(const BattleHuman& h, std::int32_t elementType, std::int32_t talentsPassType) {
    if (elementType < 1 || elementType > 5) return false;
    const std::int32_t type = ImpactType::PROTECT__LIST[static_cast<std::size_t>(elementType - 1)];
    for (const BattleBuffPtr& b : h.getBuffsHide())
        if (b->getType() == type && !IsPassed(*b, talentsPassType)) return true;
    // The mask applies to getBuffsHide() alone; a match in getBuffs() counts whatever its group.
    return HasBuff(h, type);
}

// ---------------------------------------------------------------- heal and rebound

std::int32_t BattleUtils::getCureMax(const BattleHuman& h, const BattleBuff& receiveBuff) {
    // A buffed maximum of 2250 with Rate 20 and Num 50 gives 450 + 50 = 500.
    const std::int64_t base = BattleMath::Mul64(getMaxHp(h), receiveBuff.Rate()) / 100 + receiveBuff.Num();
    std::int32_t p = 100, n = 0;
    for (const BattleBuffPtr& b : h.getBuffs()) {
        if (b->getType() != ImpactType::CURE_PERCENT) continue;
        p = M::Add32(p, b->Rate());
        n = M::Add32(n, b->Num());
    }
    // Heavy reductions bring the scaled part down to 0 instead of turning it into a loss; n is
    // added later, outside this clamp.
    const std::int64_t k = std::max(0, M::Add32(p, h.GetReviceAdd()));
    // With a base of 500, k of 130 and n of 5 the result is 650 + 5 = 655.
    return M::Add32(n, M::Trunc(static_cast<float>(M::Mul64(base, k)) / 100.0f));
}

float BattleUtils::getReboundHurt(const BattleHuman& h, std::int32_t talentsPassType) {
    // Turns percent into a fraction: rates adding up to 25 return 0.25.
    return static_cast<float>(SumRates(h.getBuffs(), ImpactType::HURT_REBOUND, std::max(0, talentsPassType)) / 100.0);
}

// ---------------------------------------------------------------- buff queries

bool BattleUtils::IsHaveDebuffAgainst(const BattleHuman& h) { return HasBuff(h, ImpactType::DEBUFF_AGAINST); }

bool BattleUtils::IsHaveBuff_ReflectGetMana(BattleHuman& h) {
    for (const BattleBuffPtr& b : h.getBuffs()) {
        if (b->getType() != ImpactType::HURT_ADD_MANA) continue;
        // The gain changes with each earlier trigger: data1 20 and data2 -5 give 20, 15, 10 and 5,
        // after which p is 0 and nothing more is granted.
        const std::int32_t p = M::Add32(b->getConf().data1, M::Mul32(h.RoundHitReflectNum, b->getConf().data2));
        if (p >= 1 && !h.isFullPower()) {
            h.addPower(p);
            ++h.RoundHitReflectNum;
            return true;
        }
        // The first buff of this type decides; a second one is not tried when the first grants
        // nothing.
        return false;
    }
    return false;
}

bool BattleUtils::hasShareBuff(const BattleHuman& h, std::int32_t talentsPassType) {
    for (const BattleBuffPtr& b : h.getBuffs())
        if (b->getType() == ImpactType::HURT_SHARE && !IsPassed(*b, talentsPassType)) return true;
    return false;
}

void BattleUtils::RefreshBuffRound(BattleBuff& buff, const BattleHuman& h) {
    if (HasBuff(h, ImpactType::BUFF_ROUND_ONE)) buff.SetRound(1);
}

void BattleUtils::ResetBuffRound_65(BattleHuman& h) {
    for (const BattleBuffPtr& b : h.getBuffs()) {
        if (b->getType() != ImpactType::DE_ATK_BUFF) continue;
        // Acts on the first DE_ATK_BUFF and then returns, so further ones keep their rounds. A
        // buffTime of 2 sets 3.
        b->SetRound(b->getConf().buffTime + 1);
        return;
    }
}

// ---------------------------------------------------------------- skill rows

const ConfImpact* BattleUtils::GetXixueImpact(const ConfSkill& skill) {
    for (std::int32_t sn : skill.impactFriend) {
        const auto& row = ConfImpact::Get(sn);
        // Ids without a row are skipped. The pointer owns nothing and stays valid just as long as
        // the row does.
        if (row && row->type == ImpactType::DAMAGE_RECEIVE) return row.get();
    }
    return nullptr;
}

const ConfImpact* BattleUtils::GetBulletImpact(const ConfSkill& skill) {
    for (std::int32_t sn : skill.impactEnemy) {
        const auto& row = ConfImpact::Get(sn);
        // Chosen by a non-empty bulletID whatever the row's type; the first match in list order
        // wins.
        if (row && !row->bulletID.empty()) return row.get();
    }
    return nullptr;
}
