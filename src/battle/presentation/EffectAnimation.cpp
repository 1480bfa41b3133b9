/*
 * Each enable starts a separate timer that returns the effect's parent object to the pool, or the
 * effect's own object when it has no parent.
 */
#include "battle/presentation/EffectAnimation.h"

#include "assets/media/PoolInstantiater.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "foundation/TimeUtil.h"

void EffectAnimation::OnEnable() {
    std::weak_ptr<bool> alive = alive_;
    Framework::Util::TimeUtil::SetTimeOut(DestroyTime, [this, alive] {
        // The token is tested first, so a freed part's isDestroy is not read.
        if (alive.expired() || isDestroy) return;
        engine::Transform* parent = transform().parent();
        PoolInstantiater::UnSpawn(true, parent ? &parent->gameObject() : &gameObject());
    });
}

void EffectAnimation::OnDestroy() {
    isDestroy = true;
    alive_.reset();
}
