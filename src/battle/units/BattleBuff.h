#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "config/ConfStore.h"

class ConfImpact;
class BattleHuman;

// One timed impact sitting on a unit. A buff is shared by the lists that hold it: its identity is
// what the counting lists and the replacing walk compare.
class BattleBuff {
public:
    // Without a caster the buff counts as cast by the heroes' side.
    BattleBuff(const ConfImpact* conf, std::int32_t level, BattleHuman* startHuman, BattleHuman* targetHuman);

    const ConfImpact* conf;
    std::int32_t remainRound;
    std::int32_t level;
    std::int32_t attackNum = 0;
    std::int32_t attackedNum = 0;
    BattleHuman* StartHuman;
    BattleHuman* TargetHuman;

    const ConfImpact& getConf() const { return *conf; }
    std::int32_t getType() const;
    const ConfText& getIcon() const;
    std::int32_t getLevel() const { return level; }
    bool IsEnemy() const { return _IsEnemy; }
    std::int32_t AddNumber() const { return _addNumber; }
    void AddNumber(std::int32_t v) { _addNumber = v; }
    std::int32_t AddValue() const { return _addValue; }
    void AddValue(std::int32_t v) { _addValue = v; }

    // num and rate of the buff's level; a level outside the row's arrays is a logged miss read as 0.
    std::int32_t Num() const;
    std::int32_t Rate() const;

    std::int32_t GetStartAtk() const;
    void AddAttackNum() { ++attackNum; }
    std::int32_t GetAttackNum() const { return attackNum; }
    void AddAttackedNum();
    std::int32_t GetAttackedNum() const { return attackedNum; }

    void reduceRound() { --remainRound; }
    bool isExpired() const { return remainRound < 1; }
    std::int32_t GetRound() const;
    void SetRound(std::int32_t value) { remainRound = value; }
    void ResetRound();

    // The tooltip: the row's text with the buff's per-round value, never negative.
    std::string GetDesc(const BattleHuman* target) const;

private:
    void InitAddValue();

    bool _IsEnemy;
    std::int32_t _addNumber = 1;
    std::int32_t _addValue = 0;
};

using BattleBuffPtr = std::shared_ptr<BattleBuff>;
