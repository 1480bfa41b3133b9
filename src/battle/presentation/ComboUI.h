#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include <functional>

#include "engine/Vector3.h"

namespace engine {
class SceneObject;
class Text;
class RectTransform;
}  // namespace engine

// The battle screen's combo counter ("Battle/ComboUI"): the running combo count and its attack
// multiplier. Each new combo step pops the count block and flashes the white copies laid over the
// texts; the end of the combo fades it out and hides it. Without a bound view it keeps its state only.
class ComboUI {
public:
    static constexpr const char* TemplatePath = "Battle/ComboUI";
    static constexpr float kPopScale = 1.4f;
    static constexpr float kHoldSeconds = 0.33f;
    static constexpr float kAlphaStep = 0.05f;
    static constexpr int kPopFrames = 2;
    static constexpr int kSettleFrames = 19;
    static constexpr float kSettleSeconds = 3.0f;
    static constexpr float kExtraPerCombo = 0.07f, kExtraCap = 0.56f;
    inline static const engine::Vector2 AttackStart{-100.0f, -35.0f}, AttackShown{10.0f, -35.0f},
        AttackGone{130.0f, -35.0f};

    ComboUI() = default;
    ComboUI(const ComboUI&) = delete;
    ComboUI& operator=(const ComboUI&) = delete;
    ~ComboUI();

    // The counter's view; its parts are found here, once.
    void Bind(engine::SceneObject* view);

    // Shows the counter, or bumps it, for combo count num; nothing below 2.
    void play(std::int32_t num);
    // Fades the counter out and hides it; nothing while it is not showing.
    void playStopAnim();

    // The multiplier's text for a combo count ("1.1" for 2, "2.0" for 11, "11" for 101).
    static std::string MultiplierText(std::int32_t num);

    bool firstPlay = true;

    engine::SceneObject* view() const { return view_.get(); }
    engine::RectTransform* CombRectTransform = nullptr;
    engine::RectTransform* AttackRectTransform = nullptr;
    engine::Text *ComboText = nullptr, *ComboNumText = nullptr, *AttTxtG = nullptr, *AttackNumText = nullptr;
    engine::Text *ComboTextW = nullptr, *ComboNumTextW = nullptr, *AttNumTxtGW = nullptr, *AttackNumTextW = nullptr;

private:
    void pop(float extra, bool first);
    void stopTweens();
    // A frame-by-frame loss of alpha on the given texts for kHoldSeconds, then `then`.
    void fadeFrames(bool whites, std::function<void()> then);
    static void fadeStep(std::weak_ptr<ComboUI*> weak, int run, float until, bool whites, std::function<void()> then);
    bool current(int run) const { return view_ && run == run_; }

    engine::WeakRef<engine::SceneObject> view_;
    int run_ = 0;
    // Steps already scheduled hold this and stop once the counter is gone.
    std::shared_ptr<ComboUI*> self_ = std::make_shared<ComboUI*>(this);
};
