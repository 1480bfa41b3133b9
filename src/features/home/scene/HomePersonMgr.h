#pragma once
#include <map>
#include <memory>
#include <vector>

#include "config/tables/ConfPersonPath.h"
#include "engine/Delegate.h"
#include "engine/ObjectRef.h"
#include "features/home/scene/HomePerson.h"
#include "foundation/RunTimer.h"

// The walking people of the home screen: one per path whose stronghold level is reached.
class HomePersonMgr {
public:
    explicit HomePersonMgr(engine::SceneObject* container);
    ~HomePersonMgr();
    HomePersonMgr(const HomePersonMgr&) = delete;
    HomePersonMgr& operator=(const HomePersonMgr&) = delete;

    void OnOpen();
    void OnClose();
    void OnUpdate();
    // The step of this frame: once after a reopening, the time the screen was closed.
    float DeltaTime();
    void Dispose();

    HomePerson* Person(int pathId) const;
    std::size_t Count() const { return homePersonDict.size(); }

private:
    engine::WeakRef<engine::Transform> container;
    std::vector<ConfPersonPath::RowPtr> personPathList;
    std::map<int, std::unique_ptr<HomePerson>> homePersonDict;
    float closeLogicTime = -1.0f;
    RunTimer::Subscription walking{&RunTimer::OnUpdate, {this, &HomePersonMgr::OnUpdate}};
};
