/*
 * Runs a black overlay through the cycle None, Showing, Open, Hiding and back to None, and plays a
 * separate swirl effect on a captured picture. ShowBlack accepts a request only in None, fades the
 * mask in and reports through its callback; HideBlack fades it out and is what returns the state
 * to None. The ShowBlackAutoHide overloads chain the two by calling HideBlack from the show
 * callback. Overlay and state are shared by all callers.
 */
#include "ui/BlackTransitionsManager.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"
#include "foundation/GameUtility.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"
#include "ui/ViewTemplateLoader.h"

const char* TransitionsStateName(TransitionsState state) {
    switch (state) {
        case TransitionsState::None: return "None";
        case TransitionsState::Showing: return "Showing";
        case TransitionsState::Open: return "Open";
        case TransitionsState::Hiding: return "Hiding";
    }
    return "";
}

engine::SceneObject* BlackTransitionsManager::overlay() {
    // The reference is weak, so an overlay destroyed elsewhere reads as null here and is built
    // again on the next use.
    if (transitionsGo) return transitionsGo.get();
    ViewTemplateLoader::Template asset = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Guide/BlackTransitions"));
    if (!asset) {
        engine::EngineLog::Error("BlackTransitionsManager: no view template Guide/BlackTransitions");
        return nullptr;
    }
    engine::SceneObject* go = asset->Instantiate(nullptr);
    LayerManager::Instance().AddToLayer(LayerType::GuideLayer, *go, false);
    go->transform().SetLocalScale({1, 1, 1});
    go->SetActive(false);
    transitionsGo = go;
    return go;
}

// Null when the overlay is gone, has no child called "Image", or that child lacks the component.
// Callers then skip the fade but still run their callbacks.
engine::Image* BlackTransitionsManager::maskImage() {
    engine::Transform* image = transitionsGo ? transitionsGo->transform().Find("Image") : nullptr;
    return image ? image->gameObject().GetComponent<engine::Image>() : nullptr;
}

void BlackTransitionsManager::ResetRun() {
    state_ = TransitionsState::None;
    transitionsGo = nullptr;
}

bool BlackTransitionsManager::ShowBlack(Callback showCallback, float duration, int sortingOrder) {
    // Open also refuses, so every accepted show needs a later HideBlack before another can start.
    if (state_ != TransitionsState::None) {
        engine::EngineLog::Warning(engine::Format("重复显示黑屏,State ={0}", TransitionsStateName(state_)));
        return false;
    }
    engine::SceneObject* go = overlay();
    engine::Image* image = go ? maskImage() : nullptr;
    if (!image) {
        // Nothing to fade: cover at once, so that a screen switch waiting on it still happens.
        state_ = TransitionsState::Open;
        EventHelper::Instance.Do(showCallback);
        return true;
    }
    go->SetActive(true);
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(sortingOrder);
    engine::Color c = image->color();
    // The fade starts from the current alpha, so it is cleared first whatever the template or an
    // earlier fade left.
    c.a = 0;
    image->set_color(c);
    state_ = TransitionsState::Showing;
    engine::Tweens::Fade(*image, 1.0f, duration)->SetEase(engine::Ease::OutSine)->OnComplete([this, showCallback] {
        // The state changes before the callback because the callback may call HideBlack, whose
        // Hiding or None would otherwise be overwritten with Open.
        state_ = TransitionsState::Open;
        EventHelper::Instance.Do(showCallback);
    });
    return true;
}

void BlackTransitionsManager::HideBlack(Callback hideCallback, float delay, float duration) {
    auto fadeOut = [this, hideCallback, duration] {
        // Looked up when the fade begins, not when it is requested, since the overlay may vanish
        // during the delay. Until then the state stays as it was.
        engine::Image* image = maskImage();
        state_ = TransitionsState::Hiding;
        auto done = [this, hideCallback] {
            // State and overlay are reset before the callback, so that it can call ShowBlack at
            // once without being refused or having its new overlay switched off.
            state_ = TransitionsState::None;
            if (transitionsGo) transitionsGo->SetActive(false);
            EventHelper::Instance.Do(hideCallback);
        };
        if (!image) return done();
        engine::Tweens::Fade(*image, 0.0f, duration)->SetEase(engine::Ease::OutSine)->OnComplete(done);
    };
    // A delay of zero or less bypasses the timer and starts the fade within this call.
    if (delay > 0) {
        TimerClock* clock = TimerManager::Add(ClockType::MainUI_HideImageMengBan, delay, delay, 1, 1000);
        clock->OnComplete += engine::Delegate<void()>(fadeOut);
    } else {
        fadeOut();
    }
}

bool BlackTransitionsManager::ShowBlackAutoHide(Callback hideCallback, float showDuration, float hideDelay,
                                                float hideDuration, int sortingOrder) {
    // With 0.3 to show, a delay of 0.5 and 0.3 to hide, hideCallback runs after about 1.1 seconds.
    // If ShowBlack refuses, it returns false and the callback never runs.
    return ShowBlack([this, hideCallback, hideDelay, hideDuration] { HideBlack(hideCallback, hideDelay, hideDuration); },
                     showDuration, sortingOrder);
}

bool BlackTransitionsManager::ShowBlackAutoHide(Callback showCallback, Callback hideCallback, float showDuration,
                                                float hideDelay, float hideDuration, int sortingOrder) {
    return ShowBlack(
        [this, showCallback, hideCallback, hideDelay, hideDuration] {
            // Runs while the screen is fully covered and before the hide delay starts counting, so
            // content can be swapped unseen.
            EventHelper::Instance.Do(showCallback);
            HideBlack(hideCallback, hideDelay, hideDuration);
        },
        showDuration, sortingOrder);
}

engine::Routine BlackTransitionsManager::ShowWirlAni(engine::Image* image, float time, Callback startAction,
                                                     Callback endAction) {
    // A null image ends the routine without calling either action.
    if (!image) co_return;
    engine::WeakRef<engine::SceneObject> holder = &image->gameObject();
    // With no main camera (the interface draws every screen) the screen's own picture is twisted.
    const engine::Rect whole{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::Camera* camera = engine::Camera::main();
    image->set_sprite(camera ? GameUtility::CaptureCamera(camera, whole) : GameUtility::CaptureScreenshot2(whole));
    image->gameObject().SetActive(true);
    EventHelper::Instance.Do(startAction);
    float t = 0;
    for (;;) {
        // The image can be destroyed while the routine waits for a frame, so the holder is tested
        // before each use of the raw pointer; in that case endAction is not called.
        if (!holder) co_return;
        // Tested before the divisions below, so a time of zero ends on the first pass without
        // dividing by it.
        if (t >= time) {
            image->gameObject().SetActive(false);
            EventHelper::Instance.Do(endAction);
            co_return;
        }
        // Halfway through, the angle is 0.5 and the radius 0.6. Without a custom material nothing
        // twists, but the time still runs out and endAction still follows.
        if (image->hasCustomMaterial()) {
            auto material = image->material();
            material->SetFloat("_Angle", t / time);
            material->SetFloat("_Radius", t / time + 0.1f);
        }
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}
