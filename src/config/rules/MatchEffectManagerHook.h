#pragma once
#include <functional>
#include <set>
#include <string>

#include "foundation/Hook.h"

class ConfBullet;
class ConfEffect;
class ConfImpact;
class ConfSkill;

// The battle's effect player draws in the battle screen, far above the tables. The tables decide
// which asset shows, where, when and with which sound; the screen installs these hooks to show it.
class MatchEffectManagerHook {
public:
    // Sorting layers inside the battle screen's effect group.
    static constexpr int BULLET_LAYER = 5;
    static constexpr int UNIT_EFFECT_LAYER = 50;
    static constexpr int SCREEN_EFFECT_LAYER = 105;

    struct Point {
        float x = 0, y = 0, z = 0;
    };

    // An effect on a unit: the pooled asset at the unit's skill bottom point (atBottom) or end point.
    struct UnitEffect {
        std::string asset;
        bool atBottom = false;
        float turnDegrees = 0;
        int audioId = 0;
        int delayMs = 0;  // 0 plays at once
        std::function<void()> onShown;
    };
    // The screen effect of a skill. With releaseAtCallback the object goes back to the pool when
    // the callback runs (skeletal effects), else it stays until the pool reclaims it.
    struct ScreenEffect {
        std::string asset;
        Point position;
        int startMs = 0;
        int callbackAfterMs = 0;
        bool releaseAtCallback = false;
        int audioId = 0;
        std::function<void()> onDone;
    };
    struct Bullet {
        std::string asset;
        int effectType = 0;
        int bulletType = 0;
        int audioId = 0;
    };

    // The battle's points a skill's screen effect can stand on.
    struct ScreenPoints {
        Point casterStart;
        Point enemySide;
        Point heroSide;
        Point selectedTargetStart;  // of the target the enemy passes left selected
        bool casterIsHero = true;
    };
    // Where a `screenEffectPos` value puts the screen effect, before its own shift.
    static Point ScreenEffectPosition(int screenEffectPos, const ScreenPoints& points);

    static Hook<void(const UnitEffect&)>& ShowSKillEffect();
    static Hook<void(const ScreenEffect&)>& ShowTotemEffect();
    static Hook<void(const Bullet&)>& ShowSKillBullet();

    // Effect `effectSn` on a unit. `source` is the vector from the source unit's skill start point to
    // this unit's skill end point, when there is a source. A missing row shows nothing and never
    // calls back; false then.
    static bool ShowUnitEffect(int effectSn, int delayMs, const Point* source, std::function<void()> onShown);
    // The skill's screen effect at `position`, `startMs` after the cast. Nothing (and no callback)
    // for a skill without one, a missing row, an empty asset or a kind other than 1 and 2.
    static bool ShowScreenEffect(const ConfSkill& skill, Point position, int startMs, std::function<void()> onDone);
    static void ShowBullet(const ConfBullet& bullet);
};

// Which bullet impacts actually fly. A flight of type 3 happens once per skill in a battle: the
// battle keeps one of these per battle and clears it at the start.
class BulletFlight {
public:
    static bool TypeFlies(int bulletType);
    // False when the impact arrives at once: no waves, a bullet type that does not fly, or a
    // type-3 bullet of a skill that has flown already in this battle.
    bool Flies(const ConfImpact& impact, const ConfBullet* firstBullet, int skillSn);
    void Clear() { flownOnce_.clear(); }

private:
    std::set<int> flownOnce_;
};
