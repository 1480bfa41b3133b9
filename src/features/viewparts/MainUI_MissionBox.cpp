/*
 * Drives one mission box of the main screen: its icon, bar, countdown and tap. InitData stores the
 * server's record and paints the box by the state StateOf derives from its two times. Update calls
 * Tick about once a second, which rewrites the countdown; when a time runs out, Tick zeroes it in
 * the stored record and passes a copy through InitData, so the box changes state without a new
 * message. OnBox works from the same record and from the seconds Tick last computed. Claims and
 * skips are just requests, and the box is not repainted when they are sent.
 */
#include "features/viewparts/MainUI_MissionBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Format.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/hud/HudWindowParams.h"
#include "features/missions/MissionModel.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/mission.pb.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

using hud::UnscaledNow;

engine::Vector2 TipAnchor(const GameButton* box) {
    // Shifts the tip right and down from the box in world units: a box at (1.0, 2.0) puts it at
    // (1.4, 1.8).
    const engine::Vector3 p = hud::WorldPosition(box);
    return {p.x + 0.4f, p.y - 0.2f};
}

void SummonTip(const std::string& title, const std::string& content, const GameButton* box) {
    TipManager::Instance().ShowSummonTip(title, content, "", "", TipAnchor(box), 1.0f);
}

}  // namespace

MainUI_MissionBox::State MainUI_MissionBox::StateOf(const msg::DBoxMission& data) {
    // The trigger time wins over the cooldown: with both set the box is Running, and it becomes
    // CoolingDown once the trigger time is zeroed. With both at 0 it is Open.
    if (data.triggertime() >= 1) return State::Running;
    return data.cdtime() < 1 ? State::Open : State::CoolingDown;
}

void MainUI_MissionBox::Awake() {
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE,
                                        MsgCallbackForVoid(this, &MainUI_MissionBox::refreshUI));
}

void MainUI_MissionBox::OnDestroy() {
    // Removal names the same object and method as Awake did; without it the manager would keep a
    // callback into a destroyed component.
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE,
                                           MsgCallbackForVoid(this, &MainUI_MissionBox::refreshUI));
}

void MainUI_MissionBox::bind() {
    // Reached from both OnEnable and InitData, because data may arrive before the box is first
    // enabled; the widgets are looked up once.
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = &gameObject();
    Slider_BoxBtn = hud::Get<GameButton>(root, "Slider_Box");
    Slider_Box = hud::Get<engine::Slider>(root, "Slider_Box");
    Background = hud::Get<engine::Image>(root, "Slider_Box/Background");
    box_effect_reward_light = hud::Child(root, "box_effect_reward_light");
    BoxClick = hud::Get<GameButton>(root, "BoxClick");
    BoxIconImage = hud::Get<engine::Image>(root, "BoxClick/BoxIconImage");
    BoxIconAnimation = hud::Get<engine::Animation>(root, "BoxClick/BoxIconImage");
    RefreshNowImage = hud::Get<engine::Image>(root, "BoxClick/RefreshNowImage");
    Text_BoxProgressNums = hud::Get<engine::Text>(root, "Slider_Box/Text_BoxProgressNums");
    Text_BoxDesc = hud::Get<engine::Text>(root, "Text_BoxDesc");
    Text_AlanLeaveTime = hud::Get<engine::Text>(root, "Text_AlanLeaveTime");
}

void MainUI_MissionBox::OnEnable() {
    bind();
    // Keeps a box that is hidden and shown again from wiring its buttons a second time.
    if (wired_) return;
    wired_ = true;
    hud::OnClick(BoxClick, {this, &MainUI_MissionBox::OnBox});
    hud::OnClick(Slider_BoxBtn, {this, &MainUI_MissionBox::OnSliderBox});
}

void MainUI_MissionBox::colour(bool on) {
    const ShaderType look = on ? ShaderType::None : ShaderType::Gray;
    if (BoxIconImage) ShaderManager::SetEffect(&BoxIconImage->gameObject().transform(), look);
    if (Slider_Box) ShaderManager::SetEffect(&Slider_Box->gameObject().transform(), look);
}

void MainUI_MissionBox::fillProgress(const ConfBoxTask& t, const msg::DBoxMission& data) {
    hud::SetText(Text_BoxProgressNums, engine::Format("{0}/{1}", data.progress(), AmountOrNone(t.targetNum)));
    // 3 of 5 fills the bar to 0.6. The casts avoid integer division, and a target that is not
    // positive gives an empty bar instead of a division by zero.
    hud::SetValue(Slider_Box, AmountOrNone(t.targetNum) > 0 ? static_cast<float>(data.progress()) / static_cast<float>(AmountOrNone(t.targetNum)) : 0.0f);
    hud::SetText(Text_BoxDesc, hud::Lang(t.boxUiName));
}

