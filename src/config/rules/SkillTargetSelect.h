#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "config/rules/RandomBattleHook.h"

// Which units a skill's pass hits, from the selector codes of the skill table's
// `targetEnemy` / `targetFriend` lists. Written once over any unit type so the battle and the
// headless simulator choose, and draw, identically.
//
// A unit type provides getHp(), getPower(), a `relation` colour and getNearTarget(bool dead)
// returning its neighbours in order.
template <class U>
concept SkillTargetUnit = requires(U& u) {
    u.getHp();
    u.getPower();
    u.relation;
    u.getNearTarget(false);
};

class SkillTargetSelect {
public:
    // Selector codes (`SelectTargetType`).
    static constexpr int SELECT_ENEMY_ONE = 1;
    static constexpr int SELECT_ENEMY_NEAR_HALF = 2;
    static constexpr int SELECT_ENEMY_ALL = 3;
    static constexpr int SELECT_MINE_ONE = 4;
    static constexpr int SELECT_MINE_NEAR = 5;
    static constexpr int SELECT_MINE_ALL = 6;
    static constexpr int SELECT_ENEMY_NEAR_ONE = 7;
    static constexpr int SELECT_HP_HIGH = 8;
    static constexpr int SELECT_HP_LOW = 9;
    static constexpr int SELECT_POW_HIGH = 10;
    static constexpr int SELECT_POW_LOW = 11;
    static constexpr int SELECT_RED = 12;
    static constexpr int SELECT_GREEN = 13;
    static constexpr int SELECT_BLUE = 14;
    static constexpr int SELECT_PURPLE = 15;
    static constexpr int SELECT_GOLD = 16;
    static constexpr int MATCH3 = 17;
    static constexpr int TARGET_HIT = 18;
    static constexpr int RANDOM_HIT = 19;

    // The parts of an impact row that drive follow-up hits of code 18.
    struct HitChain {
        int sn = 0;
        int data1 = 0;  // chance in percent of each further hit
        int data2 = 0;  // hits the chain may reach
    };
    // The chain of an impact row; nothing for a missing row.
    static std::optional<HitChain> ChainOf(const class ConfImpact* impact);

    // Enemy side: allTargets are the living opponents in battle order, target the selected
    // unit or null. Code 18 without a chain (its impact row missing) makes no follow-ups.
    template <SkillTargetUnit U>
    static std::vector<U*> selectTargets(const std::vector<U*>& allTargets, U* target, int targetType,
                                         std::optional<HitChain> chain = std::nullopt) {
        std::vector<U*> result;
        selectTargetsInto(result, allTargets, target, targetType, chain);
        return result;
    }

    // The same into a list the caller keeps (emptied first), for callers that select on every cast.
    template <SkillTargetUnit U>
    static void selectTargetsInto(std::vector<U*>& result, const std::vector<U*>& allTargets, U* target,
                                  int targetType, std::optional<HitChain> chain = std::nullopt) {
        result.clear();
        if (IsColourCode(targetType)) {
            CheckTypeItemInto(result, allTargets, targetType - 11);
            return;
        }
        switch (targetType) {
        case SELECT_ENEMY_ONE:
            AddOne(result, target ? target : PickTarget(allTargets, targetType));
            break;
        case SELECT_ENEMY_NEAR_HALF:
        case SELECT_ENEMY_NEAR_ONE: {
            U* first = target ? target : PickTarget(allTargets, targetType);
            if (first) {
                result.push_back(first);
                AddAll(result, first->getNearTarget(false));
            }
            break;
        }
        case SELECT_ENEMY_ALL:
            AddAll(result, allTargets);
            break;
        case SELECT_HP_HIGH:
        case SELECT_HP_LOW:
        case SELECT_POW_HIGH:
        case SELECT_POW_LOW:
            AddOne(result, target ? target : Best(allTargets, targetType));
            break;
        case TARGET_HIT: {
            U* first = target ? target : PickTarget(allTargets, targetType);
            if (first) {
                result.push_back(first);
                if (chain) {
                    AddAll(result, RandomHitTarget(*chain, allTargets, targetType));
                }
            }
            break;
        }
        default:
            break;
        }
    }

    // Own side: allTargets are the living friends (the dead ones for a revive), mine the
    // anchor that codes 4, 5 and 17 return.
    template <SkillTargetUnit U>
    static std::vector<U*> selectFriends(const std::vector<U*>& allTargets, U* mine, int targetType, bool onlyDead) {
        std::vector<U*> result;
        selectFriendsInto(result, allTargets, mine, targetType, onlyDead);
        return result;
    }

