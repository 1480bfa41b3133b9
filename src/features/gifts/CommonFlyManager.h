#pragma once
// Reward icons that fly from one place of the interface to another along a curve, one after
// another, the last one's arrival running an action. The icons are pooled and never destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

class AwardItemScript1;

class CommonFlyItem : public engine::Copyable<CommonFlyItem> {
public:
    static constexpr std::int32_t bezierMaxPoint = 30;

    float delayTime = 0.0f;
    engine::Vector3 bezierOffset;
    std::int32_t bezierIndex = 0;
    std::function<void()> totalCallback;
    engine::Vector3 StartPos, EndPos;

    // The point of the curve at step `index` of `bezierMaxPoint`.
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    // Steps a frame of that unscaled length advances: one, more only for frames of 0.04 s or longer.
    static std::int32_t StepsOf(float unscaledDeltaTime);

    static engine::SceneObject* Get();
    static void Pool(engine::SceneObject* object);
    void SetData(engine::Vector3 start, engine::Vector3 end, int type, int id, int amount, int index, std::function<void()> action);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    AwardItemScript1* showItem = nullptr;
};

class CommonFlyManager {
public:
    static CommonFlyManager& Instance();
    std::vector<engine::SceneObject*> flyItemList;

    void Play(engine::Vector3 start, engine::Vector3 end, int type, int id, int amount, int count, std::function<void()> total);
    void Remove(engine::SceneObject* object);
    // Pools every icon in flight; no action runs.
    void Clear();
};
