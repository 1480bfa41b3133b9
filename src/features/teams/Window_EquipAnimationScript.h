#pragma once
// The upgrade animation window after a level-up reply (equipment 1843; the troop window 11260 is
// the same window under its own id): the upgraded unit revealed by the opening clip, one token per
// consumed troop or cost entry on the shared sequence, then the opener's callback, which opens the
// result window. A tap on the window ends it at once and runs the callback; the back key or the
// modal background closes it without the callback.
#include <memory>
#include <vector>

#include "features/viewparts/UpgradeShowWindow.h"
#include "state/WindowParams.h"

class TroopData;

class Window_EquipAnimationScript : public UpgradeShowWindow {
public:
    using Param = WindowParams::EquipAnimation;
    static constexpr int Id = 1843;

    // Ends the window: the callback once, then its own hide.
    void closeUI() override;

    const Param& param() const { return param_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    OpenHeroAnimationType mode() const { return static_cast<OpenHeroAnimationType>(param_.OpenHeroAnimationType); }
    std::vector<std::shared_ptr<TroopData>> eats() const;
    int costEntries() const;
    std::pair<IconType, std::string> tokenIcon(int entry) const;

    Param param_;
    engine::SceneObject* ItemTroop = nullptr;
    engine::SceneObject* troopImages_[4] = {};
    engine::SceneObject* Image_EquipIcon = nullptr;
};

// The troop level-up animation (11260): the window above with the troop's record.
class Window_TroopAnimationScript : public Window_EquipAnimationScript {
public:
    static constexpr int Id = 11260;
};
