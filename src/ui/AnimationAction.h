#pragma once
#include <functional>
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "foundation/EventHelper.h"

// Hands the end of its object's show animation, an animation event by name, to an action.
class AnimationAction : public engine::Copyable<AnimationAction>, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* ShowFinishedFunctionName = "handleOnShowFinished";

    std::function<void()> OnShowFinished;

    void handleOnShowFinished() { EventHelper::Instance.Do(OnShowFinished); }

    void OnAnimationEvent(const engine::AnimationEvent& e) override {
        if (e.functionName == ShowFinishedFunctionName) handleOnShowFinished();
    }
};
