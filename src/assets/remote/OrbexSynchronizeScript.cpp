/*
 * Keeps one shared list of layers and calls Synchronize on its entries at each engine Update. The
 * component is made on demand by the first add; before that, removal and lookup simply find
 * nothing. One mutex guards the list, and destroying the component disposes what is still listed.
 */
#include "assets/remote/OrbexSynchronizeScript.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace OrbexSynchronize {

OrbexSynchronizeScript* OrbexSynchronizeScript::Instance = nullptr;

void OrbexSynchronizeScript::AddSynchronizeItem(IOrbexSynchronize* item) {
    if (!Instance) {
        auto* object = engine::SceneObject::Create("SynchronizeScript");
        engine::SceneObject::DontDestroyOnLoad(object);
        Instance = object->AddComponent<OrbexSynchronizeScript>();
        Instance->removeList.reserve(20);
    }
    std::lock_guard lock(Instance->mutex_);
    auto& list = Instance->synchronizeList;
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

void OrbexSynchronizeScript::RemoveSynchronizeItem(IOrbexSynchronize* item) {
    if (!Instance) return;
    std::lock_guard lock(Instance->mutex_);
    auto& list = Instance->synchronizeList;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool OrbexSynchronizeScript::Contains(const IOrbexSynchronize* item) {
    if (!Instance) return false;
    std::lock_guard lock(Instance->mutex_);
    const auto& list = Instance->synchronizeList;
    return std::find(list.begin(), list.end(), item) != list.end();
}

void OrbexSynchronizeScript::Update() {
    std::lock_guard lock(mutex_);
    // The index and the fresh size() survive a Synchronize that adds entries and makes the vector
    // reallocate; an entry added that way still runs in this pass.
    for (std::size_t i = 0; i < synchronizeList.size(); ++i) {
        if (synchronizeList[i])
            synchronizeList[i]->Synchronize();
        else
            removeList.push_back(nullptr);
    }
    // Null slots are erased after the pass, because erasing them inside it would shift the entries
    // not yet visited.
    if (!removeList.empty()) {
        synchronizeList.erase(std::remove(synchronizeList.begin(), synchronizeList.end(), nullptr), synchronizeList.end());
        removeList.clear();
    }
}

void OrbexSynchronizeScript::OnDestroy() {
    std::lock_guard lock(mutex_);
    for (auto* item : synchronizeList)
        if (item) item->Dispose();
    synchronizeList.clear();
    // With Instance null again, a later add makes a new scene object.
    if (Instance == this) Instance = nullptr;
}

}  // namespace OrbexSynchronize
