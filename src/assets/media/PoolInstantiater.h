#pragma once
// The one place through which effects and skeletal animations are spawned from named pools and
// given back. A name whose template is missing is served by an empty placeholder that goes back
// to its pool a frame after it is shown.

#include <string>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"

// The draw-order component of spawned skeletal animations.
class SpineObject : public engine::Copyable<SpineObject> {
public:
    int curOrderLayer = -1;
    // Moves every active renderer below the object to `Order` above its authored order: the
    // difference to the last offset is applied, so offsets never add up across spawns.
    void setParticleSystemSortingLayerByActor(int Order);
};

class PoolInstantiater {
public:
    static engine::SceneObject* GetPoolObject(const std::string& name, engine::Vector3 postion, bool is_UI, bool isShow,
                                              int prenum, bool audoVisible, int orderlayer);
    static engine::SceneObject* GetPoolSpineObject(const std::string& name, engine::Vector3 postion, bool isShow,
                                                   int orderlayer, int prenum);
    static void AddPoolEff(const std::string& name, int prenum, bool is_UI);
    static void AddPoolSpineObj(const std::string& name, int prenum);
    static void UnSpawn(bool isPool, engine::SceneObject* go);
    static void UnSpawn(bool isPool, engine::SceneObject* go, float delayTime);

private:
    static engine::SceneObject* effectTemplate(const std::string& name, bool is_UI);
    static engine::SceneObject* spineTemplate(const std::string& name);
    static engine::SceneObject* placeholder(const std::string& name, bool effect);
};
