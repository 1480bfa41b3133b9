/*
 * Finds, builds, copies and tears down scene objects, and converts points between world, screen
 * and UI rectangle space. Lookups walk the transform tree and answer null when the start or the
 * match is missing. New UI elements begin as a bare object with a RectTransform, which the caller
 * then lays out and names. Click handling and asset unloading go through the hooks
 * SetClickListener and UnloadUnusedAssets, so their effect is whatever the owning layers have
 * installed.
 */
#include "foundation/GameObjectUtil.h"

#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Log.h"

namespace Framework::Util {

engine::SceneObject* GameObjectUtil::FindChild(const engine::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    engine::Transform* found = FindChild(&root->transform(), name);
    return found ? &found->gameObject() : nullptr;
}

engine::Transform* GameObjectUtil::FindChild(const engine::Transform* parent, std::string_view name) {
    return parent ? parent->FindDescendant(name) : nullptr;
}

namespace {

// Does nothing for a null renderer or one without a material. DestroyObject relies on this,
// because the renderer of a particle system is met in both of its loops and is already stripped
// the second time.
void stripRenderer(engine::Renderer* renderer) {
    if (!renderer) return;
    if (const auto& material = renderer->sharedMaterial()) {
        material->set_mainTexture(nullptr);
        renderer->set_material(nullptr);
    }
}

}  // namespace

// The order matters: sprites, textures and materials are released while the tree is still whole,
// then the object is hidden, detached and destroyed. The optional unload comes last, when this
// tree no longer refers to the assets. A null object returns early, so ClearRes has no effect
// then.
void GameObjectUtil::DestroyObject(engine::SceneObject* obj, bool ClearRes) {
    if (!obj) return;
    const auto images = obj->GetComponentsInChildren<engine::Image>(true);
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        (*it)->set_sprite(nullptr);
        (*it)->set_material(nullptr);
    }
    for (auto* particles : obj->GetComponentsInChildren<engine::ParticleSystem>(true))
        stripRenderer(particles->gameObject().GetComponent<engine::Renderer>());
    for (auto* renderer : obj->GetComponentsInChildren<engine::Renderer>(true)) stripRenderer(renderer);
    obj->SetActive(false);
    obj->SetParent(nullptr, false);
    engine::Object::DestroyImmediate(obj);
    if (ClearRes) UnloadUnusedAssets();
}

void GameObjectUtil::CopyTransform(const engine::SceneObject& source, engine::SceneObject& target) {
    const auto* from = dynamic_cast<const engine::RectTransform*>(&source.transform());
    if (from) {
        auto* to = dynamic_cast<engine::RectTransform*>(&target.transform());
        if (!to) to = target.AddComponent<engine::RectTransform>();
        // Size, offsets, anchors and anchored position describe one rectangle, so a later setter
        // can change what an earlier one wrote; keep the sequence. The rotation copied here is the
        // world one, whereas the plain branch copies the local one.
        to->SetLocalPosition(from->localPosition());
        to->SetSizeDelta(from->sizeDelta());
        to->SetOffsetMax(from->offsetMax());
        to->SetOffsetMin(from->offsetMin());
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetAnchoredPosition3D(from->anchoredPosition3D());
        to->SetAnchorMax(from->anchorMax());
        to->SetAnchorMin(from->anchorMin());
        to->SetPivot(from->pivot());
        to->SetRotation(from->rotation());
    } else {
        target.transform().SetLocalPosition(source.transform().localPosition());
        target.transform().SetLocalRotation(source.transform().localRotation());
    }
    // Asks the target for its transform again, since adding a RectTransform above may have changed
    // which one it has.
    target.transform().SetLocalScale(source.transform().localScale());
}

// The RectTransform must be added here, because AddUi and AddModalBlocker static_cast the object's
// transform to that type without a check. A null parent leaves the object unparented.
engine::SceneObject* GameObjectUtil::newUiObject(engine::Transform* parent) {
    engine::SceneObject* obj = engine::SceneObject::Create();
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->SetParent(&parent->gameObject(), true);
    return obj;
}

// Keeps what follows the last dot or colon: "engine::Image" gives "Image", and a name with neither
// is returned whole.
std::string GameObjectUtil::shortTypeName(const std::type_info& type) {
    std::string name = EventHelper::TypeName(type);
    const std::size_t cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

engine::Image* GameObjectUtil::AddModalBlocker(engine::Transform* parent, std::function<void()> onClick, float alpha) {
    if (parent) {
        // The search covers the whole subtree, so a blocker deeper down counts too. Without a
        // parent nothing is searched and each call builds a new one.
        if (auto* existing = FindChildComponent<engine::Image>(&parent->gameObject(), "ModalBlocker")) return existing;
    }
    engine::SceneObject* obj = newUiObject(parent);
    auto& rect = static_cast<engine::RectTransform&>(obj->transform());
    rect.SetLocalScale(engine::Vector3::one());
    rect.SetLocalPosition(engine::Vector3::zero());
    // Anchors on the parent's corners with zero offsets stretch the image over it: an 800 by 600
    // parent gives an 800 by 600 blocker.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    engine::Image* image = obj->GetComponent<engine::Image>();
    if (!image) image = obj->AddComponent<engine::Image>();
    obj->SetName("ModalBlocker");
    image->set_color({0.0f, 0.0f, 0.0f, alpha});
    SetClickListener(*obj, [onClick = std::move(onClick)](engine::SceneObject*) {
        if (onClick) onClick();
    });
    return image;
}

// Matches on the sibling index, so a negative or too large index finds no child and gives null.
engine::Transform* GameObjectUtil::GetChildAtIndex(const engine::Transform* parent, int index) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child->GetSiblingIndex() == index) return child;
    }
    return nullptr;
}

bool GameObjectUtil::CheckIsNotNull(const engine::SceneObject* obj, const std::function<void()>& callback) {
    // A missing object has no name of its own to give.
    if (!obj) Log::Error("object is null");
    if (callback) callback();
    return true;
}

}  // namespace Framework::Util

// Projects the world point to the screen and then onto the rectangle's plane; both steps must use
// the same camera. A failed conversion is logged and gives a default vector, so the value alone
// does not tell the caller that it failed.
engine::Vector2 UGuiUtil::WorldToLocalInRect(const engine::RectTransform& rect, engine::Vector3 world,
                                             const engine::Camera* camera) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rect, engine::RectTransformUtility::WorldToScreenPoint(camera, world), camera, local)) {
        engine::EngineLog::Error("WorldToLocalInRect failed!");
        return {};
    }
    return local;
}

engine::Vector2 UGuiUtil::ScreenToLocalInRect(const engine::RectTransform& rect, engine::Vector3 screen,
                                              const engine::Camera* camera) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, camera, local)) {
        engine::EngineLog::Error("ScreenToLocalInRect failed!");
        return {};
    }
    return local;
}

// The answer is a world position on the rectangle's plane, not an offset inside it; only x and y
// of the screen point are used.
engine::Vector3 UGuiUtil::ScreenToWorldInRect(const engine::RectTransform& rect, engine::Vector3 screen,
                                              const engine::Camera* camera) {
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {screen.x, screen.y}, camera, world)) {
        engine::EngineLog::Error("ScreenToWorldInRect failed!");
        return {};
    }
    return world;
}
