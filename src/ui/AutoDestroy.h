#pragma once
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "foundation/AutoPlay.h"

// Removes its object when its run ends.
class AutoDestroy : public engine::Copyable<AutoDestroy, AutoRun> {
protected:
    void OnPlayEnd() override { engine::Object::Destroy(&gameObject()); }
};
