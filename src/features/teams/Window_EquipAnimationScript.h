#pragma once
// The upgrade animation window after a level-up reply (equipment 1843; the troop window 11260 is
// the same window under its own id): the upgraded unit revealed by the opening clip, one token per
// consumed troop or cost entry on the shared sequence, then the opener's callback, which opens the
// result window. A tap on the window ends it at once and runs the callback; the back key or the
// modal background closes it without the callback.
#include <memory>
#include <vector>

#include "features/teams/UpgradeAnimationSequence.h"
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class TroopData;
namespace engine {
class Animation;
}
class UTweenPosition;
class UTweenScale;

class Window_EquipAnimationScript : public DialogWindow {
public:
    using Param = WindowParams::EquipAnimation;
    static constexpr int Id = 1843;

    bool IsFullScreen() override { return true; }

    // Ends the window: the callback once, then its own hide.
    void closeUI();

    const Param& param() const { return param_; }
    const UpgradeAnimationSequence& sequence() const { return sequence_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    OpenHeroAnimationType mode() const { return static_cast<OpenHeroAnimationType>(param_.OpenHeroAnimationType); }
    std::vector<std::shared_ptr<TroopData>> eats() const;
    int costEntries() const;
    UpgradeAnimationSequence::Stage stage();
    void OnHandlePos();
    void flyToken(int entry, const engine::Vector3& from);
    void fadeToken();
    void playEffect(engine::SceneObject* holder, const char* name, float scale);
    void stopAll();

    Param param_;
    UpgradeAnimationSequence sequence_;
    std::uint64_t fadeRun_ = 0;
    engine::SceneObject* ItemTroop = nullptr;
    engine::Animation* mContentRootObjAnim = nullptr;
    engine::SceneObject* troopImages_[4] = {};
    engine::SceneObject* Image_EquipIcon = nullptr;
    engine::SceneObject* effectObject = nullptr;
    engine::SceneObject* Image_Token = nullptr;
    engine::Image* Image_Black = nullptr;
    engine::SceneObject* Rect_OnceEffectPos = nullptr;
    engine::SceneObject* Rect_LastEffectPos = nullptr;
    GameButton* GameButton_Close = nullptr;
    UTweenScale* UTweenScaleLight = nullptr;
    UTweenPosition* UTweenPositionTok = nullptr;
};

// The troop level-up animation (11260): the window above with the troop's record.
class Window_TroopAnimationScript : public Window_EquipAnimationScript {
public:
    static constexpr int Id = 11260;
};