    // The same into a list the caller keeps (emptied first), for callers that select on every cast.
    template <SkillTargetUnit U>
    static void selectFriendsInto(std::vector<U*>& result, const std::vector<U*>& allTargets, U* mine, int targetType,
                                  bool onlyDead) {
        result.clear();
        if (IsColourCode(targetType)) {
            CheckTypeItemInto(result, allTargets, targetType - 11);
            return;
        }
        switch (targetType) {
        case SELECT_ENEMY_ONE:
            AddOne(result, PickFriend(allTargets, targetType, onlyDead));
            break;
        case SELECT_ENEMY_NEAR_HALF:
            if (U* first = PickFriend(allTargets, targetType, onlyDead)) {
                result.push_back(first);
                AddAll(result, first->getNearTarget(false));
            }
            break;
        case SELECT_ENEMY_ALL:
        case SELECT_MINE_ALL:
            AddAll(result, allTargets);
            break;
        case SELECT_MINE_ONE:
        case MATCH3:
            AddOne(result, mine);
            break;
        case SELECT_MINE_NEAR:
            if (mine) {
                result.push_back(mine);
                AddAll(result, mine->getNearTarget(onlyDead));
            }
            break;
        default:
            break;
        }
    }

    // Follow-up hits: each roll of 0..99 below data1 adds one random candidate (repeats
    // allowed) and rolls again while fewer than data2 were found; the first roll always happens.
    template <SkillTargetUnit U>
    static std::vector<U*> RandomHitTarget(const HitChain& chain, const std::vector<U*>& allTargets, int targetType) {
        std::vector<U*> hits;
        int randomHitNum = 0;
        while (RandomBattleHook::GetRandomValue(100, RandomBattleHook::RANDOM_HIT, {chain.sn}) < chain.data1) {
            U* hit = PickTarget(allTargets, targetType);
            if (!hit) {
                break;  // nobody left to pick: a certain chance must not spin
            }
            hits.push_back(hit);
            ++randomHitNum;
            if (randomHitNum >= chain.data2) {
                break;
            }
        }
        return hits;
    }

    template <SkillTargetUnit U>
    static std::vector<U*> CheckTypeItem(const std::vector<U*>& allTargets, int relation) {
        std::vector<U*> result;
        CheckTypeItemInto(result, allTargets, relation);
        return result;
    }

private:
    // Codes 12 to 16 choose every candidate of colour 1 to 5, on either side.
    static bool IsColourCode(int targetType) { return targetType >= SELECT_RED && targetType <= SELECT_GOLD; }

    // Appends every candidate of the colour to what result holds.
    template <class U>
    static void CheckTypeItemInto(std::vector<U*>& result, const std::vector<U*>& allTargets, int relation) {
        for (U* unit : allTargets) {
            if (unit && unit->relation == relation) {
                result.push_back(unit);
            }
        }
    }

    template <class U>
    static void AddOne(std::vector<U*>& result, U* unit) {
        if (unit) {
            result.push_back(unit);
        }
    }

    template <class U, class List>
    static void AddAll(std::vector<U*>& result, const List& units) {
        for (U* unit : units) {
            AddOne(result, unit);
        }
    }

    template <class U>
    static U* PickTarget(const std::vector<U*>& list, int targetType) {
        if (list.empty()) {
            return nullptr;
        }
        const int count = static_cast<int>(list.size());
        const int i = RandomBattleHook::GetRandomValue(count, RandomBattleHook::SELECT_TARGET, {targetType, count, true});
        return i >= 0 && i < count ? list[static_cast<std::size_t>(i)] : nullptr;
    }

    template <class U>
    static U* PickFriend(const std::vector<U*>& list, int targetType, bool onlyDead) {
        if (list.empty()) {
            return nullptr;
        }
        const int count = static_cast<int>(list.size());
        const int i = RandomBattleHook::GetRandomValue(count, RandomBattleHook::SELECT_FRIENDS,
                                                       {targetType, count, true, onlyDead});
        return i >= 0 && i < count ? list[static_cast<std::size_t>(i)] : nullptr;
    }

    // One scan in order; a later unit wins only when strictly better, so ties keep the earlier.
    template <class U>
    static U* Best(const std::vector<U*>& list, int targetType) {
        U* best = nullptr;
        for (U* unit : list) {
            if (!unit) {
                continue;
            }
            if (!best) {
                best = unit;
                continue;
            }
            bool better = false;
            switch (targetType) {
            case SELECT_HP_HIGH: better = unit->getHp() > best->getHp(); break;
            case SELECT_HP_LOW: better = unit->getHp() < best->getHp(); break;
            case SELECT_POW_HIGH: better = unit->getPower() > best->getPower(); break;
            default: better = unit->getPower() < best->getPower(); break;
            }
            if (better) {
                best = unit;
            }
        }
        return best;
    }
};
