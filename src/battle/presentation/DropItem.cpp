/*
 * Shows one of a drop's two looks, then flies it along a curve with two fixed ends and one control
 * point. Init must set the three points before StartCollect, whose delayed call starts the tween
 * that moves the item each frame and destroys it at the end.
 */
#include "battle/presentation/DropItem.h"

#include "engine/EngineRandom.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"

namespace {
engine::SceneObject* child(engine::Transform& root, std::string_view name) {
    engine::Transform* found = root.FindDescendant(name);
    return found ? &found->gameObject() : nullptr;
}
}  // namespace

void DropItem::Awake() {
    BoxImage = child(transform(), "BoxImage");
    MaterialImage = child(transform(), "MaterialImage");
    rectTransform = GetComponent<engine::RectTransform>();
}

// The tween callbacks capture this item, so they must not run on after it.
void DropItem::OnDestroy() { engine::Tweens::Kill(&transform()); }

void DropItem::Init(engine::Vector2 start, engine::Vector2 control, engine::Vector3 end, const std::string& state) {
    p0 = start;
    p1 = control;
    p2 = end;
    const bool box = state == "box";
    if (BoxImage) BoxImage->SetActive(box);
    if (MaterialImage) MaterialImage->SetActive(!box);
}

void DropItem::StartCollect(ScreenBattle* /*screen*/, BattleHuman* /*enemy*/) {
    _factor = 0.0f;
    // Cosmetic: the engine's own random, so the battle's seeded streams never see it.
    const float wait = static_cast<float>(engine::ViewRandom::Range(0, 300) + 200) / 1000.0f;
    // The wait runs from 0.2 s to about 0.5 s, so several drops leave one after another.
    if (!gameObject().activeInHierarchy()) return;
    OrbexUtil::DelayTimeCall(wait, this, [this] {
        if (gameObject().activeInHierarchy()) fly();
    });
}

void DropItem::fly() {
    // The pop has already brought the item to scale 1, so this tween serves as the flight's clock.
    engine::Tweens::Scale(transform(), 1.0f, kFlightSeconds)
        ->OnUpdate([this] { set_factor(_factor + engine::Time::deltaTime() / kFlightSeconds); })
        ->OnComplete([this] { engine::Object::Destroy(&gameObject()); });
}

void DropItem::set_factor(float t) {
    _factor = t;
    const float u = 1.0f - t;
    // At t = 0.5 the start, control and end points weigh 0.25, 0.5 and 0.25.
    xx = u * u * p0.x + 2.0f * t * u * p1.x + t * t * p2.x;
    yy = u * u * p0.y + 2.0f * t * u * p1.y + t * t * p2.y;
    transform().SetPosition(engine::Vector3{xx, yy, p2.z});
}
