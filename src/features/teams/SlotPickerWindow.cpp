/*
 * Runs a slot picker from opening to closing. OnData reads the record that the header, the slides
 * and OnOpen depend on; OnOpen then points the shared edit model at the slot, starts the slides
 * and subscribes to edit changes. The end of the bottom slide steers the windows: sliding in ends
 * with the editor hidden, sliding out ends with the picker hidden, after closeUI has already shown
 * the editor again. OnClose drops the handlers and, unless the other picker has taken over, ends
 * the slot operation in the model.
 */
#include "features/teams/SlotPickerWindow.h"

#include <cmath>

#include "config/tables/ConfHuman.h"
#include "config/tables/ConfSpecialAttack.h"
#include "engine/Format.h"
#include "engine/Tweens.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/EditTeamLaunch.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "foundation/UTweener.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
// Team ids fall into three ranges: below 101 the normal teams, 101 to 200 the special attack
// teams, above 200 the alliance war teams.
constexpr std::int32_t kFirstSpecialTeam = 101, kLastSpecialTeam = 200;
}  // namespace

void SlotPickerWindow::OnInit() {
    DialogWindow::OnInit();
    OnClick(Bind<GameButton>(confirmPath_), [this] { closeUI(); });
    edit_team_launch::WireTeamTips(Bind<GameButton>("Rect_TeamInfo/Image_LeftBg"), Bind<GameButton>("Rect_TeamInfo/Image_RightBg"));
    // The end of this slide hides the editor or the picker, so slideIn and closeUI run the end
    // handlers directly when it is missing. The top slide only moves and needs no such fallback.
    bottomSlide_ = Bind<UTweenPosition>(bottomSlidePath_);
    topSlide_ = Bind<UTweenPosition>("Rect_Top/Image_BgOK");
}

void SlotPickerWindow::OnData() {
    DialogWindow::OnData();
    // The reset comes first so that whatever ReadParam leaves alone holds its default and not a
    // value from the previous opening.
    param_ = Param{};
    ReadParam(param_);
    const ConfSpecialAttack::TeamStarLimits limits = ConfSpecialAttack::LimitsOf(param_.specialAttackSn);
    heroLimitStar_ = limits.heroStar;
    troopLimitStar_ = limits.troopStar;
    setHeader();
}

void SlotPickerWindow::setHeader() {
    auto* name = Bind<engine::RectTransform>("Rect_TeamInfo/Text_TeamName");
    auto* title = Bind<engine::Text>("Rect_TeamInfo/Text_TeamTitle");
    const auto placeName = [name](float y) {
        if (name) name->SetAnchoredPosition({name->anchoredPosition().x, y});
    };
    const std::int32_t team = param_.TeamID;
    // The outer ranges are tested first, which leaves 101 to 200 for the last branch: team 201
    // goes here, team 3 to the second branch and team 150 to the last.
    if (team > kLastSpecialTeam) {
        hero_view::Show(Bind("Rect_TeamInfo/NormalTeam"), false);
        hero_view::Show(title, false);
        placeName(-35);
        SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamName"),
                EditTeamNewModel::GetAllianceWarTeamName(static_cast<TeamType>(team)));
    } else if (team < kFirstSpecialTeam) {
        hero_view::Show(Bind("Rect_TeamInfo/NormalTeam"), true);
        hero_view::Show(title, false);
        placeName(10);
        SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamName"),
                LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_03", team));
        if (auto* marker = Bind<engine::RectTransform>("Rect_TeamInfo/NormalTeam/Image_Now")) {
            const float y = keepsMarkerHeight() ? marker->anchoredPosition().y : -12.0f;
            // Neighbouring teams are 50 apart and team 3 is the centre: team 1 gives -100, team 3
            // gives 0 and team 5 gives 100.
            marker->SetAnchoredPosition({static_cast<float>(team * 50 - 150), y});
        }
    } else {
        hero_view::Show(Bind("Rect_TeamInfo/NormalTeam"), false);
        hero_view::Show(title, true);
        placeName(-35);
        // Without the row both texts keep what they showed.
        if (const auto special = ConfSpecialAttack::Get(param_.specialAttackSn)) {
            SetText(title, Text(special->specialTeamTitle));
            SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamName"), Text(special->specialTeamName));
        }
    }
}

