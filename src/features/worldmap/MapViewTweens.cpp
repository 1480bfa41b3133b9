/*
 * Moves and fades map elements either by tween or at once. Both functions first kill the tweens on
 * their target, so an older one cannot keep writing over the new value.
 */
#include "features/worldmap/MapViewTweens.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/ScreenMoveCtl.h"

void MapViewTweens::MoveMap(engine::SceneObject* map, ScreenMoveCtl* ctl, float scale, engine::Vector2 at, bool play) {
    if (ctl) ctl->SetPoint(at);
    if (!map) return;
    engine::Transform& t = map->transform();
    engine::Tweens::Kill(&t);
    auto* rect = map->GetComponent<engine::RectTransform>();
    if (play) {
        engine::Tweens::Scale(t, {scale, scale, scale}, kMoveSeconds)->SetEase(engine::Ease::OutSine);
        if (rect) engine::Tweens::AnchoredPosition(*rect, at, kMoveSeconds)->SetEase(engine::Ease::OutSine);
        return;
    }
    t.SetLocalScale({scale, scale, scale});
    // Without a RectTransform only the scale changes, here as in the tweened case.
    if (rect) rect->SetAnchoredPosition(at);
}

void MapViewTweens::CrossFadeAlpha(engine::SceneObject* entry, std::string_view tapArea, float alpha, bool play, float duration) {
    if (!entry) return;
    auto* group = entry->GetComponent<engine::CanvasGroup>();
    if (!group) group = entry->AddComponent<engine::CanvasGroup>();
    engine::Tweens::Kill(group);
    if (play && duration > 0.0f) engine::Tweens::Fade(*group, alpha, duration)->SetIgnoreTimeScale(true);
    else group->alpha = alpha;
    // This tests the goal, not the current alpha: a fade to 1 shows the tap area as the fade
    // starts, and a fade to 0.5 hides it at once.
    hero_view::Show(hero_view::Find(entry, tapArea), alpha == 1.0f);
}
