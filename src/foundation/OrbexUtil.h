#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/Matrix4x4.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "foundation/Hook.h"

// Scene-object helpers shared by the whole client: delayed calls by frames or seconds, clearing and
// searching children, object creation from view templates, and the in-place scramble of packed
// files. Main thread only, except Encypt.
class OrbexUtil {
public:
    using ScrambleKey = std::array<std::uint8_t, 4>;
    using Args = std::vector<std::any>;

    // Runs the callback, guarded, in the count-th frame after this one (at once for 0 or less).
    // Dropped silently when the host is not active in the hierarchy.
    // The callbacks of these delays go straight into the delay's record: a lambda that fits its
    // room needs no block of its own.
    static void DelayFrameCall(int count, engine::Component* host, engine::DelayedCall&& callback);
    static void DelayFrameCall(int count, engine::Component* host, std::function<void(const Args&)> callback, Args args);
    // Runs the callback, guarded, after `seconds` of scaled game time (always through the routine,
    // so never inside this call). A missing host, or one whose own object is inactive, logs the
    // host's name and starts nothing.
    static engine::RoutineHandle DelayTimeCall(float seconds, engine::Component* host, engine::DelayedCall&& callback);
    // The same two on the persistent root, so they survive scene changes.
    static engine::RoutineHandle SetTimeOut(float seconds, engine::DelayedCall&& callback);
    static void SetFrameOut(int count, engine::DelayedCall&& callback);
    // Stops a routine of the persistent root; others and empty handles are ignored.
    static void StopCoroution(const engine::RoutineHandle& handle);

    // Hides and detaches every child but `keep` at once, then destroys them one per frame.
    static void ClearChildren(engine::Transform* node, const engine::SceneObject* keep);
    static void ClearChildrenImmediate(engine::Transform* node);
    static void DestoryAllChild(engine::Transform* parent);
    static void ActiveChildren(engine::Transform* node, bool active, int startIndex = 0,
                               const std::set<const engine::Transform*>* skip = nullptr);
    static int GetChildCount(const engine::Transform* node, bool includeInactive);
    // The first child whose name matches the pattern anywhere; each level below a node is tested
    // whole before the search goes down into that node's first child.
    static engine::Transform* FindChild(const engine::Transform* root, std::string_view pattern, bool recursive);
    static engine::Transform* FindChildIndexOfName(const engine::Transform* root, std::string_view name, bool recursive);
    static void UpdateLayer(engine::SceneObject* object, int layer, bool recursive);

    // A copy of the view template at an asset path; under a parent at local position zero with the
    // template's scale. Logs "Load {0} failed." and answers null when the template does not load.
    static engine::SceneObject* CreateObject(const std::string& path, engine::Transform* parent, bool updateLayer);
    static engine::SceneObject* CreateObject(const engine::SceneObject* prefab, engine::Transform* parent, bool updateLayer);
    static engine::SceneObject* CreateObjectWithoutUniform(const engine::SceneObject* prefab, engine::Transform* parent,
                                                           bool updateLayer);
    static engine::SceneObject* CreateObject(const engine::SceneObject* prefab, engine::Transform* parent,
                                             engine::Vector3 position, engine::Vector3 scale, engine::Vector3 eulerAngles,
                                             bool updateLayer);
    template <class T>
    static T* CreateObject(const std::string& path, engine::Transform* parent, bool updateLayer) {
        return componentOrNothing<T>(CreateObject(path, parent, updateLayer), "path = " + path);
    }
    template <class T>
    static T* CreateObject(const engine::SceneObject* prefab, engine::Transform* parent, bool updateLayer) {
        return componentOrNothing<T>(CreateObject(prefab, parent, updateLayer), "name = " + (prefab ? prefab->name() : ""));
    }
    // Reuses the parent's child at `index` when there is one, else copies the template under it.
    template <class T>
    static T* CreateItemByIndex(engine::Transform* parent, int index, const engine::SceneObject* prefab) {
        engine::SceneObject* item = index < parent->childCount() ? &parent->GetChild(index)->gameObject()
                                                                   : CreateObject(prefab, parent, true);
        if (!item) return nullptr;
        item->SetActive(true);
        return item->GetComponent<T>();
    }
    template <class T>
    static T* TouchComponent(engine::SceneObject* object) {
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }
    template <class T>
    static void RemoveComponent(engine::SceneObject* object) {
        if (T* found = object->GetComponent<T>()) engine::Object::Destroy(found);
    }

    // The node's world rotation as a matrix: no translation, unit scale.
    static engine::Matrix4x4 GetTransformMatrix(const engine::Transform& node);
    // The first touch's position while a finger is down, else the mouse position.
    static engine::Vector3 GetInputPos();
    // The first enabled camera whose name and tag match; an empty name or tag matches any.
    static engine::Camera* GetCamera(const std::string& name, const std::string& tag);
    // A sprite over the whole texture, pivot at its centre, 100 pixels per unit; none for no texture.
    static engine::SpritePtr Texture2DToSprite(const std::shared_ptr<engine::Texture2D>& texture);
    static void ScaleSkillTipParticle(engine::SceneObject* object, engine::Vector3 scale);
    static void ScaleParticleSystem(engine::SceneObject*, float) {}
    static std::string GetPlatform();

    // Scrambles or unscrambles in place with GlobalConstants::Cool_key: byte i XOR key[i mod 4].
    // Applying it twice restores the data.
    static void Encypt(std::vector<std::uint8_t>& bytes);
    static void Encypt(std::span<std::uint8_t> bytes);
    // The same with an explicit key, for tools and tests that pack their own fixtures.
    static void Encypt(std::span<std::uint8_t> bytes, const ScrambleKey& key);

    // ResourcesManager.LoadGameObject of the asset layer: the view template at an asset path, or null.
    inline static Hook<const engine::SceneObject*(const std::string& path)> LoadGameObject{"ResourcesManager.LoadGameObject"};
    // AppEngine.Instance of the UI framework: the host of staged child destruction.
    inline static Hook<engine::Component*()> AppEngineInstance{"AppEngine.Instance"};

private:
    template <class T>
    static T* componentOrNothing(engine::SceneObject* copy, const std::string& where) {
        if (!copy) return nullptr;
        if (T* c = copy->GetComponent<T>()) return c;
        engine::Object::Destroy(copy);
        engine::EngineLog::Error("Missing Component '" + typeName(typeid(T)) + "', " + where);
        return nullptr;
    }
    static std::string typeName(const std::type_info& type);
};
