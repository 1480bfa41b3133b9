#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class Text;
}  // namespace engine

// The ten-second count-down at the end of a timed battle ("Battle/TenCdUI"): shown, it pops its
// number once a second with a tick, the last three large, and hides itself when the 0 would show
// or the battle has finished. Hidden, it stops and keeps the number it reached, so showing it
// again carries on from there. Its owner only shows and hides it.
class TenCdUI : public engine::Copyable<TenCdUI> {
public:
    static constexpr const char* TemplatePath = "Battle/TenCdUI";
    static constexpr int kTickSound = 2019;
    inline static const engine::Vector3 normalFont{1.0f, 1.0f, 1.0f};
    inline static const engine::Vector3 bigFont{1.8f, 1.8f, 1.8f};
    static constexpr float scaleTime = 0.3f;
    static constexpr float intervalTime = 0.4f;

    engine::Text* cdText = nullptr;
    // The number the next tick shows.
    int times = 10;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void tick();
    void stopPop();
};
