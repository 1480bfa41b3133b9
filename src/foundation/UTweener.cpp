/*
 * Turns a run's clock into a fraction and writes the matching value to a node, graphic, sprite or
 * image. OnUpdate() takes off the delay, passes the fraction through the curve and calls the
 * virtual OnUpdate(float), where the number kinds clamp it and the vector kinds do not; the result
 * reaches its target through the kind's setter. Several kinds add ResetToEnd to onFinished when
 * they wake, so that finishing sets the end value exactly. A group writes no value itself but
 * hands its clock and direction to its members.
 */
#include "foundation/UTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"

void UTweener::Play(bool reset) {
    if (reset) ResetToBeginning();
    // The base is named outright because an unqualified Play() is virtual and would lead back here
    // without end.
    AutoRun::Play();
}

// The flags come before Play(), since the vector and alpha kinds reset there and the position
// kind's reset reads m_reverse to pick its end.
void UTweener::PlayForward() {
    m_reverse = false;
    m_bBackward = false;
    Play();
}

void UTweener::PlayBackward() {
    m_reverse = true;
    m_bBackward = true;
    Play();
}

void UTweener::OnUpdate() {
    // Counted once: the per-frame step never walks the key list again.
    if (curveKeysLen == -1) curveKeysLen = curve.length();
    // Nothing is written while the delay lasts. With delay 0.5, duration 2 and time 1.5 the
    // fraction is 0.5.
    if (m_time < m_delay) return;
    // A run of no length stands at its end: the quotient would be infinite or not a number, which a
    // looping run meets every frame and the unclamped kinds turn into a scale of NaN.
    float percent = m_duration > 0.0f ? (m_time - m_delay) / m_duration : 1.0f;
    if (curveKeysLen > 0) percent = curve.Evaluate(percent);
    OnUpdate(percent);
}

// Amounts to from + delta * factor, reached through a unit direction. Ends that nearly coincide
// have no usable direction, so from is returned whatever the factor.
engine::Vector3 UTweener::Lerp(engine::Vector3 from, engine::Vector3 to, float factor) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.magnitude();
    if (distance <= 1e-5f) return from;
    return from + delta / distance * (distance * factor);
}

// Compares delay plus duration: 0.5 + 1 beats 0 + 1.2. The first of equals wins, an empty list
// gives null, and entries must not be null.
UTweener* UTweener::MaxTweener(const std::vector<UTweener*>& tweens) {
    UTweener* best = nullptr;
    for (UTweener* tween : tweens) {
        if (!best || tween->m_delay + tween->m_duration > best->m_delay + best->m_duration) best = tween;
    }
    return best;
}

void UTweener::PlayTweener(const std::vector<UTweener*>& tweens, bool reset) {
    for (UTweener* tween : tweens) tween->Play(reset);
}

void UTweener::StopTweener(const std::vector<UTweener*>& tweens, bool /*flag*/) {
    for (UTweener* tween : tweens) {
        tween->Stop();
        tween->ResetToEnd();
    }
}

float UTweener::clampedLerp(float from, float to, float percent) {
    return from + (to - from) * std::clamp(percent, 0.0f, 1.0f);
}

void UTweener::appendResetToEnd() { onFinished.Add({this, &UTweener::ResetToEnd}); }

engine::Transform* UTweenVector::target() {
    // The own node stands in when the set one is gone (a transform replaced after creation).
    engine::Transform* t = m_transform.Get(*this);
    return t ? t : &transform();
}

// Null when there is no set node and the own one is not a RectTransform, which is why the setters
// test it.
engine::RectTransform* UTweenRectLength::target() {
    engine::RectTransform* t = m_transform.Get(*this);
    return t ? t : dynamic_cast<engine::RectTransform*>(&transform());
}

void UTweenVector::Awake() {
    if (!m_transform.Get(*this)) m_transform.Set(*this, &transform());
    appendResetToEnd();
    UTweener::Awake();
}

// ---- alpha

void UTweenAlpha::Awake() {
    if (m_graphics.empty()) CollectGraphics();
    if (m_sprites.empty()) {
        for (auto* sprite : GetComponentsInChildren<engine::SpriteRenderer>()) AddSprite(sprite);
    }
    appendResetToEnd();
    UTweener::Awake();
}

