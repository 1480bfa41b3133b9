/*
 * Lets the bars use an image without testing for it first. Each method fetches the image again
 * through get() and does nothing, or returns a zero, false or null result, once there is none. The
 * methods are const because they change the image, not the handle.
 */
#include "battle/presentation/BarImage.h"

#include <cmath>

#include "engine/Format.h"
#include "engine/Tweens.h"
#include "ui/ShaderManager.h"

BarImage::BarImage(engine::SceneObject* widget, std::string_view path) : image_(FindBarPart<engine::Image>(widget, path)) {}

engine::RectTransform* BarImage::rect() const {
    engine::Image* image = get();
    return image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr;
}

float BarImage::width() const {
    engine::RectTransform* r = rect();
    return r ? r->sizeDelta().x : 0.0f;
}

float BarImage::height() const {
    engine::RectTransform* r = rect();
    return r ? r->sizeDelta().y : 0.0f;
}

void BarImage::SetSize(float width, float height) const {
    if (engine::RectTransform* r = rect()) r->SetSizeDelta({width, height});
}

void BarImage::SetActive(bool active) const {
    if (engine::SceneObject* o = object()) o->SetActive(active);
}

bool BarImage::activeSelf() const {
    engine::SceneObject* o = object();
    return o && o->activeSelf();
}

void BarImage::SetLocalPosition(engine::Vector3 p) const {
    if (engine::Image* image = get()) image->transform().SetLocalPosition(p);
}

engine::Vector3 BarImage::localPosition() const {
    engine::Image* image = get();
    return image ? image->transform().localPosition() : engine::Vector3{};
}

void BarImage::FadeOut(float seconds) const {
    engine::Image* image = get();
    if (!image) return;
    // A colour tween still running would go on writing the colour against the new fade.
    engine::Tweens::Kill(image, false);
    engine::Tweens::ColorTo(*image, engine::Color::clear(), seconds);
}

void BarImage::SetGray(bool gray) const {
    using Framework::Manager::ShaderManager;
    using Framework::Manager::ShaderType;
    if (engine::Image* image = get()) ShaderManager::SetEffect(&image->transform(), gray ? ShaderType::Gray : ShaderType::None);
}

engine::SceneObject* BarImage::object() const {
    engine::Image* image = get();
    return image ? &image->gameObject() : nullptr;
}

void BindBarImages(engine::SceneObject* widget, std::initializer_list<std::pair<BarImage*, std::string_view>> images) {
    // Each handle is overwritten, so a path that is not found leaves that handle empty even if it
    // was bound before.
    for (const auto& [image, path] : images) *image = BarImage(widget, path);
}

std::string BarNumbers(std::string_view format, float value, float maximum) {
    // Whole values read as integers; a fraction keeps the float's own short form.
    const auto text = [](float v) {
        // The bound keeps the cast within 64 bits, and infinity and NaN fall through to the float
        // form. With "{0}/{1}", 350 and 1200.5 read "350/1200.5".
        return v == std::trunc(v) && std::fabs(v) < 1e15f ? engine::Format("{0}", static_cast<std::int64_t>(v))
                                                          : engine::Format("{0}", v);
    };
    return engine::Format(format, text(value), text(maximum));
}
