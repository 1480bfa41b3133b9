#pragma once
// The pulse presentation of the hero upgrade show: the same token flights as the show (1115), but
// the hero's body pulses on every arrival and flashes white through its fill, each step hands on
// through its tween's finished event, and the end is a tremor, a shrink and grow, the final burst
// and a slow swell with the light. It runs no callback; its end closes the show's window (1115).
// Nothing registers or opens it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/rules/DiaoLuoZhushou.h"
#include "engine/Material.h"
#include "features/viewparts/UpgradeShowWindow.h"
#include "state/WindowParams.h"

class HeroData;
namespace engine {
class SkeletonGraphic;
}

class Window_HeroAnimationScript : public UpgradeShowWindow {
public:
    struct Param {
        std::shared_ptr<::HeroData> HeroData;
        std::vector<std::shared_ptr<::HeroData>> HeroLevelEats;
        std::vector<QingQiuJiChuShuJu> ReqBaseDatas;
        ::OpenHeroAnimationType OpenHeroAnimationType = ::OpenHeroAnimationType::HeroLevelUp;
    };
    static constexpr int ShowWindowId = 1115;
    static constexpr float FlashStep = 0.04f;

    bool IsFullScreen() override { return false; }
    void closeUI() override;

    int Heroindex() const { return Heroindex_; }
    int Tokenindex() const { return Tokenindex_; }
    engine::SceneObject* body() const { return Image_Body; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void endpassIntoEffect();
    void setHeroLevelUpAnimation();
    void setHeroAscendedAnimation();
    void flyFrom(IconType set, const std::string& icon);
    void onHandleUtweenPosition();
    void onHandleUtweenScaleUp();
    void onHandleUtweenScaleDown();
    void loadOnceEffect();
    void loadLastEffect();
    void setLastEffect1111();
    void onHandleLastEffect2();
    void closeOnSwell();
    // The fill phase stepped through `phases`, FlashStep apart.
    void flash(std::vector<float> phases);
    // The body's scale tween from `from` to `to` in `seconds`, `then` on its end.
    void pulse(float from, float to, float seconds, void (Window_HeroAnimationScript::*then)(), bool loop = false);
    void stopBody();
    int modeIndex() const;
    int modeCount() const;
    void readMaterial();
    // Runs `step` after `seconds` (0: the next frame), unless the window moved on since.
    void after(float seconds, std::function<void()> step);

    Param param_;
    int Heroindex_ = 0, Tokenindex_ = 0;
    std::uint64_t run_ = 0;
    engine::SceneObject* Image_Body = nullptr;
    UTweenScale* UTweenScaleBody = nullptr;
    engine::SkeletonGraphic* skeletonGraphic = nullptr;
    engine::MaterialPtr bodyMaterial;
    void (Window_HeroAnimationScript::*bodyEnd_)() = nullptr;
};
