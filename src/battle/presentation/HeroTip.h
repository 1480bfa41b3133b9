#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Component.h"

class BattleEnemy;
class BattleHeroData;
class BattleHuman;
class ConfHero;
class ConfImpact;
namespace engine {
class SceneObject;
}

// The panel a long press on a hero opens ("Battle/HeroTip"): name, stars, colour, hit points,
// defence and attack with their buff bonuses, the active skill's values, family and other buffs,
// minions, talent and, for an opponent's hero, the turns before it attacks. It stands at a fixed
// place (bottom centre for an own hero, top centre for an opponent's) and comes into view once its
// layout has settled, 10 frames after the fill. Parked off-screen between uses.
class HeroTip : public engine::Copyable<HeroTip> {
public:
    static constexpr const char* TemplatePath = "Battle/HeroTip";
    static constexpr float kParkedX = 2000.0f;
    // The placement distance of an own hero's tip (above the bottom edge, over its panel's height)
    // and of an opponent's (below the top edge).
    static constexpr float kOwnDistance = 300.0f, kEnemyDistance = -350.0f;
    static constexpr int kSecondLayoutFrames = 5, kLastLayoutFrames = 10;

    std::int32_t impactWave = 1;

    // The tip made from its template in the place the screen's layout keeps for it (the place is
    // replaced); null, with a warning, when the template is missing.
    static HeroTip* TakePlace(engine::SceneObject* place);

    void OnUpdate(BattleHeroData& data);
    void OnUpdateEnemy(BattleEnemy& data);
    // Hides the tip and moves it off the screen (anchored x 2000), keeping its y; a placement still
    // pending is dropped.
    void SetPoolX();
    void SetVisible();
    // Lays the panel out now, 5 and 10 frames later, then fits the background and moves the tip to
    // its place at distance d.
    void OnResetPos(float d);

    // The number a skill or talent row shows for an impact at the unit's skill level.
    std::int64_t ImpactValue(const ConfImpact& impact, const BattleHuman& unit);

private:
    void fill(BattleHuman& unit, const ConfHero* hero, std::int32_t skillId, bool enemy);
    void fillSkill(const BattleHuman& unit, std::int32_t skillId);
    void fillBonuses(const BattleHuman& unit);
    void relayout();
    void place(float d);
    engine::SceneObject* part(std::string_view name) const;
    template <class T>
    T* partOf(std::string_view name) const;

    // Each fill takes a new ticket; a placement of an older one, or one after a park, does nothing.
    std::shared_ptr<int> placement_;
};
