#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

class BattleEnemy;
class ConfImpact;
namespace engine {
class SceneObject;
}

// The panel shown while the player holds a finger on an enemy: name, defence skill, active skill
// with its values at the enemy's skill level, family and other buffs, minions, talent, counter
// colour, turns until it attacks, health. Parked off-screen between uses; its rows are copies of
// the templates of the layout.
class MonsterTip : public engine::Copyable<MonsterTip> {
public:
    static constexpr float kParkedX = 2000.0f;
    inline static const std::array<const char*, 5> IconList{"Icon_professional_red", "Icon_professional_green",
                                                            "Icon_professional_blue", "Icon_professional_purple",
                                                            "Icon_professional_gold"};
    std::int32_t impactWave = 1;

    void OnUpdate(const BattleEnemy& enemy);
    void SetVisible();
    void SetPoolX();

    // The number an impact's description shows at a skill level: num (or rate, scaled by the
    // attack for lasting hurts) of the level, times the impact's turns for the types that add up.
    // The level is clamped to the row's lists and the products are 64-bit.
    std::int64_t EffectValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack);
    // The same rule with the types that multiply by the turns and that scale by the attack given;
    // `wave` receives the multiplier.
    static std::int64_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack,
                                    const std::vector<int>& turnTypes, const std::vector<int>& attackTypes,
                                    std::int32_t& wave);

private:
    engine::SceneObject* part(std::string_view path) const;
    void fillDefence(const BattleEnemy& enemy);
    void fillSkill(const BattleEnemy& enemy);
    void fillBuffs(const BattleEnemy& enemy, bool family);
    void fillMinions(const BattleEnemy& enemy);
    void fillTalent(const BattleEnemy& enemy);
    void fillHealth(const BattleEnemy& enemy);
    void fitBackground();
};

// The larger skill tip of an enemy outside battle (the level information): monster name, the
// special skill's title and one row per described effect. Made once by the tip manager.
class MonsterSkillBigTipsScript : public engine::Copyable<MonsterSkillBigTipsScript> {
public:
    std::int32_t impactWave = 1;

    void InitSkillTipUI(const std::string& monsterName, const std::string& skillName,
                        const std::vector<int>& confImpactIDs, std::int32_t skillLevel, float vector2_x,
                        float vector2_y, std::int32_t monsterAtk);
    void setEffect();
    void setPos(float vector2_x, float vector2_y);
    // Fills the tip manager's slot for this tip.
    static void InstallHook();
};
