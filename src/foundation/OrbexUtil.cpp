/*
 * Delays callbacks, clears and searches child lists, copies view templates into the scene and XORs
 * packed bytes. Delays run on a host component, either the caller's or the persistent root, and
 * the callback is run through EventHelper. The object creation overloads that place a copy under a
 * parent end in the one that takes position, scale and angles, while the path overload first
 * resolves its template through the LoadGameObject hook. ClearChildren empties a node at once and
 * leaves the destruction to a coroutine that works through weak references over the following
 * frames.
 */
#include "foundation/OrbexUtil.h"

// The standard regex trips a false maybe-uninitialized warning of this compiler under the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "foundation/EventHelper.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"

namespace {

// Delayed calls are guarded as every callback that crosses layers is.
void guarded(engine::DelayedCall& callback) { EventHelper::Instance.Do(callback); }

// The list is taken by value because the coroutine outlives the call that starts it. Each slot
// costs one frame even when it is empty, and the reference is read only after the wait, since the
// object may have been destroyed elsewhere in the meantime.
engine::Routine stagedDestroy(std::vector<engine::WeakRef<engine::SceneObject>> slots) {
    for (auto& slot : slots) {
        co_await engine::NextFrame{};
        if (auto* object = slot.get()) engine::Object::Destroy(object);
    }
}

engine::Component* persistentRoot() { return GameObject_DonotDestroyOnLoadScript::Instance(); }

// The callback is moved once, into the delay's record, whichever way it came in.
void delayFrames(int count, engine::Component* host, engine::DelayedCall& callback) {
    // The whole hierarchy counts here: a host that is itself active under an inactive parent still
    // drops the callback, even one that would have run at once.
    if (!host || !host->gameObject().activeInHierarchy()) return;
    if (count <= 0) return EventHelper::Instance.Do(callback);
    host->CallAfterFrames(count, std::move(callback), guarded);
}

}  // namespace

void OrbexUtil::DelayFrameCall(int count, engine::Component* host, engine::DelayedCall&& callback) {
    delayFrames(count, host, callback);
}

void OrbexUtil::DelayFrameCall(int count, engine::Component* host, std::function<void(const Args&)> callback, Args args) {
    if (!host || !host->gameObject().activeInHierarchy()) return;
    // The lambda owns both the callback and its arguments, so nothing of the caller's needs to
    // stay alive until the frame comes.
    host->CallAfterFrames(count, [callback = std::move(callback), args = std::move(args)] { EventHelper::Instance.Do(callback, args); });
}

engine::RoutineHandle OrbexUtil::DelayTimeCall(float seconds, engine::Component* host, engine::DelayedCall&& callback) {
    if (!host) {
        engine::EngineLog::Log("DelayTimeCall without a host");
        return {};
    }
    // Only the host's own flag is tested, unlike the frame delays: an inactive parent does not
    // stop the call at this point.
    if (!host->gameObject().activeSelf()) {
        engine::EngineLog::Log(host->gameObject().name());
        return {};
    }
    return host->CallAfterSeconds(seconds, std::move(callback), guarded);
}

engine::RoutineHandle OrbexUtil::SetTimeOut(float seconds, engine::DelayedCall&& callback) {
    // Without a persistent root the null host is logged by DelayTimeCall, and the caller gets an
    // empty handle.
    return DelayTimeCall(seconds, persistentRoot(), std::move(callback));
}

void OrbexUtil::SetFrameOut(int count, engine::DelayedCall&& callback) { delayFrames(count, persistentRoot(), callback); }

void OrbexUtil::StopCoroution(const engine::RoutineHandle& handle) {
    if (!handle) return;
    if (auto* root = persistentRoot()) root->StopCoroutine(handle);
}

void OrbexUtil::ClearChildren(engine::Transform* node, const engine::SceneObject* keep) {
    if (!node) return;
    // One slot per child, by index. A kept child leaves its slot empty: with three children and
    // the middle one kept, slots 0 and 2 are filled, and their objects are destroyed after one and
    // three frames.
    std::vector<engine::WeakRef<engine::SceneObject>> slots(static_cast<std::size_t>(node->childCount()));
    // Runs backwards because each detached child leaves the node's list; going forwards, the later
    // children would move down and every second one would be missed.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        engine::SceneObject& child = node->GetChild(i)->gameObject();
        if (&child == keep) continue;
        child.SetActive(false);
        // The weak reference is stored before the detach, as the node no longer leads to the child
        // afterwards.
        slots[static_cast<std::size_t>(i)] = &child;
        child.SetParent(nullptr);
    }
    // The frame engine hosts the destruction; without it the persistent root does, so that the
    // detached children still go.
    engine::Component* host = AppEngineInstance();
    if (!host) host = persistentRoot();
    if (host) host->StartCoroutine(stagedDestroy(std::move(slots)));
}