void SlotPickerWindow::OnOpen() {
    DialogWindow::OnOpen();
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // The slot rows read these two from the model, for the highlight and for writing an emptied
    // slot, so they must be set before rows are drawn for this opening.
    model.OperateTeamId = param_.TeamID;
    model.OperatePosition = param_.OperatePosition;
    slideIn();
    auto& bus = NotificationManager::Instance();
    // Removing before adding keeps a single subscription, so one change does not redraw twice.
    bus.Remove("ApplicationCMD_REFRESH_EDIT_TEAM", onRefresh_);
    bus.Add("ApplicationCMD_REFRESH_EDIT_TEAM", onRefresh_);
}

void SlotPickerWindow::OnClose() {
    DialogWindow::OnClose();
    for (UTweenPosition* slide : {bottomSlide_, topSlide_}) {
        if (!slide) continue;
        // Both handlers go, whichever slide was running, so that a slide cut short by the close
        // cannot hide a window later.
        slide->onFinished.Remove(onBottomIn_);
        slide->onFinished.Remove(onBottomOut_);
        slide->SetEnabled(false);
    }
    NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_EDIT_TEAM", onRefresh_);
    // The slot operation is the picker's and ends with it. A picker closed before its slide-in hid
    // the editor leaves the editor open as it stood, not opened afresh (which ends the operation
    // too): its slots, drawn again, would offer a take-out whose emptied slot it never redraws. The
    // other picker, opened in this one's place, carries the operation on.
    for (int picker : {WindowType::Window_ChangeHeroForEditTeam_New, WindowType::Window_ChangeTroopForEditTeam_New})
        if (picker != UIWindow::Id && UITwoManager::IsActive(picker)) return;
    EditTeamNewModel::Instance().CancelEditTeamOperate();
}

void SlotPickerWindow::OnBack() {
    DialogWindow::OnBack();
    closeUI();
}

TeamData& SlotPickerWindow::showTeam() { return EditTeamNewModel::Instance().GetShowTeamData(param_.TeamID); }

// ---- slides ----

void SlotPickerWindow::slideIn() {
    if (topSlide_) {
        topSlide_->SetEnabled(true);
        topSlide_->PlayForward();
    }
    if (!bottomSlide_) {
        onBottomIn();
        return;
    }
    // An out handler left from an interrupted close would hide the picker at the end of this
    // slide-in. The in handler is removed before it is added so that it runs once.
    bottomSlide_->onFinished.Remove(onBottomOut_);
    bottomSlide_->onFinished.Remove(onBottomIn_);
    bottomSlide_->onFinished.Add(onBottomIn_);
    bottomSlide_->SetEnabled(true);
    bottomSlide_->PlayForward();
}

void SlotPickerWindow::onBottomIn() {
    if (bottomSlide_) bottomSlide_->onFinished.Remove(onBottomIn_);
    // A zero EditTeamWindow means there is no editor beneath to hide; closeUI makes the same test
    // before showing it.
    if (param_.EditTeamWindow) UITwoManager::HideWindow(param_.EditTeamWindow);
}

void SlotPickerWindow::closeUI() {
    if (topSlide_) {
        topSlide_->SetEnabled(true);
        topSlide_->PlayBackward();
    }
    if (bottomSlide_) {
        // This matters when the picker is closed during its slide-in: the in handler, still
        // waiting, would hide the editor at the end of the slide-out, just after it was shown
        // again.
        bottomSlide_->onFinished.Remove(onBottomIn_);
        bottomSlide_->onFinished.Remove(onBottomOut_);
        bottomSlide_->onFinished.Add(onBottomOut_);
        bottomSlide_->SetEnabled(true);
        bottomSlide_->PlayBackward();
    }
    // The editor is shown before this picker's slide-out ends.
    if (param_.EditTeamWindow) UITwoManager::ShowWindow(param_.EditTeamWindow, param_.Data);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
    // With no slide to report its end, the picker is hidden here, after the editor is shown and
    // the guide has moved on.
    if (!bottomSlide_) onBottomOut();
}

void SlotPickerWindow::onBottomOut() {
    if (bottomSlide_) bottomSlide_->onFinished.Remove(onBottomOut_);
    UITwoManager::HideWindow(UIWindow::Id);
}

