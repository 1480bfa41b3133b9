#pragma once
// The timeline every upgrade animation window plays: the opening clip, then for each consumed unit
// or cost entry a token that flies in from one of six edge points, a burst with its sound and a
// flash clip on its arrival, and after the last one the final clip with the final burst, its sound
// and the wider light; the end of the final clip finishes the window. The window says how each
// step looks; the sequence says when it happens.
//
// Every step is scheduled under the run that scheduled it: a new run or a cancel drops the steps
// of the run before, so a window tapped mid-flight or opened again sees none of the old timers.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/UiGeometry.h"

namespace engine {
class Component;
class Image;
class SceneObject;
}  // namespace engine

class UpgradeAnimationSequence {
public:
    static constexpr float TokenFlight = 0.17f;    // start of a flight to its burst
    static constexpr float PauseAfterClip = 0.2f;  // end of a clip to the next step
    static constexpr float EndEffectTime = 0.73f;  // start of the final clip to the final burst
    static constexpr int BurstSound = 2008, FinalSound = 2009;
    static constexpr int StartPointCount = 6;
    static const std::array<engine::Vector3, StartPointCount>& StartPoints();

    static constexpr const char* StartClip = "TroopAscendAnim_start";
    static constexpr const char* FlashClip = "TroopAscendAnim1";
    static constexpr const char* FinalClip = "TroopAscendAnim2";

    // How the steps look. PlayClip must call `ended` once when the clip ends.
    struct Stage {
        std::function<void(const std::string& clip, std::function<void()> ended)> PlayClip;
        std::function<void(int entry, const engine::Vector3& from)> FlyToken;
        std::function<void()> Burst;
        std::function<void()> FinalBurst;
        std::function<void(int soundId)> Sound;
        std::function<void()> Finish;
    };
    // What flies: nothing (the window waits for a tap), one token per unit, or one per cost entry
    // with the flash clip a frame after its burst.
    enum class Tokens { None, PerUnit, PerCostEntry };

    UpgradeAnimationSequence();

    // What every window's steps share: a burst copied from its source under its holder at the
    // screen's centre, and the token's dark overlay fading in while it flies (each change only
    // while `current` still answers true).
    static void PlayEffect(engine::SceneObject* holder, engine::SceneObject* source, float scale);
    static void FadeToken(engine::Image* black, engine::Component* host, std::function<bool()> current);

    // Starts a run of `count` tokens; the run before it is dropped.
    void Begin(Stage stage, int count, Tokens tokens);
    // Drops every step still scheduled.
    void Cancel();
    // Runs `step` after `seconds` of scaled time, unless the run is dropped before (a window that
    // plays no sequence of its own still times its steps under the run).
    void Schedule(float seconds, std::function<void()> step) { after(seconds, std::move(step)); }
    int index() const { return index_; }
    int count() const { return count_; }

private:
    void after(float seconds, std::function<void()> step);
    std::function<void()> inRun(std::function<void()> step);
    void chooseStep();
    void tokenStep();
    void arrival();
    void endSequence();

    Stage stage_;
    Tokens tokens_ = Tokens::None;
    int count_ = 0;
    int index_ = 0;
    // The current run's number; a step of another run finds it changed and does nothing.
    std::shared_ptr<std::uint64_t> run_;
};
