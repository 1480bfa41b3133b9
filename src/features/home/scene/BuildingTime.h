#pragma once
#include <memory>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/HomeBuildingData.h"

// Keeps its object at a fixed offset from a target, after every frame's updates.
class SceneFollow : public engine::Component {
public:
    engine::WeakRef<engine::Transform> target;
    engine::Vector3 offset;
    void Apply() {
        if (engine::Transform* t = target.get()) transform().SetPosition(t->position() + offset);
    }

protected:
    void LateUpdate() override { Apply(); }
};

// One count-down bar over a building: the elapsed share as a fill, the time left as text and, on
// the construction bar, the busy builders out of two while the second builder works.
class BuildingTime {
public:
    explicit BuildingTime(engine::SceneObject* view);
    // Leaves the view alone: a bar dropped while its building's view is torn down with the scene
    // must not destroy objects under the engine's hands. Destroy takes the view away.
    ~BuildingTime() = default;
    void Destroy();
    BuildingTime(const BuildingTime&) = delete;
    BuildingTime& operator=(const BuildingTime&) = delete;

    void SetData(std::shared_ptr<BuildingTimeData> record, engine::Transform* target, float x, float y);
    void SetTime();
    void SetPosition();
    void SetBuildQueue() { isBuildQueue = true; }

    engine::SceneObject* view() const { return view_.get(); }
    engine::Image* progressImage() const { return fore.get(); }
    engine::Text* timeText() const { return time.get(); }
    engine::SceneObject* buildQueueInfo() const { return queueInfo.get(); }
    engine::Text* queueText() const { return queue.get(); }

private:
    engine::WeakRef<engine::SceneObject> view_;
    engine::WeakRef<SceneFollow> follow;
    engine::WeakRef<engine::Image> fore;
    engine::WeakRef<engine::Text> time, queue;
    engine::WeakRef<engine::SceneObject> queueInfo;
    std::shared_ptr<BuildingTimeData> data;
    bool isBuildQueue = false;
    // An expired timer's callback runs once, not at every refresh until the bar goes.
    bool calledBack = false;
};

// The bars of one building: construction or upgrade, forge, training camp.
class BuildingTimeMgr {
public:
    explicit BuildingTimeMgr(engine::Transform* owner) : owner(owner) {}
    std::shared_ptr<HomeBuildingData> buildingData;

    // Keeps the construction bar; true while the building counts as under construction.
    bool CheckBuilding();
    void CheckTraining(int buildingId) { CheckFunction(buildingId, trainingTime); }
    void CheckForge(int buildingId) { CheckFunction(buildingId, forgeTime); }
    void Dispose();

    BuildingTime* construction() const { return buildingTime.get(); }
    BuildingTime* function() const { return forgeTime ? forgeTime.get() : trainingTime.get(); }

private:
    void CheckFunction(int buildingId, std::unique_ptr<BuildingTime>& slot);
    static void DestroyCommonTime(std::unique_ptr<BuildingTime>& slot);
    static std::unique_ptr<BuildingTime> CreateCommonTime();

    engine::WeakRef<engine::Transform> owner;
    std::unique_ptr<BuildingTime> buildingTime, forgeTime, trainingTime;
};
