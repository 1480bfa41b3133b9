#include "assets/media/PoolInstantiater.h"

#include <set>

#include "assets/managers/AssetManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "assets/media/EffectObject.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/ViewTemplate.h"
#include "foundation/PoolManager.h"

using BattleFramework::PoolManager;

void SpineObject::setParticleSystemSortingLayerByActor(int Order) {
    if (Order == curOrderLayer) return;
    // -1 means no offset has been applied yet, so it counts as 0. A first call with 5 adds 5 to
    // each renderer, and a later call with 8 adds only 3.
    const int applied = curOrderLayer == -1 ? 0 : curOrderLayer;
    curOrderLayer = Order;
    for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>()) r->sortingOrder += Order - applied;
}

namespace {
// Both an empty name and the text "-1" mean that nothing is to be spawned.
bool noName(const std::string& name) { return name.empty() || name == "-1"; }
// Effect names served by a placeholder until their pool is released.
std::set<std::string>& placeholders() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

engine::SceneObject* PoolInstantiater::placeholder(const std::string& name, bool effect) {
    engine::EngineLog::Log("<color=red>Resource Not Find !!  </color>" + name);
    auto* object = engine::SceneObject::Create(name);
    // The object serves as a pool's template, so it stays hidden and has to outlive the current
    // scene.
    object->SetActive(false);
    engine::SceneObject::DontDestroyOnLoad(object);
    // Only effects are recorded, because GetPoolObject is the one place that reads this set.
    if (effect) placeholders().insert(name);
    return object;
}

engine::SceneObject* PoolInstantiater::effectTemplate(const std::string& name, bool is_UI) {
    const std::string path = (is_UI ? "Assets/TavoskAssets/UITeXiao/" : "Assets/TavoskAssets/ZDTeXiao/") + name;
    auto tmpl = Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(path);
    return tmpl ? tmpl->Prototype() : placeholder(name, true);
}

engine::SceneObject* PoolInstantiater::spineTemplate(const std::string& name) {
    auto tmpl = AssetManager::Instance().GetAssetItem<engine::ViewTemplate>(AssetType::Spine, name);
    return tmpl ? tmpl->Prototype() : placeholder(name, false);
}

engine::SceneObject* PoolInstantiater::GetPoolObject(const std::string& name, engine::Vector3 postion, bool is_UI,
                                                     bool isShow, int prenum, bool audoVisible, int orderlayer) {
    if (noName(name)) return nullptr;
    PoolManager* pools = PoolManager::SingleTon();
    if (!pools) return nullptr;
    // An existing pool already has its template, so null is passed and the asset lookup is
    // skipped.
    engine::SceneObject* prefab = pools->IsHasPool(name) ? nullptr : effectTemplate(name, is_UI);
    engine::SceneObject* copy = pools->Spawn(name, prefab, postion, engine::Quaternion::identity(), prenum);
    if (!copy) return nullptr;
    if (audoVisible) {
        auto* effect = copy->GetComponent<EffectObject>();
        if (!effect) effect = copy->AddComponent<EffectObject>();
        effect->setParticleSystemSortingLayerByActor(orderlayer);
        // Read before SetActive below, which would overwrite the answer needed for the replay
        // check.
        const bool wasActive = copy->activeSelf();
        // Set before the copy is shown, so that code running on activation already finds the right
        // value.
        effect->isPlaceholder = placeholders().count(name) != 0;
        copy->SetActive(isShow);
        // A copy made now was already shown when its component woke, before it knew what it is.
        if (wasActive && isShow && effect->isPlaceholder) effect->Replay();
    } else if (auto* effect = copy->GetComponent<EffectObject>()) {
        // A reused copy may still carry the component from an earlier spawn that asked for it. It
        // is destroyed at once so that the caller receives the copy without it.
        engine::Object::DestroyImmediate(effect);
    }
    return copy;
}

engine::SceneObject* PoolInstantiater::GetPoolSpineObject(const std::string& name, engine::Vector3 postion, bool isShow,
                                                          int orderlayer, int prenum) {
    if (noName(name)) return nullptr;
    PoolManager* pools = PoolManager::SingleTon();
    if (!pools) return nullptr;
    engine::SceneObject* prefab = pools->IsHasPool(name) ? nullptr : spineTemplate(name);
    engine::SceneObject* copy = pools->Spawn(name, prefab, postion, engine::Quaternion::identity(), prenum);
    if (!copy) return nullptr;
    // Activation comes before the draw order is applied, because the offset reaches active
    // renderers only.
    copy->SetActive(isShow);
    auto* spine = copy->GetComponent<SpineObject>();
    if (!spine) spine = copy->AddComponent<SpineObject>();
    spine->setParticleSystemSortingLayerByActor(orderlayer);
    return copy;
}

// Prepares a pool ahead of use, with the same name rule and template fallback as spawning, so a
// missing effect is already recorded as a placeholder here.
void PoolInstantiater::AddPoolEff(const std::string& name, int prenum, bool is_UI) {
    PoolManager* pools = PoolManager::SingleTon();
    if (!pools || noName(name)) return;
    engine::SceneObject* prefab = pools->IsHasPool(name) ? nullptr : effectTemplate(name, is_UI);
    pools->AddPool(name, prefab, prenum, &pools->gameObject());
}

void PoolInstantiater::AddPoolSpineObj(const std::string& name, int prenum) {
    PoolManager* pools = PoolManager::SingleTon();
    if (!pools || noName(name)) return;
    engine::SceneObject* prefab = pools->IsHasPool(name) ? nullptr : spineTemplate(name);
    pools->AddPool(name, prefab, prenum, &pools->gameObject());
}

void PoolInstantiater::UnSpawn(bool isPool, engine::SceneObject* go) {
    if (!go) return;
    // An object that is not pooled is only hidden; it is neither destroyed nor handed to the
    // manager.
    if (!isPool) {
        go->SetActive(false);
        return;
    }
    if (PoolManager* pools = PoolManager::SingleTon()) pools->UnSpawn(go);
}

// The flag is not consulted in the delayed form: the object goes to the pool manager either way.
void PoolInstantiater::UnSpawn(bool, engine::SceneObject* go, float delayTime) {
    if (PoolManager* pools = PoolManager::SingleTon()) pools->UnSpawn(delayTime, go);
}
