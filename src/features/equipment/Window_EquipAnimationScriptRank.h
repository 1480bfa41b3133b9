#pragma once
// The equipment rank-up animation (1844): the ranked piece's icon in the light for 2 s, then the
// opener's callback, which opens the rank-up result (3104). A tap or the back key ends it at once
// and runs the callback; a timer of an earlier opening never reaches a later one.
#include "features/viewparts/UpgradeAnimationSequence.h"
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

namespace engine {
class Animation;
}

class Window_EquipAnimationScriptRank : public DialogWindow {
public:
    using Param = WindowParams::HeroAnimation;
    static constexpr int Id = 1844;
    static constexpr float AutoClose = 2.0f;

    bool IsFullScreen() override { return true; }
    void closeUI();
    bool isClose() const { return isClose_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnBack() override;
    void OnClose() override;

private:
    Param param_;
    bool isClose_ = false;
    UpgradeAnimationSequence sequence_;
    engine::SceneObject* PosObj2 = nullptr;
    engine::Animation* PosObjAnim = nullptr;
    engine::SceneObject* EquipIcon = nullptr;
    engine::SceneObject* effectObject = nullptr;
    engine::SceneObject* Rect_OnceEffectPos = nullptr;
    engine::SceneObject* Rect_LastEffectPos = nullptr;
    engine::SceneObject* mHeroLevelUpResultItem = nullptr;
    GameButton* GameButton_Close = nullptr;
};
