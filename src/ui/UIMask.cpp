/*
 * Keeps two marker children at the corners of the mask and writes their world positions as a clip
 * rectangle into the materials of the particle systems beneath. Start sets up the markers and
 * applies the range once; afterwards LateUpdate applies it again when the size has changed or a
 * refresh was requested.
 */
#include "ui/UIMask.h"

#include "engine/Animation.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"

engine::RectTransform* UIMask::Marker(engine::ObjectRef<engine::RectTransform>& marker, const char* name, engine::Vector2 anchor) {
    // The marker is looked for in three steps: the reference already set, then a direct child of
    // that name, then a new object. The result is stored, so later calls return at the first step.
    if (engine::RectTransform* set = marker.Get(*this)) return set;
    engine::RectTransform* rect = nullptr;
    for (int i = 0; i < transform().childCount() && !rect; ++i) {
        engine::Transform* child = transform().GetChild(i);
        if (child->gameObject().name() == name) rect = dynamic_cast<engine::RectTransform*>(child);
    }
    if (!rect) {
        auto* o = engine::SceneObject::Create(name);
        rect = o->AddComponent<engine::RectTransform>();
        o->SetParent(&gameObject(), false);
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalRotation(engine::Quaternion::identity());
        rect->SetLocalPosition({0, 0, 0});
        rect->SetSizeDelta({1, 1});
        // Both anchors at one point pin the marker to that corner, (0,0) for the lower left and
        // (1,1) for the upper right, so it follows when the mask is resized.
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition({0, 0});
    }
    marker.Set(*this, rect);
    return rect;
}

void UIMask::Start() {
    Marker(leftBottom, "_leftBottom", {0, 0});
    Marker(rightTop, "_rightTop", {1, 1});
    // Recording the size now keeps the first LateUpdate from taking the initial size for a change.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) lastSize_ = rect->rect().size();
    ApplyRange();
}

void UIMask::LateUpdate() {
    // A change of size is noticed here, after every frame's work, so it is applied once per frame.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        engine::Vector2 size = rect->rect().size();
        if (size.x != lastSize_.x || size.y != lastSize_.y) m_bDirty = true;
        lastSize_ = size;
    }
    if (!m_bDirty) return;
    m_bDirty = false;
    ApplyRange();
}

void UIMask::ApplyRange() {
    engine::RectTransform* lb = leftBottom.Get(*this);
    engine::RectTransform* rt = rightTop.Get(*this);
    if (!lb || !rt) return;
    engine::Vector3 min = lb->position(), max = rt->position();
    SetRange(min.x, max.x, min.y, max.y);
}

// Lasts only until the next ApplyRange, which a resize or RefreshRange brings about.
void UIMask::ClearRange() { SetRange(-100, 100, -100, 100); }

void UIMask::SetRange(float minX, float maxX, float minY, float maxY) {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto* renderer = system->GetComponent<engine::ParticleSystemRenderer>();
        engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
        // Only _MinX is tested; a material that has it is taken to have the other three as well.
        // Effects whose material lacks it are left untouched.
        if (!material || !material->HasProperty("_MinX")) continue;
        material->SetFloat("_MinX", minX);
        material->SetFloat("_MaxX", maxX);
        material->SetFloat("_MinY", minY);
        material->SetFloat("_MaxY", maxY);
    }
}
