#pragma once
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "battle/units/BattleHuman.h"

// What the headless units share: no view, so every presentation hook does nothing, the view queries
// answer none and the skill anchors stay at the origin.
class ServerBattleUnit : public BattleHuman {
public:
    Point3 skillStartPoint, skillEndPoint, skillBottomPoint;

    const HeroEquipProperty& getEquipProperty() const override { return EquipProperty; }
    std::int32_t getAtk() const override { return atk; }
    std::int32_t getDef() const override { return def; }
    Point3 getSkillStartPoint() override { return skillStartPoint; }
    Point3 getSkillEndPoint() override { return skillEndPoint; }
    Point3 getSkillBottomPoint() override { return skillBottomPoint; }
    void refreshBuffUI() override {}
    void ChangeLayer(bool) override {}
    bool isDead() const override { return dead; }
    IBattleUnit* GetUI() override { return nullptr; }
    void addPowerMovie(std::int32_t) override {}
    void reducePowerMovie() override {}
    void reviveMovie(std::int32_t) override { hasPlayedDead = false; }
    engine::Transform* GetTransform() override { return nullptr; }
    void itemChoose() override {}
    void clearItemChoose() override {}
    void ShowSilenceUI(bool) override {}
    // Nothing of the headless battle dodges.
    void DodgeDamage() override;

protected:
    // Makes `unit` anew in its own storage, standing as a unit built from `args` would, but with the
    // room of its lists kept: the simulator renews the same few units battle after battle instead
    // of allocating them. `args` must not refer to the unit itself.
    template <class Unit, class... Args>
    static Unit& Renew(Unit& unit, Args&&... args) {
        Lists lists = unit.takeLists();
        unit.~Unit();
        Unit* fresh = ::new (static_cast<void*>(&unit)) Unit(std::forward<Args>(args)...);
        fresh->giveLists(lists);
        return *fresh;
    }

private:
    struct Lists {
        std::vector<BattleBuffPtr> buffs, buffsHide, buffsScreenCatch, mazeBuffs, attacked;
        std::vector<BattleHuman*> minions, deadMinions, hurtMinions, curAttack;
        std::vector<std::pair<std::int32_t, std::int32_t>> talents;
    };
    // The base's lists, emptied, and back into a new unit's lists that its construction left empty.
    Lists takeLists();
    void giveLists(Lists& lists);
};
