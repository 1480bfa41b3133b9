#pragma once
#include <cstdint>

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
    void itemChoose() override {}
    void clearItemChoose() override {}
    void ShowSilenceUI(bool) override {}
    // Nothing of the headless battle dodges.
    void DodgeDamage() override;
};
