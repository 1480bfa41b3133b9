#pragma once
// The hero upgrade show (1115) after a level-up or ascend reply: the hero's still body revealed by
// the opening clip, one token per eaten hero or cost entry flying in on the shared upgrade
// timeline, then the opener's callback, which opens the result window. Without a hero it shows the equipment's icon
// and ends by itself after two seconds. A tap or the back key ends it at once with the callback.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/viewparts/UpgradeShowWindow.h"
#include "state/WindowParams.h"

class HeroData;
class SummonHeroColorControl;
namespace engine {
class SkeletonGraphic;
}

class Window_HeroAnimationScriptNew : public UpgradeShowWindow {
public:
    using Param = WindowParams::HeroAnimation;
    static constexpr int Id = 1115;
    static constexpr float EquipShowTime = 2.0f;

    void closeUI() override;
    const Param& param() const { return param_; }
    bool isClose() const { return isClose_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override { closeUI(); }

private:
    std::vector<std::shared_ptr<HeroData>> eats() const;
    int costEntries() const;
    std::pair<IconType, std::string> tokenIcon(int entry) const;
    bool showHero(const HeroData& hero);
    void showEquipment();

    Param param_;
    bool isClose_ = false;
    std::uint64_t opening_ = 0;
    engine::SceneObject* PosObj2 = nullptr;
    engine::SceneObject* EquipIcon = nullptr;
    SummonHeroColorControl* heroColorControl_ = nullptr;
    engine::SkeletonGraphic* skeletonGraphic_ = nullptr;
};
