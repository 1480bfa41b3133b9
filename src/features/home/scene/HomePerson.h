#pragma once
#include <map>
#include <memory>

#include "config/tables/ConfPersonPath.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"
#include "features/home/scene/HomeRoleParam.h"

// One townsperson walking back and forth along a path of the home screen; a tap makes it wave.
class HomePerson {
public:
    static constexpr float kWaveSeconds = 1.5f;

    HomePerson(engine::Transform* container, ConfPersonPath::RowPtr path);
    ~HomePerson();
    HomePerson(const HomePerson&) = delete;
    HomePerson& operator=(const HomePerson&) = delete;

    // Whether a path row can be walked: two points at least and a start inside the list.
    static bool IsWalkable(const ConfPersonPath& row);
    // The view of a walking direction: 1 up, 5 left, 9 down; right-hand directions use the
    // left-hand views mirrored.
    struct View {
        int number = 1;
        bool mirrored = false;
    };
    static View GetDirection(engine::Vector3 direction);
    static float GetAngle(engine::Vector3 direction);

    void OnUpdate(float step);
    void ClickPerson();
    void StopWave();
    void OnOpen();
    void OnClose() { StopWave(); }
    void Dispose();

    engine::SceneObject* view() const { return view_.get(); }
    // The leg walked: from the point at currentIndex to the point at nextIndex of the path.
    int currentIndex() const { return walk.Current(); }
    int nextIndex() const { return walk.Next(); }
    bool isWave = false;
    int lastAnimDirection = 0;
    engine::WeakRef<HomeRoleParam> homeRoleParam;
    float MoveSpeed() const;

private:
    void CreatePerson();
    void StartMove();
    void SetAnim(engine::Vector3 direction);

    ConfPersonPath::RowPtr confPath;
    ConfPersonPath::Walk walk;
    engine::WeakRef<engine::Transform> container;
    engine::WeakRef<engine::SceneObject> view_, walkContainerGo, waveAnimGo;
    std::map<int, engine::WeakRef<engine::SceneObject>> allDirWalkAnimDict;
    engine::Vector3 startPos, endPos, direction;
    float distance = 0.0f, moveSumTime = 0.0f, alreadyTime = 0.0f;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
