#include "features/heroes/AlbumJindytiao.h"

#include "engine/Animation.h"
#include "engine/Transform.h"

void AlbumJindytiao::Show() {
    const engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, -2000, p.z});
    if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
    // A Show while an earlier one still waits starts a second wait; both run to their end.
    StartCoroutine(enter());
}

engine::Routine AlbumJindytiao::enter() {
    co_await engine::WaitForSeconds{waitTime};
    const engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, 0, p.z});
    if (auto* animation = GetComponent<engine::Animation>()) animation->Play();
}

void AlbumJindytiao::Hide() {
    StopAllCoroutines();
    if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
}
