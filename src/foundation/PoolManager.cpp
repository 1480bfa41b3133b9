/*
 * Lends out holder objects from named pools and takes them back by number. PoolManager finds or
 * makes a Pool by name, and the pool stamps its ID on each holder through ObjectID, which leads
 * UnSpawn back to it through the second map. Both maps share the same pools and must change
 * together. Pools keep only weak references, since scene objects can be destroyed elsewhere:
 * allObject lists the holders made, available those ready for reuse.
 */
#include "foundation/PoolManager.h"

#include "engine/EngineLog.h"
#include "engine/Routine.h"

namespace BattleFramework {

Pool::Pool(engine::SceneObject* prefab_, int count, int id, engine::SceneObject* parentObject)
    : ID(id), parent(parentObject), prefab(prefab_) {
    PrePopulate(count);
}

// Needs a live prefab, which the caller checks; the template's copy comes back through the
// reference parameter.
engine::SceneObject* Pool::makeHolder(engine::SceneObject*& copy) {
    copy = engine::SceneObject::Instantiate(*prefab.get());
    auto* holder = engine::SceneObject::Create(prefab->name());
    copy->SetParent(holder, true);
    return holder;
}

// Adds count holders to those already there: two calls with 5 make 10. MatchPopulation is the call
// that tops up instead.
void Pool::PrePopulate(int count) {
    if (!prefab) return;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = nullptr;
        auto* holder = makeHolder(copy);
        // Decided by the size of this batch, not of the pool: a call for 2 adds no effect
        // component, a call for 3 adds it to each.
        if (count >= 3) AddEffectObject(*holder);
        if (parent) holder->SetParent(parent.get(), true);
        holder->AddComponent<ObjectID>()->SetID(ID);
        available.emplace_back(holder);
        allObject.emplace_back(holder);
        ++totalObjCount;
        holder->SetActive(false);
    }
}

engine::SceneObject* Pool::Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    // Takes the most recently returned holder first and drops references whose object is gone.
    while (!available.empty()) {
        engine::SceneObject* holder = available.back().get();
        available.pop_back();
        if (!holder) continue;  // destroyed elsewhere
        // A reused holder is placed while still inactive, as PrePopulate or Unspawn left it; Spawn
        // itself does not activate it.
        holder->transform().SetPosition(position);
        holder->transform().SetRotation(rotation);
        return holder;
    }
    // Reached only when no idle holder is left, so a pool without its template can still lend out
    // those it has.
    if (!prefab) return nullptr;
    auto* holder = engine::SceneObject::Create(prefab->name());
    auto* copy = engine::SceneObject::Instantiate(*prefab.get(), holder, false);
    copy->SetActive(true);
    holder->transform().SetPosition(position);
    holder->transform().SetRotation(rotation);
    if (parent) holder->SetParent(parent.get(), false);
    holder->AddComponent<ObjectID>()->SetID(ID);
    // The new holder goes straight into use, so it is not entered in available; its first Unspawn
    // does that.
    allObject.emplace_back(holder);
    ++totalObjCount;
    return holder;
}

void Pool::Unspawn(engine::SceneObject* holder) {
    if (!holder) return;
    holder->SetActive(false);
    // A holder returned twice must not be listed twice, or two later Spawn calls would hand out
    // the same object.
    for (const auto& ready : available)
        if (ready.get() == holder) return;
    available.emplace_back(holder);
}

// Destroys the holders, lent ones included, instead of returning them. The lists and totalObjCount
// stay as they are, so the pool is meant to be dropped afterwards.
void Pool::UnspawnAll() {
    for (const auto& holder : allObject)
        if (auto* h = holder.get()) engine::Object::Destroy(h);
}

// Hands the template to the asset layer's unload, whereas Release2 destroys the template object
// itself. After either, the pool can make no new holders.
void Pool::Release() {
    UnspawnAll();
    XieZaiAsset(prefab.get());
    parent.reset();
    prefab.reset();
}

void Pool::Release2() {
    UnspawnAll();
    if (auto* p = prefab.get()) engine::Object::Destroy(p);
    parent.reset();
    prefab.reset();
}

void Pool::HideInHierarchy(engine::SceneObject* parentObject) {
    for (const auto& holder : allObject)
        if (auto* h = holder.get()) h->SetParent(parentObject, true);
}

