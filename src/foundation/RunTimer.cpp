/*
 * Drives the game's tick events from the engine's three update callbacks and keeps the two clocks
 * current. Listeners join through a Subscription, which finds the timer on Start and holds it
 * weakly until Stop.
 */
#include "foundation/RunTimer.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"

RunTimer* RunTimer::Instance() {
    if (isInit) return instance().get();
    // Set before the root is looked up, so a missing root also uses up the single attempt and
    // later calls answer null until ResetRun.
    isInit = true;
    auto* root = GameObject_DonotDestroyOnLoadScript::Instance();
    if (!root) return nullptr;
    auto* timer = root->gameObject().AddComponent<RunTimer>();
    // Both clocks are seeded here so that a reader before the first tick does not see zero.
    timer->NowTime = engine::Time::time();
    timer->UnscaledTime = engine::Time::unscaledTime();
    instance() = timer;
    return timer;
}

bool RunTimer::Subscription::Start() {
    // A repeated Start must not add the handler twice, since Stop removes it with a single call.
    if (Started()) return true;
    RunTimer* timer = Instance();
    if (!timer) return false;
    (timer->*which_).Add(handler_);
    timer_ = timer;
    return true;
}

void RunTimer::Subscription::Stop() {
    if (RunTimer* timer = timer_.get()) (timer->*which_).Remove(handler_);
    // Resetting makes a second Stop, such as the destructor's, do nothing.
    timer_.reset();
}

float RunTimer::DeltaTime() { return engine::Time::deltaTime(); }
float RunTimer::UnscaledDeltaTime() { return engine::Time::unscaledDeltaTime(); }
float RunTimer::FixedRunTime() { return engine::Time::fixedTime(); }
float RunTimer::FixedDeltaTime() { return engine::Time::fixedDeltaTime(); }

void RunTimer::FixedUpdate() {
    // Refreshed before the event so that listeners read this step's time.
    UnscaledTime = engine::Time::unscaledTime();
    EventHelper::Instance.Do(OnFixedUpdate);
}

void RunTimer::Update() {
    NowTime = engine::Time::time();
    EventHelper::Instance.Do(OnUpdate);
}

void RunTimer::LateUpdate() { EventHelper::Instance.Do(OnLateUpdate); }
