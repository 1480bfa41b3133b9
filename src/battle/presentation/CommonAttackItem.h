#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/SkillPoint.h"
#include "foundation/Singleton.h"

// The sprite of one troop flying up a board column. Headless: the flight takes kFlightSeconds of
// game time and always ends by calling back, and the troop counts as moving meanwhile.
class CommonAttackItem {
public:
    static constexpr float kFlightSeconds = 0.3f;
    using Action = std::function<void()>;

    virtual ~CommonAttackItem() = default;

    std::string sprite;
    Point3 position;
    float scale = 1.0f;
    bool active = false;
    bool paused = false;
    bool moving = false;
    std::int32_t SpecialSoundId = 0;

    // Under the screen's troop layer at scale 1 and the given world position.
    virtual void Show(Point3 at);
    virtual void Pause() { paused = true; }
    virtual void StopTween() {}
    virtual void ShowAnim() {}
    // Flies up to 0.8 below endY; the battle manager hears when it starts and when it stops.
    virtual void PlayMove(Action callback, float endY, bool hasTarget);
};

// The troop sprites of the battle, pooled: a battle sends dozens of troops a move.
class BattlePreLoadRes : public Singleton<BattlePreLoadRes> {
public:
    CommonAttackItem* getFreeAttackItem(const std::string& sprite);
    void unSpawnAttackItem(CommonAttackItem* item);
    std::size_t PoolSize() const { return items_.size(); }

private:
    friend class Singleton<BattlePreLoadRes>;
    BattlePreLoadRes() = default;
    // The sprites live as long as the process, so a late landing never reaches a freed one.
    std::vector<std::unique_ptr<CommonAttackItem>> items_;
    std::vector<CommonAttackItem*> free_;
};