const std::vector<engine::WeakRef<engine::SceneObject>>& Pool::GetFullList() const {
    engine::EngineLog::Log("getting list, list length= " + std::to_string(allObject.size()));
    return allObject;
}

PoolManager* PoolManager::SingleTon() {
    // The returned component is not kept here because Awake stores it in instance, which the next
    // line relies on.
    if (!instance) engine::SceneObject::Create("_PoolManager")->AddComponent<PoolManager>();
    return instance.get();
}

void PoolManager::Awake() {
    if (!instance) instance = this;
}

void PoolManager::OnDestroy() {
    // Only the registered manager clears the reference, so the end of a duplicate leaves it alone.
    if (instance.get() == this) instance.reset();
}

engine::SceneObject* PoolManager::Spawn(const std::string& name, engine::SceneObject* prefab, engine::Vector3 position,
                                        engine::Quaternion rotation, int count) {
    auto it = poolDictionary.find(name);
    // prefab and count matter only for the first call under a name. An existing pool is used
    // directly, since AddPool would add count more holders to it.
    Pool* pool = it != poolDictionary.end() ? it->second.get() : AddPool(name, prefab, count, &gameObject());
    return pool->Spawn(position, rotation);
}

void PoolManager::Spawn(const std::string& name, engine::SceneObject* prefab, engine::Vector3 position,
                        engine::Quaternion rotation, float delay, float returnDelay) {
    engine::WeakRef<engine::SceneObject> source(prefab);
    // The lambda captures nothing and takes everything as parameters, because those are copied
    // into the coroutine's frame, while captures would vanish with the temporary lambda at the
    // first wait. The template travels as a weak reference, as it may be destroyed during the
    // delay.
    StartCoroutine([](PoolManager* self, std::string n, engine::WeakRef<engine::SceneObject> p, engine::Vector3 at,
                      engine::Quaternion rot, float d, float back) -> engine::Routine {
        co_await engine::WaitForSeconds{d};
        engine::SceneObject* holder = self->Spawn(n, p.get(), at, rot, 1);
        co_await engine::WaitForSeconds{back};
        self->UnSpawn(holder);
    }(this, name, source, position, rotation, delay, returnDelay));
}

Pool* PoolManager::AddPool(const std::string& name, engine::SceneObject* prefab, int count, engine::SceneObject* parent) {
    if (auto it = poolDictionary.find(name); it != poolDictionary.end()) {
        // For a known name the given prefab and parent are ignored; the pool grows from its own.
        it->second->PrePopulate(count);
        return it->second.get();
    }
    auto pool = std::make_shared<Pool>(prefab, count, currentId, parent);
    poolDictionary[name] = pool;
    poolDictionary1[currentId] = pool;
    // Numbers are not reused, even after ClearRes, so a holder from a cleared pool cannot slip
    // into a newer one.
    ++currentId;
    return pool.get();
}

void PoolManager::UnSpawn(engine::SceneObject* holder) {
    if (!holder) return;
    if (auto* id = holder->GetComponent<ObjectID>()) {
        if (auto it = poolDictionary1.find(id->GetID()); it != poolDictionary1.end()) {
            it->second->Unspawn(holder);
            return;
        }
    }
    // Holders without an ObjectID, or whose pool has been cleared, have nowhere to return to.
    engine::Object::Destroy(holder);
}

void PoolManager::UnSpawn(float delay, engine::SceneObject* holder) {
    StartCoroutine([](PoolManager* self, engine::WeakRef<engine::SceneObject> h, float d) -> engine::Routine {
        co_await engine::WaitForSeconds{d};
        // If the holder was destroyed during the wait, the weak reference gives null and UnSpawn
        // returns at once.
        self->UnSpawn(h.get());
    }(this, engine::WeakRef<engine::SceneObject>(holder), delay));
}

void PoolManager::ClearRes() {
    // Walking one map is enough, as both hold the same pools; going through the second would
    // release each pool twice.
    for (auto& [name, pool] : poolDictionary) pool->Release();
    poolDictionary.clear();
    poolDictionary1.clear();
}

void PoolManager::ClearOnePool(const std::string& name) {
    const auto it = poolDictionary.find(name);
    if (it == poolDictionary.end()) return;
    // This shared pointer keeps the pool alive once both maps have let go of it, for reading its
    // ID and calling Release2.
    auto pool = it->second;
    poolDictionary.erase(it);
    poolDictionary1.erase(pool->ID);
    pool->Release2();
}

}  // namespace BattleFramework
