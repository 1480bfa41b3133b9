/*
 * Gathers the battle's rule functions as static members, so callers need no object and pass in the
 * unit, buff or row to work on. Stat functions supply the attack, defence and hit figures that the
 * damage and chance functions take as arguments; two of the receive functions chain both steps
 * themselves. The intermediate damage floats, the follow-up target list and its count are shared
 * by all callers and keep what the latest writing call left, so read them before the next one.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "battle/flow/BattleRandomType.h"
#include "battle/rules/BattleMath.h"

// Forward declarations spare includers the unit, buff and table headers. Code that instantiates
// the templates below must have its unit type complete, since they call members on it.
class BattleBuff;
class BattleHuman;
class ConfEquip;
class ConfEquipAffix;
class ConfHero;
class ConfImpact;
class ConfSkill;
class EquipData;

// Stat math and combat formulas of the battle. Float where the rules compute in float, truncation
// where they convert, 32-bit products that wrap; every chance test is one counted draw, and the
// number and order of draws are part of each formula's contract.
class BattleUtils {
public:
    using Param = BattleRandomClass::Param;
    using Params = std::span<const Param>;
    static constexpr std::int32_t FULL_PERCENT = 100;

    // Intermediate values of the three damage formulas, overwritten by each call.
    inline static float th1 = 0, atkXiao = 0, th2 = 0, atkPu = 0, th3 = 0, atkSkillXiu = 0, atkSkill = 0;

    // --- stats by rank and level, equipment attributes (stat: 1 attack ... 6 mana)
    static std::int32_t getBaseHp(const ConfHero& confHero, std::int32_t rank, std::int32_t level);
    static std::int32_t getBaseAtk(const ConfHero& confHero, std::int32_t rank, std::int32_t level);
    static std::int32_t getBaseDef(const ConfHero& confHero, std::int32_t rank, std::int32_t level);
    static std::int32_t getEquipAttribute(std::int32_t stat, const ConfEquip& equip, const ConfEquipAffix* affix,
                                          std::int32_t rank, std::int32_t level, float basePro, float affixPro,
                                          float suitePro);
    static std::int32_t getEquipAffixAttribute(std::int32_t stat, const ConfEquip& equip, const ConfEquipAffix* affix,
                                               std::int32_t rank, std::int32_t level, float affixPro);
    static std::int32_t getEquipAttributeValue(std::int32_t stat, const ConfEquip& equip, std::int32_t rank,
                                               std::int32_t level, float basePro);
    // The piece's six attributes at the top of its previous rank (the record already carries the
    // new rank), written into its property block. Null, with nothing changed, for a record without
    // an equipment row, or one below rank 2 or beyond the ranks its row lists.
    static EquipData* GetRank(EquipData& oldData);

    // --- buffed stats
    static std::int64_t getMaxHp(const BattleHuman& h);
    // At least 1. Passing true leaves out the capped SHITAILONG_ATK bonus.
    static std::int32_t getAtk(const BattleHuman& h, bool isSpiecalSkill);
    // At least 1. Passing true adds the SPECIAL_DEFEND_BUFF share, and a mask of 0 or less keeps
    // every defence buff in play.
    static std::int32_t getDef(const BattleHuman& h, bool isSpecialSkill, std::int32_t talentsPassType);
    // Capped at BASE_HIT, with no lower limit.
    static std::int32_t getHit(const BattleHuman& h);
    // Scales baseValue by 100 percent plus the unit's additions: 25 with additions of 20 gives 30.
    static std::int32_t getAddPower(const BattleHuman& h, float baseValue);
    // A buff the pass mask lets through is ignored by the functions that take a mask.
    static bool IsPassed(const BattleBuff& b, std::int32_t talentsPassType);

    // --- damage
    static std::int32_t countCommonHurt(const BattleHuman& h, std::int32_t atk, std::int32_t def, float fact,
                                        std::int32_t heroNum, std::int32_t elementDef, std::int32_t curComboNum,
                                        float pvpExtraDamage, const BattleRandomClass& randomType, Params msgParam = {});
    // def must not be zero, because the curve divides by it; the result of getDef meets this with
    // its minimum of 1.
    static std::int32_t countCommonSkillHurt(std::int32_t atk, std::int32_t def, float fact, std::int32_t elementDef,
                                             float pvpExtraDamage, const BattleRandomClass& randomType,
                                             Params msgParam = {});
    // Makes one draw for a nonzero percent and none for 0, a difference that callers replaying the
    // random sequence have to reproduce.
    static std::int32_t countSkillHurt(std::int32_t atk, std::int32_t def, std::int32_t value, std::int32_t percent,
                                       float fact, std::int32_t elementDef, std::int32_t elementExtraDamage,
                                       float pvpExtraDamage, const BattleRandomClass& randomType, Params msgParam = {});
    // The HURT_DAMAGE_CHANGE rates are added to 100: rates of 20 and -5 turn 200 into 230.
    static std::int32_t GetCommonAtk(const BattleHuman& h, float atk);
    // c ends up null when the unit has no buff of the type and otherwise points to that buff's
    // row, even on a false result. Either way one number is drawn.
    static bool IsDamage(const BattleHuman& mine, std::int32_t type, const ConfImpact*& c);
    static std::int32_t GetNormalAttackDamage(const BattleHuman& mine, std::int32_t damage);
    static std::int32_t GetSkillAttackDamage(const BattleHuman& mine, std::int32_t damage);
    // Takes its base from the damage passed in, so it makes no draw.
    static std::int32_t GetSkillAttackReceive(const BattleHuman& mine, std::int32_t damage);
    // Draws one number if mine carries a NORMAL_ATTACK_RECEIVE buff and none otherwise, because
    // the base is computed on demand.
    static std::int32_t GetNormalAttackReceive(const BattleHuman& mine, const BattleHuman& t, float pvpExtraDamage,
                                               float fact, std::int32_t talent76_groupType);
    static std::int32_t GetGridHitAttackReceive(const BattleHuman& mine, const BattleHuman& t, float fact,
                                                std::int32_t elementDef, std::int32_t curComboNum, float pvpExtraDamage,
                                                std::int32_t talent76_groupType);
    static std::int32_t GetDamageRecive(std::int32_t damage, const ConfImpact& impact, std::int32_t skillLevel);
    static std::int32_t RateSkillHurt(std::int64_t targetCurHp, std::int32_t percent);
    static std::int32_t BeheadRate(const BattleHuman& t, std::int32_t percent, const ConfImpact& confImpact);
    static std::int32_t AddAtkWithDeadfriend(std::int32_t deadNum, std::int32_t percent, const ConfImpact& confImpact);
    static std::int32_t GetPowerPercent(const BattleHuman& t, const ConfImpact& impact);

    // --- hit, success, critical
    static bool isHit(std::int32_t totalHit, std::int32_t amount, const BattleRandomClass& randomType, Params msgParam = {});
    static bool isHit(std::int32_t hitValue, const BattleRandomClass& randomType, Params msgParam = {});
    // percent is measured against BASE_HIT, the bound of the draw.
    static bool isSucces(std::int32_t percent, const BattleRandomClass& randomType, Params msgParam = {});
    static std::int32_t getSpecialSkillHit(const BattleHuman& h);
    static std::int32_t GetCritNum(const BattleHuman& h);
    static bool IsCrit(const BattleHuman& human, const BattleRandomClass& randomType, Params msgParam = {});
    template <class T>
    static bool IsCrit(const std::vector<T*>& hList, const BattleRandomClass& randomType, Params msgParam = {}) {
        std::int32_t sum = 0;
        // Each unit counts with its own additions and buffs; the single-unit form looks up a
        // minion's owner first.
        for (const T* h : hList) sum = BattleMath::Add32(sum, GetCritNum(*h));
        // The chance is the average, cut by integer division: 10, 20 and 25 give 55 / 3 = 18. An
        // empty list gets 0, which avoids dividing by its size.
        const std::int32_t chance = hList.empty() ? 0 : sum / static_cast<std::int32_t>(hList.size());
        // Drawn for an empty list as well, so the number of draws does not depend on who is
        // present.
        return Draw(100, randomType, msgParam) < chance;
    }

    // --- elements (colour 1 ... 5)
    static std::int32_t GetElementDef(const BattleHuman& h, std::int32_t elementType, std::int32_t talentsPassType);
    static std::int32_t GetElementExtraDamage(std::int32_t impactType, std::int32_t elementType);
    static std::int32_t GetElementExtraLastHurt(const ConfImpact& impact, std::int32_t elementType);
    // Returns -1 when there is nothing to counter with, never 0.
    static std::int32_t GetElementCounterNum(const BattleHuman& h, std::int32_t elementType, std::int32_t talentsPassType);
    static bool IsElementProtectBuff(const BattleHuman& h, std::int32_t elementType, std::int32_t talentsPassType);

    // --- heal and rebound
    static std::int32_t getCureMax(const BattleHuman& h, const BattleBuff& receiveBuff);
    static float getReboundHurt(const BattleHuman& h, std::int32_t talentsPassType);

    // --- buff queries
    static bool isBuffType(std::int32_t impactType) { return impactType != 0; }
    static bool IsHaveDebuffAgainst(const BattleHuman& h);
    // Changes the unit although it reads like a query: a true result means power was added and
    // RoundHitReflectNum went up, so call it once per trigger.
    static bool IsHaveBuff_ReflectGetMana(BattleHuman& h);
    static bool hasShareBuff(const BattleHuman& h, std::int32_t talentsPassType);
    // The unnamed parameter is ignored, so no pass mask applies here, whereas hasShareBuff honours
    // one. The returned pointers keep the order of hs and remain the caller's units.
    template <class T>
    static std::vector<T*> getHumanHaveShareBuff(const std::vector<T*>& hs, std::int32_t) {
        std::vector<T*> out;
        // A unit needs both a false isDead() and nonzero hit points, then a share buff of any
        // group.
        for (T* h : hs)
            if (!h->isDead() && h->getHp() != 0 && HasBuff(*h, kHurtShare)) out.push_back(h);
        return out;
    }
    // Leaves the buff untouched unless h carries BUFF_ROUND_ONE.
    static void RefreshBuffRound(BattleBuff& buff, const BattleHuman& h);
    static void ResetBuffRound_65(BattleHuman& h);

    // --- skill rows
    static const ConfImpact* GetXixueImpact(const ConfSkill& skill);
    static const ConfImpact* GetBulletImpact(const ConfSkill& skill);

    // --- target selection
    // The follow-up hits of the last RandomHitTarget, and how many it found.
    inline static std::vector<BattleHuman*> targets;
    inline static std::int32_t RandomHitNum = 0;
    static std::vector<BattleHuman*> selectTargets(const std::vector<BattleHuman*>& allTargets, BattleHuman* target,
                                                   std::int32_t targetType, const ConfImpact* confImpact);
    // The same into a list the caller keeps (emptied first).
    static void selectTargets(std::vector<BattleHuman*>& result, const std::vector<BattleHuman*>& allTargets,
                              BattleHuman* target, std::int32_t targetType, const ConfImpact* confImpact);
    static std::vector<BattleHuman*> selectFriends(const std::vector<BattleHuman*>& allTargets, BattleHuman* mine,
                                                   std::int32_t targetType, bool onlyDead);
    // Returns nothing; its outcome is read from targets and RandomHitNum.
    static void RandomHitTarget(const ConfImpact& confImpact, const std::vector<BattleHuman*>& allTargets,
                                std::int32_t targetType);

    // Looks through getBuffs() alone; buffs held in getBuffsHide() are not seen.
    static bool HasBuff(const BattleHuman& h, std::int32_t type);

private:
    // Repeated as a number so that the template above can do without the ImpactType header. It has
    // to equal the type hasShareBuff tests, or the two would pick different units.
    static constexpr std::int32_t kHurtShare = 13;
    // Declared here because the IsCrit template needs it, while the random source's own header
    // stays in the source file.
    static std::int32_t Draw(std::int32_t bound, const BattleRandomClass& reason, Params msgParam);
};