void MainUI_MissionBox::InitData(const msg::DBoxMission& data) {
    bind();
    const auto& t = ConfBoxTask::Get(data.missionsn());
    // Compares with the previous record, so it has to run before `serverData_` is overwritten.
    // Progress going from 4 to 5 on the same mission is reported if 5 reaches the target; a first
    // fill or a repeat of 5 is not.
    if (t && serverData_ && serverData_->missionsn() == data.missionsn() && serverData_->progress() < data.progress() &&
        t->ReachedTarget(data.progress()))
        DataCollectionManager::Instance().TaskDataCollection(60100, std::to_string(data.missionsn()));
    hud::SetActive(Text_BoxDesc, false);
    hud::SetActive(Text_AlanLeaveTime, false);
    // Stopped on every fill; only an open box that has reached its target starts it again below.
    if (BoxIconAnimation) BoxIconAnimation->SetEnabled(false);
    serverData_ = data;
    // A running box never calls fillProgress, so its bar stays at this zero while the label shows
    // the countdown.
    hud::SetValue(Slider_Box, 0.0f);
    // The record is kept even when the mission has no config row, but nothing more is painted and
    // OnBox ignores taps.
    if (!t) return;
    const std::string waitingIcon(t->WaitingIcon());
    switch (StateOf(data)) {
        case State::Running:
            // Writes the countdown at once and refreshes `haveSecond`. If the wait is over, it
            // calls InitData again with the trigger time at 0, so the nesting cannot repeat. The
            // check after it then keeps this outer call from painting the waiting look over the
            // new one.
            Tick();
            // A wait that was already over has filled the box again as what it is now.
            if (StateOf(*serverData_) != State::Running) return;
            colour(false);
            hud::SetActive(RefreshNowImage, true);
            hud::SetActive(box_effect_reward_light, false);
            hud::SetIcon(BoxIconImage, IconType::MainUI, waitingIcon);
            hud::SetIcon(Background, IconType::Public, std::string(t->BackgroundBar(State::Running)));
            break;
        case State::Open: {
            const bool reached = t->ReachedTarget(data.progress());
            hud::SetActive(Text_BoxDesc, true);
            fillProgress(*t, data);
            colour(true);
            hud::SetActive(RefreshNowImage, false);
            hud::SetActive(box_effect_reward_light, reached);
            hud::SetIcon(BoxIconImage, IconType::MainUI, t->icon);
            hud::SetIcon(Background, IconType::Public, std::string(t->BackgroundBar(State::Open)));
            if (reached && BoxIconAnimation) {
                BoxIconAnimation->SetEnabled(true);
                BoxIconAnimation->Play();
            }
            break;
        }
        case State::CoolingDown:
            BossCDSecond = hud::SecondsUntil(data.cdtime());
            // A cooldown that has already passed leaves the label hidden; the next Tick clears the
            // time and repaints the box as open.
            if (BossCDSecond > 0 && Text_AlanLeaveTime) {
                hud::SetActive(Text_AlanLeaveTime, true);
                hud::SetText(Text_AlanLeaveTime, TimeHelper::ToTimeText4(BossCDSecond));
            }
            // A rare box keeps its colours while cooling down because OnBox still lets it try a
            // claim in that state.
            colour(t->IsRare());
            hud::SetActive(RefreshNowImage, false);
            hud::SetActive(box_effect_reward_light, false);
            hud::SetIcon(BoxIconImage, IconType::MainUI, waitingIcon);
            hud::SetIcon(Background, IconType::Public, std::string(t->BackgroundBar(State::CoolingDown)));
            fillProgress(*t, data);
            break;
    }
    // Runs after the switch so that this type's text replaces the one fillProgress set, and shows
    // in the running and cooling states too, where the description is otherwise hidden.
    if (data.type() == 4) {
        hud::SetActive(Text_BoxDesc, true);
        hud::SetText(Text_BoxDesc, hud::Lang(t->rewardsTitle));
    }
}

void MainUI_MissionBox::Update() {
    // Unscaled time keeps the countdown going when the game's time scale changes. A negative
    // `oldTime` lets the first frame through at once.
    const float now = UnscaledNow();
    if (oldTime >= 0.0f && now - oldTime < 1.0f) return;
    oldTime = now;
    Tick();
}

