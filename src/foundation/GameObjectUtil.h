#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/Hook.h"

namespace Framework::Util {

// The scene-object operations every view leans on: finding widgets by name or path, thorough
// destruction, layout copies, new UI elements and the modal blocker. Main thread only.
class GameObjectUtil {
public:
    static engine::SceneObject* FindChild(const engine::SceneObject* root, std::string_view name);
    // With a "/" the name is a path of direct children; otherwise the first exact name in
    // depth-first pre-order, the parent itself first.
    static engine::Transform* FindChild(const engine::Transform* parent, std::string_view name);

    template <class T>
    static T* FindChildComponent(const engine::SceneObject* root, std::string_view name) {
        engine::SceneObject* found = FindChild(root, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FindChildComponentByPath(const engine::SceneObject* parent, std::string_view path) {
        if (!parent) return nullptr;
        engine::Transform* found = parent->transform().Find(path);
        return found ? found->gameObject().GetComponent<T>() : nullptr;
    }

    // Strips sprites and materials so nothing keeps the assets alive, then destroys at once.
    static void DestroyObject(engine::SceneObject* obj, bool ClearRes);
    static void CopyTransform(const engine::SceneObject& source, engine::SceneObject& target);

    template <class T>
    static T* AddUi(engine::Transform* parent, float x, float y, float width, float height) {
        engine::SceneObject* obj = newUiObject(parent);
        auto& rect = static_cast<engine::RectTransform&>(obj->transform());
        rect.SetLocalScale(engine::Vector3::one());
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetLocalPosition({x, y, 0.0f});
        rect.SetSizeDelta({width, height});
        T* component = obj->GetComponent<T>();
        if (!component) component = obj->AddComponent<T>();
        obj->SetName(shortTypeName(typeid(T)));
        return component;
    }

    // The "ModalBlocker" image below the parent, made to cover it when there is none yet; an
    // existing one keeps its colour and click callback.
    static engine::Image* AddModalBlocker(engine::Transform* parent, std::function<void()> onClick, float alpha);

    static engine::Transform* GetChildAtIndex(const engine::Transform* parent, int index);
    // Reports a missing object, runs the callback either way and answers true.
    static bool CheckIsNotNull(const engine::SceneObject* obj, const std::function<void()>& callback);

    // UIEventListener.Get(go).onClick = callback, owned by the UI layer.
    inline static Hook<void(engine::SceneObject& go, std::function<void(engine::SceneObject*)> callback)>
        SetClickListener{"UIEventListener.Get(go).onClick"};
    // Resources.UnloadUnusedAssets, owned by the asset layer.
    inline static Hook<void()> UnloadUnusedAssets{"Resources.UnloadUnusedAssets"};

private:
    static engine::SceneObject* newUiObject(engine::Transform* parent);
    static std::string shortTypeName(const std::type_info& type);
};

// Hosts a view's routines so they can be started and stopped together; no behaviour of its own.
class DelegateCoroutine : public engine::Copyable<DelegateCoroutine> {};

}  // namespace Framework::Util

// World, screen and local coordinates of a UI rectangle through a camera; without one the screen is
// the world plane, as under an overlay canvas.
struct UGuiUtil {
    static engine::Vector2 WorldToLocalInRect(const engine::RectTransform& rect, engine::Vector3 world,
                                              const engine::Camera* camera = nullptr);
    static engine::Vector2 ScreenToLocalInRect(const engine::RectTransform& rect, engine::Vector3 screen,
                                               const engine::Camera* camera = nullptr);
    static engine::Vector3 ScreenToWorldInRect(const engine::RectTransform& rect, engine::Vector3 screen,
                                               const engine::Camera* camera = nullptr);
};

namespace detail {
constexpr engine::Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}
}  // namespace detail

// The named colours of the feature windows' texts, frames and backgrounds.
struct UIColor {
    static constexpr engine::Color blue1 = detail::rgb(161, 202, 236);
    static constexpr engine::Color blue2 = detail::rgb(78, 207, 255);
    static constexpr engine::Color gray = detail::rgb(155, 155, 156);
    static constexpr engine::Color org1 = detail::rgb(250, 131, 3);
    static constexpr engine::Color white1 = detail::rgb(255, 255, 255);
    static constexpr engine::Color red1 = detail::rgb(178, 49, 61);
    static constexpr engine::Color red2 = detail::rgb(255, 141, 142);
    static constexpr engine::Color red3 = detail::rgb(246, 83, 86);
    static constexpr engine::Color green1 = detail::rgb(110, 249, 124);
    static constexpr engine::Color yellow1 = detail::rgb(255, 228, 81);
    static constexpr engine::Color shopRedFrame = detail::rgb(253, 114, 108);
    static constexpr engine::Color shopGreenFrame = detail::rgb(111, 224, 112);
    static constexpr engine::Color shopBlueFrame = detail::rgb(107, 179, 255);
    static constexpr engine::Color shopPurpleFrame = detail::rgb(219, 146, 254);
    static constexpr engine::Color shopGoldFrame = detail::rgb(255, 194, 117);
    static constexpr engine::Color shopRedFrameBg = detail::rgb(242, 181, 179);
    static constexpr engine::Color shopGreenFrameBg = detail::rgb(176, 232, 178);
    static constexpr engine::Color shopBlueFrameBg = detail::rgb(179, 224, 255);
    static constexpr engine::Color shopPurpleFrameBg = detail::rgb(208, 183, 239);
    static constexpr engine::Color shopGoldFrameBg = detail::rgb(250, 197, 136);
};
