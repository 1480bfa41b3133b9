#include "engine/UiRuntime.h"

#include "engine/EventSystem.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

namespace {
WeakRef<UiRuntime>& Instance() {
    static WeakRef<UiRuntime> instance;
    return instance;
}
}  // namespace

void UiRuntime::Ensure() {
    if (Instance() || !FrameLoop::Current()) return;
    SceneObject* o = SceneObject::Create("[UiRuntime]");
    SceneObject::DontDestroyOnLoad(o);
    Instance() = o->AddComponent<UiRuntime>();
}

void UiRuntime::Awake() {
    FrameLoop& loop = FrameLoop::Require();
    earlyTask_ = loop.AddFrameTask(FramePhase::EarlyUpdate,
                                   [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    endTask_ = loop.AddFrameTask(FramePhase::EndOfFrame, [] { Input::EndFrame(); });
    // Injected input needs a receiver, as a scene with a canvas has one.
    if (!EventSystem::currentOrNull()) gameObject().AddComponent<EventSystem>();
}

void UiRuntime::OnDestroy() {
    if (FrameLoop* loop = FrameLoop::Current()) {
        loop->RemoveFrameTask(earlyTask_);
        loop->RemoveFrameTask(endTask_);
    }
    // Tweens hold their targets by weak reference, but a new loop starts clean.
    TweenManager::Instance().KillAll();
}

}  // namespace engine
