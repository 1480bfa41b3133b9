#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/simulator/ServerBattleUnit.h"
#include "config/tables/ConfHero.h"
#include "protocol/schema/hero.pb.h"

class ConfHero;

// A hero of the attack line-up in a headless battle: its base stats and troop bonus (no equipment,
// no talents), its power and its neighbours. It has no view; its skill animation hook drops the
// step it is given, so a hero's cast never plays its queued steps.
class ServerBattleHeroData final : public ServerBattleUnit {
public:
    using Slots = std::array<std::shared_ptr<ServerBattleHeroData>, 5>;

    ServerBattleHeroData(msg::DHero heroData, std::shared_ptr<const ConfHero> confHero, std::int32_t position);
    // Stands as ServerBattleHeroData(heroData, confHero, position) would, in this unit's storage and
    // keeping the room of its record and lists: the next battle's hero of a slot.
    ServerBattleHeroData& renew(const msg::DHero& heroData, std::shared_ptr<const ConfHero> confHero,
                                std::int32_t position);

    msg::DHero heroData;
    std::shared_ptr<const ConfHero> confHero;
    std::vector<BattleHuman*> nearTargets;

    void clearPower() { power = 0; }
    // The neighbours in the line-up: slot 1 for the first, pos - 1 for the last, both for the rest.
    void initNear(std::size_t pos, const Slots& hs);
    void skillAttackMovie(const Action&) {}
    void tick() {}

    std::vector<BattleHuman*> getNearTarget(bool onlyDead) override;
    std::int32_t getRelation() const override { return confHero->relation; }
    std::int32_t getSkillLevel() const override;
    const ConfBuffUp* GetTroopBuffData() override;
    void kill(CallBackContext* context) override;
    void AddAttackRound(std::int32_t) override {}
    void addPower(std::int32_t power) override;
    void reducePower(std::int32_t power) override;

private:
    std::shared_ptr<const ConfBuffUp> troopBuffUp_;
};
