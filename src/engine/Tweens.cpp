/*
 * Builds ready-made tweens for scene and UI values by pairing a getter and a setter on the target
 * with a lerp and handing them to MakeTween. Component tweens go through On, which tags them with
 * the component's address and ties them to its life; a material and a plain value are set up on
 * their own. No current value is read here: the start is captured when the tween starts, or given
 * up front by Value.
 */
#include "engine/Tweens.h"

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/UiRuntime.h"

namespace engine {

namespace {
// t is not clamped, so an overshooting ease passes the end: from 0 to 10 at t 1.2 gives 12.
template <class T>
T LerpOf(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

template <class V, class C>
std::shared_ptr<ValueTween<V>> On(C& target, std::function<V()> get, std::function<void(const V&)> set, V to,
                                  float duration, typename ValueTween<V>::Lerp lerp) {
    UiRuntime::Ensure();
    WeakRef<Component> alive(&target);
    // The tag is this component's own address: a Kill on the Transform does not end a Fade tagged
    // with the Graphic of the same object.
    auto tween = MakeTween<V>(std::move(get), std::move(set), to, duration, lerp, &target);
    // The getter and setter hold plain references to the target; Advance asks this test before it
    // calls either.
    tween->SetAlive([alive] { return static_cast<bool>(alive); });
    return tween;
}
}  // namespace

// Writes a world position on each step, so a moving parent does not carry the object along; a
// LocalMove does follow the parent.
std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, d, LerpOf<Vector3>);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); }, to, d,
                       LerpOf<Vector3>);
}

std::shared_ptr<ValueTween<Vector2>> Tweens::AnchoredPosition(RectTransform& t, Vector2 to, float d) {
    return On<Vector2>(t, [&t] { return t.anchoredPosition(); }, [&t](const Vector2& v) { t.SetAnchoredPosition(v); }, to,
                       d, LerpOf<Vector2>);
}

std::shared_ptr<ValueTween<float>> Tweens::AnchoredPositionX(RectTransform& t, float to, float d) {
    return On<float>(t, [&t] { return t.anchoredPosition().x; },
                     [&t](const float& v) { t.SetAnchoredPosition({v, t.anchoredPosition().y}); }, to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<float>> Tweens::AnchoredPositionY(RectTransform& t, float to, float d) {
    return On<float>(t, [&t] { return t.anchoredPosition().y; },
                     [&t](const float& v) { t.SetAnchoredPosition({t.anchoredPosition().x, v}); }, to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to, d,
                       LerpOf<Vector3>);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }

std::shared_ptr<ValueTween<Vector3>> Tweens::Rotate(Transform& t, Vector3 to, float d) {
    // Angles are blended per component with no shortest way round: from 350 to 10, halfway is 180,
    // a turn of 340 degrees rather than 20.
    return On<Vector3>(t, [&t] { return t.eulerAngles(); }, [&t](const Vector3& v) { t.SetEulerAngles(v); }, to, d,
                       LerpOf<Vector3>);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalRotate(Transform& t, Vector3 to, float d) {
    return On<Vector3>(t, [&t] { return t.localEulerAngles(); }, [&t](const Vector3& v) { t.SetLocalEulerAngles(v); }, to,
                       d, LerpOf<Vector3>);
}

std::shared_ptr<ValueTween<Vector2>> Tweens::Size(RectTransform& t, Vector2 to, float d) {
    return On<Vector2>(t, [&t] { return t.sizeDelta(); }, [&t](const Vector2& v) { t.SetSizeDelta(v); }, to, d,
                       LerpOf<Vector2>);
}

std::shared_ptr<ValueTween<Color>> Tweens::ColorTo(Graphic& g, Color to, float d) {
    return On<Color>(g, [&g] { return g.color(); }, [&g](const Color& c) { g.set_color(c); }, to, d, LerpColor);
}

std::shared_ptr<ValueTween<Color>> Tweens::ColorTo(SpriteRenderer& r, Color to, float d) {
    return On<Color>(r, [&r] { return r.color; }, [&r](const Color& c) { r.color = c; }, to, d, LerpColor);
}

std::shared_ptr<ValueTween<float>> Tweens::Fade(Graphic& g, float to, float d) {
    return On<float>(g, [&g] { return g.color().a; },
                     [&g](const float& a) {
                         // The colour is read anew so that changes to red, green and blue made
                         // meanwhile survive.
                         Color c = g.color();
                         c.a = a;
                         g.set_color(c);
                     },
                     to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<float>> Tweens::Fade(CanvasGroup& g, float to, float d) {
    return On<float>(g, [&g] { return g.alpha; }, [&g](const float& a) { g.alpha = a; }, to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<float>> Tweens::Fade(SpriteRenderer& r, float to, float d) {
    return On<float>(r, [&r] { return r.color.a; }, [&r](const float& a) { r.color.a = a; }, to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<float>> Tweens::FillAmount(Image& image, float to, float d) {
    return On<float>(image, [&image] { return image.fillAmount(); }, [&image](const float& v) { image.set_fillAmount(v); },
                     to, d, LerpOf<float>);
}

std::shared_ptr<ValueTween<float>> Tweens::MaterialFloat(std::shared_ptr<Material> m, const std::string& property, float to,
                                                         float d) {
    UiRuntime::Ensure();
    // m must not be null. Both lambdas share ownership, so the material lasts as long as the tween
    // and needs no alive test; kill by m.get().
    Material* raw = m.get();
    return MakeTween<float>([m, property] { return m->GetFloat(property); },
                            [m, property](const float& v) { m->SetFloat(property, v); }, to, d, LerpOf<float>, raw);
}

std::shared_ptr<ValueTween<float>> Tweens::Value(float from, float to, float d, std::function<void(float)> setter,
                                                 const void* target) {
    UiRuntime::Ensure();
    auto tween = MakeTween<float>([from] { return from; }, [setter](const float& v) { if (setter) setter(v); }, to, d,
                                  LerpOf<float>, target);
    // No alive test is attached, even with a target: whatever setter uses must last until the
    // tween ends or is killed.
    tween->From(from);
    return tween;
}

}  // namespace engine
