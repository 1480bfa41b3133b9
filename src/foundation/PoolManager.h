#pragma once
// Reusable copies of effect and figure templates for the battle: each pooled object is a holder
// named like the template, carrying an ObjectID and one copy of the template as its child. Pools
// have no size limit. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "foundation/Hook.h"

namespace BattleFramework {

class ObjectID : public engine::Component {
public:
    int ID = -1;
    void SetID(int id) { ID = id; }
    int GetID() const { return ID; }
};

class Pool {
public:
    // The effect component of the asset layer (EffectObject), added to holders made three or
    // more at a time; it restarts the holder's particles when shown and returns it when they end.
    inline static Hook<void(engine::SceneObject&)> AddEffectObject{"EffectObject"};
    // The asset layer's unload of a template (AssetResGuanli.XieZaiAsset).
    inline static Hook<void(engine::SceneObject*)> XieZaiAsset{"AssetResGuanli.XieZaiAsset"};

    Pool(engine::SceneObject* prefab, int count, int id, engine::SceneObject* parentObject);

    void PrePopulate(int count);
    // Tops the pool up to `count`; a pool already that full makes nothing.
    void MatchPopulation(int count) {
        if (std::int64_t{count} > totalObjCount) PrePopulate(count - totalObjCount);
    }
    engine::SceneObject* Spawn(engine::Vector3 position, engine::Quaternion rotation);
    void Unspawn(engine::SceneObject* holder);
    void UnspawnAll();
    void Release();
    void Release2();
    void HideInHierarchy(engine::SceneObject* parentObject);

    engine::SceneObject* GetPrefab() const { return prefab.get(); }
    int GetTotalCount() const { return totalObjCount; }
    const std::vector<engine::WeakRef<engine::SceneObject>>& GetFullList() const;

    int ID;

private:
    engine::SceneObject* makeHolder(engine::SceneObject*& copy);

    engine::WeakRef<engine::SceneObject> parent;
    engine::WeakRef<engine::SceneObject> prefab;
    int totalObjCount = 0;
    std::vector<engine::WeakRef<engine::SceneObject>> available;
    std::vector<engine::WeakRef<engine::SceneObject>> allObject;
};

class PoolManager : public engine::Component {
public:
    static PoolManager* SingleTon();

    bool IsHasPool(const std::string& name) const { return poolDictionary.contains(name); }
    engine::SceneObject* Spawn(const std::string& name, engine::SceneObject* prefab, engine::Vector3 position,
                               engine::Quaternion rotation, int count);
    // Waits `delay` game seconds, spawns, waits `returnDelay`, returns the holder.
    void Spawn(const std::string& name, engine::SceneObject* prefab, engine::Vector3 position,
               engine::Quaternion rotation, float delay, float returnDelay);
    Pool* AddPool(const std::string& name, engine::SceneObject* prefab, int count, engine::SceneObject* parent);
    void UnSpawn(engine::SceneObject* holder);
    void UnSpawn(float delay, engine::SceneObject* holder);
    void ClearRes();
    void ClearOnePool(const std::string& name);
    int CurrentId() const { return currentId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<Pool>> poolDictionary;
    std::map<int, std::shared_ptr<Pool>> poolDictionary1;
    int currentId = 0;
    inline static engine::WeakRef<PoolManager> instance;
};

}  // namespace BattleFramework
