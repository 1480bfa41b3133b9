#pragma once
#include "engine/Vector3.h"
#include "foundation/Singleton.h"

// The battle's listener of the touch surface. The board takes its input elsewhere, so the
// handlers are empty and nothing attaches them; the queries answer "nothing there".
class BattleTouch : public Singleton<BattleTouch> {
public:
    engine::Vector3 lastPosion;

    // Adds the five handlers to the touch surface's callbacks.
    void Init();
    // Removes the same five.
    void Release();

    int PickOutCityEnemy(engine::Vector3) { return -1; }
    bool DropUnit(engine::Vector2, bool) { return false; }
    bool CanDropUnit() { return true; }

    void OnDrag(engine::Vector2) {}
    void OnPress(bool) {}
    void OnGesture() {}
    void OnGestureBegin() {}
    void OnGestureEnd() {}

private:
    friend class Singleton<BattleTouch>;
    BattleTouch() = default;
};