// The loop ends only because DestroyImmediate takes the child out of the list within the call. A
// deferred destruction would leave the count unchanged and never finish.
void OrbexUtil::ClearChildrenImmediate(engine::Transform* node) {
    if (!node) return;
    while (node->childCount() > 0) engine::Object::DestroyImmediate(&node->GetChild(0)->gameObject());
}

void OrbexUtil::DestoryAllChild(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::Object::Destroy(&parent->GetChild(i)->gameObject());
    // Detaching leaves the parent with no children on return, without waiting for the destruction
    // to take effect.
    parent->DetachChildren();
}

// Covers the children from startIndex to the last, leaving those in `skip` as they are. The node
// must not be null.
void OrbexUtil::ActiveChildren(engine::Transform* node, bool active, int startIndex, const std::set<const engine::Transform*>* skip) {
    for (int i = node->childCount() - 1; i >= startIndex; --i) {
        engine::Transform* child = node->GetChild(i);
        if (skip && skip->contains(child)) continue;
        child->gameObject().SetActive(active);
    }
}

int OrbexUtil::GetChildCount(const engine::Transform* node, bool includeInactive) {
    if (includeInactive) return node->childCount();
    int n = 0;
    // The bool adds 0 or 1. Only the child's own flag counts, so the result does not depend on
    // whether the node's parents are active. The node must not be null.
    for (int i = 0; i < node->childCount(); ++i) n += node->GetChild(i)->gameObject().activeSelf();
    return n;
}

namespace {
// Tests all direct children before going down, so a match in the second child's name wins over one
// inside the first child. Below that level the search is depth first: the first child's whole
// subtree is finished before the second's begins.
engine::Transform* findByRegex(const engine::Transform* root, const std::regex& re, bool recursive) {
    for (int i = 0; i < root->childCount(); ++i)
        if (std::regex_search(root->GetChild(i)->gameObject().name(), re)) return root->GetChild(i);
    if (!recursive) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findByRegex(root->GetChild(i), re, true)) return found;
    return nullptr;
}
}  // namespace

engine::Transform* OrbexUtil::FindChild(const engine::Transform* root, std::string_view pattern, bool recursive) {
    if (!root) return nullptr;
    // Compiled once for the whole search. A malformed pattern throws std::regex_error here, before
    // any child is looked at.
    const std::regex re{std::string(pattern)};
    return findByRegex(root, re, recursive);
}

// The direct children are matched by plain substring, so a dot in the name stands for itself
// there, while deeper down it matches any character.
engine::Transform* OrbexUtil::FindChildIndexOfName(const engine::Transform* root, std::string_view name, bool recursive) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject().name().find(name) != std::string::npos) return root->GetChild(i);
    if (!recursive) return nullptr;
    // Below the first level the name is taken as a pattern, as the search there is FindChild's.
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = FindChild(root->GetChild(i), name, true)) return found;
    return nullptr;
}

// A null object is ignored. Without `recursive` only the object itself changes; with it the whole
// subtree does, inactive objects included.
void OrbexUtil::UpdateLayer(engine::SceneObject* object, int layer, bool recursive) {
    if (!object) return;
    object->SetLayer(layer);
    if (!recursive) return;
    for (int i = 0; i < object->childCount(); ++i) UpdateLayer(object->GetChild(i), layer, true);
}

engine::SceneObject* OrbexUtil::CreateObject(const std::string& path, engine::Transform* parent, bool updateLayer) {
    const engine::SceneObject* prefab = LoadGameObject(path);
    if (!prefab) {
        engine::EngineLog::Error("Load " + path + " failed.");
        return nullptr;
    }
    // Without a parent the copy keeps the template's own transform, and updateLayer has no effect
    // as there is no layer to take over.
    if (!parent) return engine::SceneObject::Instantiate(*prefab);
    return CreateObject(prefab, parent, engine::Vector3::zero(), prefab->transform().localScale(), engine::Vector3::zero(), updateLayer);
}

engine::SceneObject* OrbexUtil::CreateObject(const engine::SceneObject* prefab, engine::Transform* parent, bool updateLayer) {
    // Sets the scale to one whatever the template's own scale is; the overload that takes a path
    // keeps the template's.
    return CreateObject(prefab, parent, engine::Vector3::zero(), engine::Vector3::one(), engine::Vector3::zero(), updateLayer);
}