void SlotPickerWindow::SetTeamInfo(const std::function<void(HeroAndSoldierItem_New&, std::int32_t)>& fill) {
    engine::SceneObject* strip = Bind("Rect_HeroTroop/HeroTroopGroup");
    if (!strip) return;
    for (std::int32_t position = 1; position <= 5; ++position) {
        HeroAndSoldierItem_New* slot = nullptr;
        // Positions count from 1 and children from 0, so position 3 is child 2. Rows already in
        // the strip are reused and only filled again.
        if (strip->childCount() >= position) slot = strip->GetChild(position - 1)->GetComponent<HeroAndSoldierItem_New>();
        if (!slot) slot = HeroAndSoldierItem_New::CreateItem(strip);
        if (!slot) return;
        slot->gameObject().SetActive(true);
        fill(*slot, position);
    }
}

// ---- power and cost ----

void SlotPickerWindow::SetPowerAndCost(bool animate) {
    std::int32_t cost = 0, power = 0;
    showTeam().GetTeamCostAndPower(cost, power);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_RightBg/Text_TeamCost"),
            engine::Format("{0}/{1}", cost, ConfHuman::TeamCostLimit(PlayerModel::Instance().Level)));
    auto* powerText = Bind<engine::Text>("Rect_TeamInfo/Image_LeftBg/Text_TeamPower");
    // lastPower_ is the figure set by the previous call: 1000 followed by 1200 counts up and ends
    // with the up arrow. An equal figure takes the other branch, so here not rising means falling.
    if (animate && power != lastPower_) {
        const bool rose = power > lastPower_;
        // The earlier count is ended before the new one starts, or both would write to the same
        // text.
        if (mScoreSequence_) mScoreSequence_->Kill(true);
        mScoreSequence_ = engine::Tweens::Value(static_cast<float>(lastPower_), static_cast<float>(power), kCountSeconds,
                                                [powerText](float v) {
                                                    // Steps between whole numbers are cut down, so
                                                    // 1049.7 reads 1049.
                                                    SetText(powerText, std::to_string(static_cast<std::int64_t>(std::floor(v))));
                                                },
                                                this);
        // The count runs in float; its end shows the team's own figure, which a float may not hold.
        mScoreSequence_->OnComplete([this, rose, powerText, power] {
            SetText(powerText, std::to_string(power));
            rose ? upTeamPower() : downTeamPower();
        });
    } else {
        // A count still running would write its next step over the figure set below.
        if (mScoreSequence_) mScoreSequence_->Kill();
        SetText(powerText, std::to_string(power));
    }
    // Stored at once and not at the end of the count, so a change in mid-count starts from the
    // newest target: if 1100 arrives while 1000 is counting to 1200, the next count runs from 1200
    // down to 1100.
    lastPower_ = power;
}

namespace {
// The arrow fades from full to nothing while it travels between the two heights.
void playArrow(engine::SceneObject* arrow, engine::Vector3 from, engine::Vector3 to) {
    if (!arrow) return;
    if (auto* alpha = arrow->GetComponent<UTweenAlpha>()) {
        alpha->from = 1;
        alpha->to = 0;
        alpha->SetEnabled(true);
        alpha->Play(true);
    }
    if (auto* move = arrow->GetComponent<UTweenPosition>()) {
        move->from = from;
        move->to = to;
        move->SetEnabled(true);
        move->Play(true);
    }
}
}  // namespace

void SlotPickerWindow::upTeamPower() {
    // The opposite arrow is hidden first, so a rise soon after a fall does not show both.
    hero_view::Show(Bind("Rect_TeamInfo/Image_Down"), false);
    hero_view::Show(Bind("Rect_TeamInfo/Image_Up"), true);
    playArrow(Bind("Rect_TeamInfo/Image_Up"), {-196, -37, 0}, {-196, 37, 0});
}

void SlotPickerWindow::downTeamPower() {
    hero_view::Show(Bind("Rect_TeamInfo/Image_Up"), false);
    hero_view::Show(Bind("Rect_TeamInfo/Image_Down"), true);
    // The fall runs from 37 to -30, 67 units, a little shorter than the 74 units of the rise.
    playArrow(Bind("Rect_TeamInfo/Image_Down"), {-196, 37, 0}, {-196, -30, 0});
}