void MainUI_MissionBox::Tick() {
    if (!serverData_) return;
    msg::DBoxMission& data = *serverData_;
    if (data.triggertime() >= 1) {
        haveSecond = hud::SecondsUntil(data.triggertime());
        if (haveSecond < 1) {
            data.set_triggertime(0);
            // `data` refers to the stored record, which InitData assigns to, so a separate copy is
            // passed.
            const msg::DBoxMission copy = data;
            InitData(copy);
        } else {
            hud::SetText(Text_BoxProgressNums, TimeHelper::ToTimeText4(haveSecond));
        }
        // A running box leaves its cooldown untouched; that is looked at only after the trigger
        // time is gone.
        return;
    }
    if (data.cdtime() > 0) {
        BossCDSecond = hud::SecondsUntil(data.cdtime());
        if (BossCDSecond > 0 && Text_AlanLeaveTime) {
            hud::SetText(Text_AlanLeaveTime, TimeHelper::ToTimeText4(BossCDSecond));
        } else {
            // With both times at 0 StateOf returns Open, so the refill shows progress and, if the
            // target is reached, the reward light.
            data.set_cdtime(0);
            const msg::DBoxMission copy = data;
            InitData(copy);
        }
    }
}

void MainUI_MissionBox::sendSkip() {
    // Runs when the skip tip is accepted, so the type comes from the record held at that moment,
    // not from the one shown when the tip opened.
    if (!serverData_) return;
    msg::CSBoxMissionRefreshNow request;
    request.set_boxmissiontype(serverData_->type());
    Functions::Net::Send(request, true);
}

void MainUI_MissionBox::OnBox() {
    if (!serverData_) return;
    const msg::DBoxMission& data = *serverData_;
    const auto& t = ConfBoxTask::Get(data.missionsn());
    if (!t) return;
    const State state = StateOf(data);
    const MissionModel& missions = MissionModel::Instance();
    if (state == State::Running) {
        // A skip is offered when no refill time is pending or some refreshes are left; otherwise
        // the tip tells how long until the next one.
        if (missions.NextAddTime < 1 || missions.RefreshAmount > 0) {
            if (data.type() == 4) return;
            // Priced from the remaining seconds of the last Tick, the same value the label shows.
            const std::int32_t price = t->SkipCost(haveSecond);
            TipManager::Instance().ShowMissionBoxTip(hud::Lang("ui_tips_title_WantedSkip"), TipAnchor(BoxClick),
                                                     [this] { sendSkip(); }, 1.0f, price);
        } else {
            CDSecond = hud::SecondsUntil(missions.NextAddTime);
            SummonTip(LanguageManager::Instance().GetLanguageText("wanted_mission_skip_desc_001",
                                                                  TimeHelper::ToTimeText4(CDSecond)),
                      "", BoxClick);
        }
        return;
    }
    const bool rare = t->IsRare();
    // Rare boxes enter here while cooling down as well; other cooling boxes fall through to the
    // tip at the end.
    if (state == State::Open || rare) {
        if (t->CanClaim(state, data.progress())) {
            // The request names the box by type, while the statistics event carries the mission
            // number.
            msg::CSBoxMissionComplete request;
            request.set_boxmissiontype(data.type());
            Functions::Net::Send(request, true);
            DataCollectionManager::Instance().TaskDataCollection(60101, std::to_string(data.missionsn()));
        } else if (data.type() == 2 && !rare) {
            // An unknown medal level leaves the rank name empty, and the tip still opens.
            const auto& rank = ConfRaidRank::Get(PlayerModel::Instance().MedalLevel);
            SummonTip(hud::Lang(t->boxTitle),
                      engine::Format("{0} {1}", hud::Lang(t->rewardsTitle), rank ? hud::Lang(rank->name) : std::string()),
                      BoxClick);
        } else if (data.type() == 4) {
            param::Window_ChapterBoxScript box;
            box.confBoxTask = t;
            box.boxIcom = t->icon;
            WindowMemoryManager::ShowWindow(1301, {}, 1303, box);
        } else {
            SummonTip(hud::Lang(t->boxTitle), hud::Lang(t->rewardsTitle), BoxClick);
        }
        return;
    }
    SummonTip(hud::Lang("ui_tips_title_WantedTitans"), hud::Lang("ui_tips_content_WantedTitansOff"), BoxClick);
}

void MainUI_MissionBox::refreshUI() {
    // A language change can arrive before the widgets are bound or any record is stored; there is
    // nothing to translate then.
    if (!Text_BoxDesc || !serverData_) return;
    if (const auto& t = ConfBoxTask::Get(serverData_->missionsn())) hud::SetText(Text_BoxDesc, hud::Lang(t->boxUiName));
}