engine::SceneObject* OrbexUtil::CreateObjectWithoutUniform(const engine::SceneObject* prefab, engine::Transform* parent,
                                                           bool updateLayer) {
    // The null test must come first, since the next line reads the parent's transform. The copy's
    // local values are then set from the parent's local position, local scale and world angles.
    if (!parent) return CreateObject(prefab, nullptr, updateLayer);
    return CreateObject(prefab, parent, parent->localPosition(), parent->localScale(), parent->eulerAngles(), updateLayer);
}

engine::SceneObject* OrbexUtil::CreateObject(const engine::SceneObject* prefab, engine::Transform* parent, engine::Vector3 position,
                                             engine::Vector3 scale, engine::Vector3 eulerAngles, bool updateLayer) {
    if (!prefab) {
        engine::EngineLog::Error("Try to Instantiate null Object.");
        return nullptr;
    }
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*prefab);
    if (!copy) {
        engine::EngineLog::Error("Instantiate " + prefab->name() + " failed.");
        return nullptr;
    }
    // The new copy takes the parent's layer throughout its subtree, so that cameras which select
    // by layer treat it like its parent.
    if (updateLayer && parent) UpdateLayer(copy, parent->gameObject().layer(), true);
    // Parented first, because the local values set next are relative to the parent. With a null
    // parent they are world values.
    copy->transform().SetParent(parent, false);
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalScale(scale);
    copy->transform().SetLocalEulerAngles(eulerAngles);
    return copy;
}

engine::Matrix4x4 OrbexUtil::GetTransformMatrix(const engine::Transform& node) {
    return engine::Matrix4x4::Rotate(node.rotation());
}

engine::Vector3 OrbexUtil::GetInputPos() {
    // Touch comes first; its two coordinates get a z of 0 to fit the type of the mouse position.
    if (engine::Input::touchCount() > 0) {
        const auto p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0.0f};
    }
    return engine::Input::mousePosition();
}

engine::Camera* OrbexUtil::GetCamera(const std::string& name, const std::string& tag) {
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const engine::SceneObject& o = camera->gameObject();
        // Both conditions must hold, and an empty string switches its own off: with both empty,
        // the first camera in the list is returned.
        if ((name.empty() || o.name() == name) && (tag.empty() || o.tag() == tag)) return camera;
    }
    return nullptr;
}

engine::SpritePtr OrbexUtil::Texture2DToSprite(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    return engine::Sprite::Create(texture);
}

void OrbexUtil::ScaleSkillTipParticle(engine::SceneObject* object, engine::Vector3 scale) {
    // Sets the scale of the direct children only; the object's own scale and deeper levels stay as
    // they are. The object must not be null.
    for (int i = 0; i < object->childCount(); ++i) object->GetChild(i)->transform().SetLocalScale(scale);
}

std::string OrbexUtil::GetPlatform() {
    switch (engine::Application::identity().platform) {
        case engine::Platform::LinuxPlayer: return "LinuxPlayer";
        case engine::Platform::WindowsPlayer: return "WindowsPlayer";
        case engine::Platform::WindowsEditor: return "WindowsEditor";
        case engine::Platform::OSXPlayer: return "OSXPlayer";
        // The one text here that differs from its enumerator's name; code comparing platform texts
        // must expect "Android".
        case engine::Platform::AndroidPlayer: return "Android";
        case engine::Platform::IPhonePlayer: return "IPhonePlayer";
    }
    return "Unknown";
}

// Kept out of the header so that the templates there can name a type without including
// EventHelper.
std::string OrbexUtil::typeName(const std::type_info& type) { return EventHelper::TypeName(type); }

void OrbexUtil::Encypt(std::vector<std::uint8_t>& bytes) { Encypt(std::span<std::uint8_t>(bytes)); }

void OrbexUtil::Encypt(std::span<std::uint8_t> bytes) { Encypt(bytes, GlobalConstants::Cool_key); }

void OrbexUtil::Encypt(std::span<std::uint8_t> bytes, const ScrambleKey& key) {
    // Whole 4-byte words first: the key repeats with period 4, so a word XOR is the same operation
    // and lets the compiler vectorise the bulk of a table file.
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        bytes[i] ^= key[0];
        bytes[i + 1] ^= key[1];
        bytes[i + 2] ^= key[2];
        bytes[i + 3] ^= key[3];
    }
    // The word loop stops at a multiple of 4, so i & 3 carries the key on without a break: of 10
    // bytes, 0 to 7 go as words and bytes 8 and 9 take key[0] and key[1].
    for (; i < n; ++i) bytes[i] ^= key[i & 3];
}
