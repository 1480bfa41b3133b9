#pragma once
#include "engine/Object.h"
#include "ui/DialogWindow.h"

class UTweenScale;

// The guide's reward show (999): the hero the guide promises, with one more of three hearts lit at
// each of the guide's three milestones; its hero button shows that hero as a reward.
class Window_GuideReward : public DialogWindow {
public:
    static constexpr int Id = 999;
    static constexpr int kHeroSn = 4303;
    // The heart that lights at a step (1 to 3), 0 at any other step.
    static int LightingHeart(int step);

protected:
    void OnInit() override;
    void OnOpen() override;

    // The pulse of the heart that lights now.
    engine::WeakRef<UTweenScale> uTween;

private:
    void Light(engine::SceneObject& heart);
    // Stops the pulse after it has played twice.
    static void Timer(UTweenScale* tween);
    void HeroInit();
    void ClickHero();
    void CloseUi();
};
