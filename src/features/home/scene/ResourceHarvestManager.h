#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "features/home/models/HomeBuildingData.h"
#include "foundation/Singleton.h"

class UTweenScale;

enum class eHarvestTarget : int {
    MainGem = 0, MainFood = 1, MainIron = 2, WatchtowerFood = 3, WatchtowerIron = 4,
    MainTicket = 5, MainTalentItem = 6, TarotFood = 7, TarotIron = 8,
};

// One flying reward icon on its curve from where the reward came from to the counter that takes it.
class ResourceHarvestItem : public engine::Component {
public:
    static constexpr int bezierMaxPoint = 30;

    static engine::Vector3 GetBezier2Pos(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    static engine::SceneObject* Get();
    static void Pool(engine::SceneObject* item);

    void SetData(eHarvestTarget target, int amount, engine::Transform* start, engine::Vector3 startOffset, int index, int count);
    void SetData(engine::Vector3 start, engine::Vector3 end, const std::string& icon, int index, std::function<void()> each,
                 std::function<void()> total);
    void Clear();
    // Forgets where it flies and what it runs on landing, so that a pooled icon flies again clean.
    void Drop();
    // One step of the flight; the late frame step calls it.
    void Step();

    int amount = 0;
    eHarvestType harvestType = eHarvestType::None;
    int bezierIndex = 0;
    float delayTime = 0.0f;

protected:
    void LateUpdate() override { Step(); }
    void OnDestroy() override;

private:
    void SetResData(eHarvestTarget target);
    engine::Vector3 StartPos() const;
    engine::Vector3 EndPos() const;

    engine::WeakRef<engine::Image> icon;
    engine::WeakRef<engine::Transform> startTf, target;
    engine::WeakRef<UTweenScale> targetTween;
    engine::Vector3 startOffset, startPos, endPos, bezierOffset;
    int index = 1, showCount = 1;
    std::function<void()> callback, totalCallback;
};

// Starts the reward flights and keeps the counters they fly to.
class ResourceHarvestManager : public Singleton<ResourceHarvestManager> {
public:
    void SetTarget(engine::SceneObject* food, engine::SceneObject* iron, bool isMain);
    void SetResourceTarget(eHarvestTarget foodType, engine::SceneObject* food, eHarvestTarget ironType, engine::SceneObject* iron);
    void SetTarotTarget(engine::SceneObject* food, engine::SceneObject* iron);
    void SetGemTarget(engine::SceneObject* gem);
    void Play(eHarvestTarget target, int total, engine::Transform* start, engine::Vector3 startOffset, int count);
    void Play(engine::Vector3 start, engine::Vector3 end, const std::string& icon, int count, std::function<void()> each,
              std::function<void()> total);
    void RemoveEffect(engine::SceneObject* item);
    // A flight whose object is destroyed (its screen torn down) leaves the list and the pool.
    void Forget(engine::SceneObject* item);
    void Clear();

    engine::Transform* TargetOf(eHarvestTarget type) const;
    UTweenScale* TweenOf(eHarvestTarget type) const;
    std::size_t Flying() const { return resEffList.size(); }

private:
    void Register(eHarvestTarget type, engine::SceneObject* icon);
    ResourceHarvestItem* Launch();

    std::map<eHarvestTarget, engine::WeakRef<engine::Transform>> resTargetTfDic;
    std::map<eHarvestTarget, engine::WeakRef<UTweenScale>> resTargetTweenScaleDic;
    std::vector<engine::WeakRef<engine::SceneObject>> resEffList;
};
