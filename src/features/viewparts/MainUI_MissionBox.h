#pragma once
#include <cstdint>
#include <optional>

#include "config/tables/ConfBoxTask.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "protocol/schema/records.pb.h"
#include "ui/GameButton.h"

// One timed mission box, filled from its server record: waiting for a new mission (a count-down,
// a skip for gems), active (progress toward the target, claimed when reached) or cooling down.
// The HUD shows the boxes of types 1 to 3; the raids window the box of type 4. Its widgets are
// the children of its object by name; the refresh-now mark, the cool-down text and the icon
// animation may be left out.
class MainUI_MissionBox : public engine::Copyable<MainUI_MissionBox> {
public:
    // Running: the box waits for its timer; CoolingDown: done and cooling; Open: its task runs.
    using State = ConfBoxTask::BoxPhase;
    static State StateOf(const msg::DBoxMission& data);
    void InitData(const msg::DBoxMission& data);
    void OnBox();
    void OnSliderBox() { OnBox(); }
    void refreshUI();
    // The once-a-second work of the per-frame tick (public for the tests' clock).
    void Tick();

    const std::optional<msg::DBoxMission>& serverData() const { return serverData_; }
    std::int32_t haveSecond = 0;
    std::int32_t CDSecond = 0;
    std::int32_t BossCDSecond = 0;

    GameButton *Slider_BoxBtn = nullptr, *BoxClick = nullptr;
    engine::Slider* Slider_Box = nullptr;
    engine::SceneObject* box_effect_reward_light = nullptr;
    engine::Image *Background = nullptr, *BoxIconImage = nullptr, *RefreshNowImage = nullptr;
    engine::Animation* BoxIconAnimation = nullptr;
    engine::Text *Text_BoxProgressNums = nullptr, *Text_BoxDesc = nullptr, *Text_AlanLeaveTime = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void bind();
    void fillProgress(const ConfBoxTask& t, const msg::DBoxMission& data);
    void colour(bool on);
    void sendSkip();

    std::optional<msg::DBoxMission> serverData_;
    float oldTime = -1.0f;
    bool bound_ = false;
    bool wired_ = false;
};
