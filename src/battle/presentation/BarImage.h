#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include <string>

// One image of a health or power bar, found by its path below the bar's widget. A bar that runs
// without nodes (the headless battle) has empty images: every call on them does nothing and every
// reading is 0, so the bar's numbers still follow the unit.
class BarImage {
public:
    BarImage() = default;
    BarImage(engine::SceneObject* widget, std::string_view path);

    engine::Image* get() const { return image_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    engine::RectTransform* rect() const;
    float width() const;
    float height() const;
    void SetSize(float width, float height) const;
    void SetWidth(float width) const { SetSize(width, height()); }
    void SetActive(bool active) const;
    bool activeSelf() const;
    void SetLocalPosition(engine::Vector3 p) const;
    engine::Vector3 localPosition() const;
    // Stops the image's colour tweens where they stand and fades it to transparent black.
    void FadeOut(float seconds) const;
    // Drawn grey, or normally again.
    void SetGray(bool gray) const;
    // The object the image sits on (none without nodes).
    engine::SceneObject* object() const;

private:
    engine::WeakRef<engine::Image> image_;
};

// Binds each image to its path below the widget.
void BindBarImages(engine::SceneObject* widget, std::initializer_list<std::pair<BarImage*, std::string_view>> images);

// Finds a component at a path below a widget; null when the widget or the path is missing.
template <class T>
T* FindBarPart(engine::SceneObject* widget, std::string_view path) {
    if (!widget) return nullptr;
    engine::Transform* t = path.empty() ? &widget->transform() : widget->transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// "{0}/{1}" or "{0} / {1}" of a value and its maximum, whole numbers without decimals.
std::string BarNumbers(std::string_view format, float value, float maximum);
