#pragma once
#include <functional>

#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "foundation/Hook.h"
#include "foundation/Singleton.h"

enum class TransitionsState : int { None = 0, Showing = 1, Open = 2, Hiding = 3 };

const char* TransitionsStateName(TransitionsState state);

// One full-screen black overlay that fades in to cover a screen switch and out once the new screen
// is up, and the swirl of the maze. Main thread; the fades run on the frame loop's tweens.
class BlackTransitionsManager : public Singleton<BlackTransitionsManager> {
public:
    using Callback = std::function<void()>;

    TransitionsState State() const { return state_; }

    // Fades in; refused with a warning while any fade is under way, and then the callback never runs.
    // True when the fade was accepted, so that a caller can keep its own state in step.
    bool ShowBlack(Callback showCallback, float duration, int sortingOrder);
    // Fades out after `delay` seconds on the shared timer clock; it does not test the state.
    void HideBlack(Callback hideCallback, float delay, float duration);
    bool ShowBlackAutoHide(Callback hideCallback, float showDuration, float hideDelay, float hideDuration,
                           int sortingOrder);
    bool ShowBlackAutoHide(Callback showCallback, Callback hideCallback, float showDuration, float hideDelay,
                           float hideDuration, int sortingOrder);

    // The swirl, a routine the caller starts on one of its components: the screen's capture on the
    // image, twisted over `time` seconds by the image material's "_Angle" and "_Radius".
    static engine::Routine ShowWirlAni(engine::Image* image, float time, Callback startAction, Callback endAction);

    engine::SceneObject* Overlay() const { return transitionsGo.get(); }
    // Forgets the overlay and the state, for a new engine run (tests, tools).
    void ResetRun();

private:
    friend class Singleton<BlackTransitionsManager>;
    BlackTransitionsManager() = default;
    // Made once, hidden between fades; null when its template is missing.
    engine::SceneObject* overlay();
    engine::Image* maskImage();

    TransitionsState state_ = TransitionsState::None;
    engine::WeakRef<engine::SceneObject> transitionsGo;
};