void UTweenAlpha::CollectGraphics() {
    m_graphics.clear();
    for (auto* graphic : GetComponentsInChildren<engine::Graphic>()) AddGraphic(graphic);
}

void UTweenAlpha::AddGraphic(engine::Graphic* graphic) { m_graphics.emplace_back().Set(*this, graphic); }

void UTweenAlpha::AddSprite(engine::SpriteRenderer* sprite) { m_sprites.emplace_back().Set(*this, sprite); }

// Names in filterNames exempt graphics but not sprites, and references whose object is gone are
// skipped.
void UTweenAlpha::SetAlpha(float alpha) {
    m_alpha = alpha;
    for (const auto& ref : m_graphics) {
        engine::Graphic* graphic = ref.Get(*this);
        if (!graphic) continue;
        if (std::find(filterNames.begin(), filterNames.end(), graphic->gameObject().name()) != filterNames.end()) continue;
        engine::Color c = graphic->color();
        c.a = alpha;
        graphic->set_color(c);
    }
    for (const auto& ref : m_sprites) {
        if (engine::SpriteRenderer* sprite = ref.Get(*this)) sprite->color.a = alpha;
    }
}

// ---- group

void UTweenGroup::Awake() {
    UTweener::Awake();
    Play();
}

void UTweenGroup::OnUpdate(float /*percent*/) {
    for (const auto& ref : TweenrList) {
        UTweener* tween = ref.Get(*this);
        if (!tween || !tween->gameObject().activeSelf()) continue;
        // The member turns this clock into a value in its own update, with its own delay and
        // duration: at group time 1.5 a member with delay 1 and duration 1 stands at half.
        tween->m_time = m_time;
        tween->m_bBackward = m_bBackward;
    }
}

void UTweenGroup::AddTweener(UTweener* tween) { TweenrList.emplace_back().Set(*this, tween); }

void UTweenGroup::Remove(UTweener* tween) {
    auto found = std::find_if(TweenrList.begin(), TweenrList.end(), [&](const auto& ref) { return ref.Get(*this) == tween; });
    if (found != TweenrList.end()) TweenrList.erase(found);
}

// ---- height, width and fill

void UTweenRectLength::Awake() {
    if (!m_transform.Get(*this)) m_transform.Set(*this, dynamic_cast<engine::RectTransform*>(&transform()));
    UTweener::Awake();
}

void UTweenHight::SetHight(float height) {
    if (auto* rect = target()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void UTweenWidth::SetWidth(float width) {
    if (auto* rect = target()) rect->SetSizeDelta({width, rect->sizeDelta().y});
}

void UTweenImage::Awake() {
    if (!image.Get(*this)) image.Set(*this, GetComponent<engine::Image>());
    appendResetToEnd();
    UTweener::Awake();
}

void UTweenImage::SetValue(float fill) {
    if (auto* target = image.Get(*this)) target->set_fillAmount(fill);
}

// ---- position, rotation and scale

void UTweenPosition::OnUpdate(float percent) {
    const engine::Vector3 start = IsInverse() ? to : from;
    const engine::Vector3 end = IsInverse() ? from : to;
    // With from.x 100, to.x 0 and a curve value of 1.2 this gives -20, which the limits cut back
    // to 0. They are ordered by min and max because from may be the larger end.
    engine::Vector3 p = Lerp(start, end, percent);
    // Limited to the segment, so an overshooting curve never carries a widget off its track.
    p.x = std::clamp(p.x, std::min(from.x, to.x), std::max(from.x, to.x));
    p.y = std::clamp(p.y, std::min(from.y, to.y), std::max(from.y, to.y));
    p.z = std::clamp(p.z, std::min(from.z, to.z), std::max(from.z, to.z));
    SetPosition(p);
}

void UTweenPosition::SetPosition(engine::Vector3 position) {
    engine::Transform* t = target();
    if (m_local) t->SetLocalPosition(position);
    else t->SetPosition(position);
}

// The angles are interpolated as plain numbers before this, so 0 to 350 turns through 350 degrees
// rather than back by 10.
void UTweenRotation::SetRotation(engine::Vector3 euler) {
    engine::Transform* t = target();
    if (m_local) t->SetLocalRotation(engine::Quaternion::Euler(euler));
    else t->SetRotation(engine::Quaternion::Euler(euler));
}

void UTweenScale::SetScale(engine::Vector3 scale) {
    target()->SetLocalScale(scale);
}
