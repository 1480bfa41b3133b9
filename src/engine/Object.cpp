/*
 * Gives objects ids from a shared atomic counter and, on destruction, clears the flag weak refs
 * read; the static calls hand non-null objects to the subclass's deferred or immediate
 * destruction.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() { MarkDead(); }

detail::LifeToken Object::life() const {
    if (!life_) life_ = detail::LifeToken::Make();
    return life_;
}

void Object::MarkDead() {
    if (life_) life_->alive = false;
}

void Object::Destroy(Object* object) {
    if (object) object->DestroyDeferred();
}

void Object::DestroyImmediate(Object* object) {
    if (object) object->DestroyNow();
}

}  // namespace engine
