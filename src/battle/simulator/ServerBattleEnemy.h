#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/simulator/ServerBattleUnit.h"
#include "foundation/Wrap32.h"

class CallBackContext;
class ConfArray;
class ConfHero;
class ConfMonster;
class HeroData;

// An enemy of the headless battle: a monster of its row or an opponent's hero, standing on one or
// more cells of the enemies' grid. It has no view: the steps the battle would animate either do
// nothing or run their follow-up at once.
class ServerBattleEnemy final : public ServerBattleUnit {
public:
    static constexpr std::int32_t MaxWeakAmount = 3;

    ServerBattleEnemy(std::string npcImage, std::int32_t relation, std::int64_t hp, std::int32_t atk, std::int32_t def,
                      std::int32_t power);
    // Stands as ServerBattleEnemy(npcImage, ...) would, in this unit's storage and keeping the room
    // of its name and lists: an enemy of a later wave or battle.
    ServerBattleEnemy& renew(std::string_view npcImage, std::int32_t relation, std::int64_t hp, std::int32_t atk,
                             std::int32_t def, std::int32_t power);

    // The 1-based board columns it covers and its 1-based row (3 is nearest the board).
    std::vector<std::int32_t> positionX;
    std::int32_t positionY = 1;
    std::int32_t round = 0;
    std::int32_t recycleRound = 0;
    std::int32_t OldRound = 0;
    std::string npcImage;
    bool boss = false;
    std::vector<ServerBattleEnemy*> nearTargets;
    bool skillRound = false;
    std::int32_t boxAmount = 0;
    std::int32_t MaterialAmount = 0;
    float npcScale = 1.0f;
    float npcCircleScale = 1.0f;
    const ConfMonster* confMonster = nullptr;
    const ConfHero* confHero = nullptr;
    std::shared_ptr<HeroData> heroData;
    bool _IsHaveWeakPoint = false;
    std::int32_t CurWeakPointX = 0;
    std::int32_t CurWeakAmount = 0;
    std::int32_t HitWeakPointAmount = 0;
    bool _IsWeaked = false;
    Point3 WeakPos;

    void init(std::span<const std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
              std::int32_t recycleRound, const ConfMonster& cf);
    void init(std::span<const std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
              std::int32_t recycleRound, const ConfHero& cf, std::shared_ptr<HeroData> hd);
    // Neighbours from the formation's list of this enemy (pos from 0); entries naming no enemy of
    // the wave are skipped.
    void initNear(std::int32_t pos, const std::vector<std::shared_ptr<ServerBattleEnemy>>& es, const ConfArray& formation);

    std::int32_t Boss() const;
    std::int32_t Sn() const;
    std::int32_t HitPoint() const;
    bool isOnRound() const { return round == 1; }
    bool IsHaveWeakPoint() const { return _IsHaveWeakPoint; }
    bool IsWeaked() const { return _IsWeaked; }
    Point3 GetBossWeakPos() const { return WeakPos; }

    // Troop damage: hp falls, never below 0, and nothing is logged.
    void commonHurt(std::int64_t damage) { HurtOnly(damage); }
    // The hurt steps only complete one wait of the attack context.
    Action commonHurtMovie(CallBackContext* context) const;
    void clearPower() { power = 0; }
    void reduceRound();
    void attackAction(const Action& callBack) const;
    void attackEndAction(const Action& callBack) const;

    void UpdateWeakPoint();
    std::int32_t AddHitWeakPoint(std::int32_t column);
    void WeakPointAction();
    void WeakPointAttackEnd();

    // --- the unit base's operations
    std::vector<BattleHuman*> getNearTarget(bool onlyDead) override;
    std::int32_t getRelation() const override { return relation; }
    std::int32_t getSkillLevel() const override;
    const ConfBuffUp* GetTroopBuffData() override;
    void kill(CallBackContext* context) override;
    void AddAttackRound(std::int32_t num) override { round = Wrap32::Add(round, num); }
    void addPower(std::int32_t power) override;
    std::int32_t LogSide() const override { return LogSideEnemy; }

private:
    void place(std::span<const std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
               std::int32_t recycleRound);
    bool weakPointLive() const { return _IsHaveWeakPoint && hp > 0; }

    std::shared_ptr<const ConfBuffUp> troopBuffUp_;
};
