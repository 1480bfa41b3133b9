/*
 * Runs routines on a component of one lasting scene object, which Run creates when there is none.
 */
#include "assets/update/UpdateRoutineHost.h"

#include "engine/SceneObject.h"

UpdateRoutineHost* UpdateRoutineHost::Host() {
    if (!instance_) {
        auto* object = engine::SceneObject::Create("GameUpdateManager");
        engine::SceneObject::DontDestroyOnLoad(object);
        instance_ = object->AddComponent<UpdateRoutineHost>();
    }
    return instance_;
}

engine::RoutineHandle UpdateRoutineHost::Run(engine::Routine routine) { return Host()->StartCoroutine(std::move(routine)); }

void UpdateRoutineHost::Stop(const engine::RoutineHandle& handle) {
    // Goes round Host() so that stopping does not create a host just to stop nothing.
    if (instance_) instance_->StopCoroutine(handle);
}

void UpdateRoutineHost::OnDestroy() {
    // Only the current host clears the pointer; a replaced one destroyed late leaves its successor
    // in place.
    if (instance_ == this) instance_ = nullptr;
}
