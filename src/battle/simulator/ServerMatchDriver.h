#pragma once
#include <cstdint>
#include <vector>

struct ServerMatch3Result;

// What the simulator's board, resolver and automatic player ask of the headless battle driver and
// its battle model. The driver implements it; until it lands, tests stand in for it. The board
// finds the driver through `ServerMatch3Manager::battleManager`.
class ServerMatchDriver {
public:
    virtual ~ServerMatchDriver() = default;

    // The battle still runs.
    virtual bool IsInBattle() const = 0;
    // Lines of 4 and 5 may make special jewels.
    virtual bool IsCanSpecialElement() const = 0;
    // No enemy is left alive and the battle is over.
    virtual bool isBattleEndQuickly() const = 0;
    // The board columns + 1 of every living enemy, in enemy order, each enemy's `positionX` whole.
    virtual void aliveEnemysPositionX(std::vector<std::int32_t>& positions) const = 0;
    // The battle type of the driver (`BattleType`).
    virtual std::int32_t currentBattleType() const = 0;
    // No skill is running.
    virtual bool isSkillCom() const = 0;
    // The slot of the first living hero that can cast its skill now, -1 when none.
    virtual std::int32_t getCanSkillHero() const = 0;
    virtual void heroSkillAttack(std::int32_t heroSlot) = 0;

    // One resolution of the board; the driver starts its attack inside this call.
    virtual void match3Result(const ServerMatch3Result& result) = 0;

    // The battle model's side.
    virtual void ResetBossWeak() = 0;
    virtual bool IsUseMatchItem() const = 0;
    virtual void SetIsUseMatchItem(bool value) = 0;
    virtual bool IsFirstMatchAfterUse() const = 0;
    virtual void SetIsFirstMatchAfterUse(bool value) = 0;
};
