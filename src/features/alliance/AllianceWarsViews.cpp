/*
 * Draws the war tab: the chest's progress and one row for the current war, built either as a
 * waiting row or as a contest row. A war notification runs OnUpdateView, which first rebuilds the
 * row from AllianceModel's war data and then redraws the chest. Between those refreshes a frame
 * tick, registered in OnOpen and dropped in OnClose, rewrites just the countdown texts. The rows
 * hold plain pointers into the model's war record and read it live, so that record must outlive
 * them. The war_view functions carry the drawing and prompts that the rows call on.
 */
#include "features/alliance/AllianceWarsViews.h"

#include <algorithm>
#include <cctype>

#include "battle/flow/BattleWindowParams.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "features/FeatureText.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "state/TeamData.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarize2Script.h"

using namespace alliance_view;

namespace {

using alliance_param::kAllianceWindow;
using alliance_param::kEditTeamWar;
using alliance_param::kOtherAllianceWindow;
using alliance_param::kRedTwiceNotarize;
constexpr int kWarMap = 7;
// The length the contest row's two bars share, in sizeDelta units. It is fixed here and not read
// from the layout, so a resized track needs this number changed too.
constexpr float kBarTrack = 600.F;

using feature_text::Upper;

// The text is uppercased before it is wrapped, so the colour tag itself stays as written.
std::string Yellow(std::string_view key) { return engine::Format("<color=#FFEE2D>{0}</color>", Upper(Lang(key))); }

// A missing object yields the origin, so a tip without its anchor still opens instead of reading
// through null.
engine::Vector3 WorldOf(engine::SceneObject* o) { return o ? o->transform().position() : engine::Vector3{}; }

// Pins a bar to one end of its track, taking anchoredPosition as the bar's centre measured from
// the track's centre. With a track of 600 and a width of 150, a left bar lands at -300 + 75 = -225
// and a right bar at 300 - 75 = 225. Height and vertical position are kept.
void SetWidth(engine::SceneObject* bar, float track, float width, bool fromLeft) {
    auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->SetSizeDelta({width, rect->sizeDelta().y});
    const float half = track / 2;
    rect->SetAnchoredPosition({fromLeft ? -half + width / 2 : half - width / 2, rect->anchoredPosition().y});
}

// The number picks both the background and the icon nested in it: 2 gives "Image_Bg2" and
// "Image_Bg2/Image_Icon2". Renaming either child in the row breaks the lookup.
void Flag(engine::SceneObject* row, int n, int iconBgId, int iconId) {
    const std::string bg = "Image_Bg" + std::to_string(n);
    CommonUtil::SetAllianceIconBg(Find<engine::Image>(row, bg), iconBgId);
    CommonUtil::SetAllianceIcon(Find<engine::Image>(row, bg + "/Image_Icon" + std::to_string(n)), iconId);
}

}  // namespace

namespace war_view {

// Measured against PlayerInfoModel's timestamp, which must be in the same unit as endTime.
std::string CountDown(std::int64_t endTime) {
    return TimeHelper::ToTimeText4(WholeSecondsLeft(endTime, PlayerInfoModel::Instance().CurrentTimestampMiSecond()));
}

// Each side's share is asked for with the scores swapped, and the mark is placed from the left
// share alone, so it touches both bars only while the two shares add up to 1. With a left share of
// 0.25 on a track of 600, the left bar is 150 wide and the mark sits at -300 + 150 = -150.
void SetTugOfWar(engine::SceneObject* left, engine::SceneObject* right, engine::SceneObject* mark, float track, int a, int b) {
    const float leftShare = alliance_view::TugShare(a, b), rightShare = alliance_view::TugShare(b, a);
    SetWidth(left, track, track * leftShare, true);
    SetWidth(right, track, track * rightShare, false);
    if (auto* rect = mark ? mark->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({-track / 2 + track * leftShare, rect->anchoredPosition().y});
}

void OpenAlliance(std::int64_t allianceId, std::int32_t energy) {
    alliance_param::AllianceInfo open;
    open.AllianceId = allianceId;
    open.AllianceInfoType = alliance_param::AllianceInfo::War;
    open.Energy = energy;
    // The any holds its own copy of the parameters, so nothing in the window's request points back
    // to the caller's war record.
    UITwoManager::ShowWindow(kOtherAllianceWindow, std::any(open), nullptr, -1, AlignType::None);
}

void ShowTugTip(engine::SceneObject* button) {
    const engine::Vector3 p = WorldOf(button);
    TipManager::Instance().ShowCommonTip(Lang("alliance_war_tug_title"), Lang("alliance_war_tug_desc"), {p.x, p.y - 1.3F}, 0.5F);
}

// Set without notifying, so that drawing the model's state does not set off the toggle's own
// change listeners. Image_On is a separate child and has to be switched along with it.
void SetJoin(engine::SceneObject* row, bool join) {
    if (auto* toggle = Find<engine::Toggle>(row, "Toggle_ParticipateInWars")) toggle->SetIsOnWithoutNotify(join);
    Show(Find(row, "Toggle_ParticipateInWars/Image_On"), join);
}

// The toggle as drawn stands for the player's present choice: off, or no toggle at all, means the
// click is a wish to join; on means a wish to leave.
void OnParticipateInWars(engine::SceneObject* row) {
    if (AllianceModel::Instance().WarCloseTip()) return;
    auto* toggle = Find<engine::Toggle>(row, "Toggle_ParticipateInWars");
    const bool on = toggle && toggle->isOn();
    if (!on) {
        // Drawn before the server has answered; the row's next UpdateView sets the toggle from the
        // model's JoinWar again.
        SetJoin(row, true);
        AllianceModel::Instance().CSSetJoinWar(true);
        return;
    }
    // A war update may clear the row and build a new one while the prompt is still open, so the
    // prompt keeps a weak reference and not the bare pointer.
    engine::WeakRef<engine::SceneObject> target(row);
    Window_RedTwiceNotarizeScript::Param red;
    red.TitleID = Lang("alliance_war_out_tips_title");
    red.InfoID = Lang("alliance_war_out_tips_desc_001");
    // Only the redraw depends on the row still being there; the request to leave is sent either
    // way.
    red.YesAc = [target] {
        if (engine::SceneObject* r = target.get()) SetJoin(r, false);
        AllianceModel::Instance().CSSetJoinWar(false);
    };
    red.YesID = Lang("alliance_war_out_tips_btn");
    red.NoID = Lang("UI_Window_TwiceNotarize_04");
    UITwoManager::ShowWindow(kRedTwiceNotarize, std::any(std::move(red)), nullptr, -1, AlignType::None);
}

}  // namespace war_view

// --- the waiting row ---

AllianceWarItemScript1::AllianceWarItemScript1(engine::SceneObject* root) : root_(root) {
    // The click captures this, so the script must live as long as the row's buttons can fire.
    // UpdateData therefore clears the rows before it drops their scripts.
    OnClick(Find(root_, "GameButton_ParticipateInWars"), [this] { war_view::OnParticipateInWars(root_); });
    OnClick(Find(root_, "GameButton_DefenseTeam"), [] {
        if (AllianceModel::Instance().WarCloseTip()) return;
        alliance_param::EditTeamAllianceWar editor;
        editor.playerId = 0;
        editor.teamId = static_cast<int>(TeamType::AllianceBattleDefTeam);
        editor.clearTeam = false;
        WindowMemoryManager::ShowWindow(kAllianceWindow, std::any(param::Window_AllianceScript{3}), kEditTeamWar, std::any(std::move(editor)));
    });
}

// The index goes unused, as the tab has a single row and passes 0.
void AllianceWarItemScript1::SetData(int, AllianceWarInfo* war) {
    m_AllianceWarInfo = war;
    UpdateView();
}

void AllianceWarItemScript1::UpdateView() {
    // Everything is hidden first, so at most one panel is up afterwards, and without a war none
    // is.
    for (const char* panel : {"Rect_MatchmakingIn", "Rect_MatchmakingProgress", "Rect_NextWar"}) Show(Find(root_, panel), false);
    if (!m_AllianceWarInfo) return;
    war_view::SetJoin(root_, m_AllianceWarInfo->JoinWar);
    // Tested before the stage: a closed war shows the next-war panel whatever stage the record
    // still holds.
    if (AllianceModel::IsWarClose()) {
        Show(Find(root_, "Rect_NextWar"), true);
    } else if (m_AllianceWarInfo->WarStage == AllianceWarStage::Matching) {
        Show(Find(root_, "Rect_MatchmakingProgress"), true);
    } else if (m_AllianceWarInfo->WarStage == AllianceWarStage::MatchBefore) {
        Show(Find(root_, "Rect_MatchmakingIn"), true);
        // Filled at once; otherwise the panel would show its old text until the next tick.
        SetEndTime();
    } else {
        Show(Find(root_, "Rect_NextWar"), true);
    }
}

// Also called by the tab's tick while another panel is up, when it merely writes a hidden text.
// Past the end time the last countdown is left standing until a refresh changes the panel.
void AllianceWarItemScript1::SetEndTime() {
    if (!m_AllianceWarInfo || m_AllianceWarInfo->IsEndTime()) return;
    SetText(root_, "Rect_MatchmakingIn/Text_MatchmakingIn", war_view::CountDown(m_AllianceWarInfo->EndTime));
}

// --- the contest row ---

AllianceWarItemScript2::AllianceWarItemScript2(engine::SceneObject* root) : root_(root) {
    OnClick(Find(root_, "GameButton_ParticipateInWars"), [this] { war_view::OnParticipateInWars(root_); });
    OnClick(Find(root_, "GameButton_Item1"), [this] {
        // The war is tested at the click because the buttons are wired in the constructor, before
        // SetData has supplied one.
        if (AllianceModel::Instance().WarCloseTip() || !m_AllianceWarInfo) return;
        war_view::OpenAlliance(m_AllianceWarInfo->MyWarButtleInfo().AllianceId, m_AllianceWarInfo->MyWarButtleInfo().Energy());
    });
    OnClick(Find(root_, "GameButton_Item2"), [this] {
        if (AllianceModel::Instance().WarCloseTip() || !m_AllianceWarInfo) return;
        war_view::OpenAlliance(m_AllianceWarInfo->EnemyWarButtleInfo().AllianceId, m_AllianceWarInfo->EnemyWarButtleInfo().Energy());
    });
    OnClick(Find(root_, "GameButton_Progress"), [this] { war_view::ShowTugTip(Find(root_, "GameButton_Progress")); });
    OnClick(Find(root_, "GameButton_Skill"), [this] {
        // Repeats the conditions under which UpdateView shows this button, since the record can
        // change between a redraw and a click.
        if (!m_AllianceWarInfo || m_AllianceWarInfo->EnemyWarButtleInfo().AllianceId <= 0) return;
        const auto& skill = ConfSkill::Get(m_AllianceWarInfo->SkillId);
        if (!skill) return;
        // The tip is placed from the progress button, not the skill button: 1.0 to its right and
        // 1.8 below.
        const engine::Vector3 p = WorldOf(Find(root_, "GameButton_Progress"));
        TipManager::Instance().ShowCommonTip(Lang(std::string_view(skill->name)), m_AllianceWarInfo->SkillDesc(), {p.x + 1.0F, p.y - 1.8F}, 0.5F);
    });
    OnClick(Find(root_, "GameButton_Battlefield"), [] {
        if (AllianceModel::Instance().WarCloseTip()) return;
        UIOneManager::ShowScreen(kWarMap, std::any(WindowParams::AllianceWarMap{UIOneManager::CurrentScreen(), false}));
    });
}

void AllianceWarItemScript2::SetData(int, AllianceWarInfo* war) {
    m_AllianceWarInfo = war;
    UpdateView();
}

// Fills the row in three independent steps: scores and stage need a war, the own flag and name
// need only an alliance, and the enemy's side needs a war again. The own flag comes from
// MyAllianceInfo, so it is drawn even when no war is set.
void AllianceWarItemScript2::UpdateView() {
    if (AllianceWarInfo* war = m_AllianceWarInfo) {
        const int own = war->MyWarButtleInfo().Point, enemy = war->EnemyWarButtleInfo().Point;
        SetText(root_, "Text_Progress1", engine::Format("{0}", own));
        SetText(root_, "Text_Progress2", engine::Format("{0}", enemy));
        war_view::SetTugOfWar(Find(root_, "ImageSlider_Progress1"), Find(root_, "ImageSlider_Progress2"), Find(root_, "Rect_Progress"), kBarTrack,
                              own, enemy);
        // Hidden first so that nothing from an earlier stage stays up; the branches below turn on
        // what their stage needs.
        for (const char* part : {"Rect_Time", "Rect_Participate", "Rect_Empty"}) Show(Find(root_, part), false);
        const AllianceWarStage stage = war->WarStage;
        if (stage == AllianceWarStage::BattleEnd) {
            SetText(root_, "Rect_Time/Text_TimeTitle", Lang("alliance_war_finish"));
            // Any status other than 1 or 2 reads as a draw.
            const char* result = war->WinStatus == 1 ? "alliance_war_victory_txt" : war->WinStatus == 2 ? "alliance_war_defeated_txt" : "alliance_war_draw_txt";
            SetText(root_, "Rect_Time/Text_Time", Upper(Lang(result)));
            Show(Find(root_, "Rect_Time"), true);
        } else if (stage == AllianceWarStage::BattleBegan) {
            // The title has to be written before SetEndTime, which replaces it with the finished
            // title if the time has already run out.
            SetText(root_, "Rect_Time/Text_TimeTitle", Lang("alliance_war_end_in"));
            SetEndTime();
            Show(Find(root_, "Rect_Time"), true);
        } else if (stage == AllianceWarStage::BattleBefore) {
            SetText(root_, "Rect_Time/Text_TimeTitle", Lang("alliance_war_start_in"));
            SetEndTime();
            Show(Find(root_, "Rect_Time"), true);
            // The reminder about an empty defence team is for participants during preparation: a
            // spectator or a player with a full team does not get it.
            const bool full = EditTeamNewModel::Instance().GetTeamData(static_cast<int>(TeamType::AllianceBattleDefTeam)).TeamHeroIsFull();
            if (!war->Spectator && !full) Show(Find(root_, "Rect_Empty"), true);
        }
        // Rect_Participate appears for spectators and stays hidden for those taking part.
        if (stage == AllianceWarStage::BattleBefore || stage == AllianceWarStage::BattleBegan || stage == AllianceWarStage::BattleEnd)
            Show(Find(root_, "Rect_Participate"), war->Spectator);
    }
    if (AllianceModel::Instance().HasLeague()) {
        const AllianceInfo& info = AllianceModel::Instance().MyAllianceInfo();
        Flag(root_, 1, info.IconBgId, info.IconId);
        SetText(root_, "Text_Name1", info.Name);
    }
    if (!m_AllianceWarInfo) return;
    const WarButtleInfo& enemy = m_AllianceWarInfo->EnemyWarButtleInfo();
    Flag(root_, 2, enemy.IconBgId, enemy.IconId);
    SetText(root_, "Text_Name2", enemy.AllianceName);
    if (auto* skill = Find<engine::Image>(root_, "GameButton_Skill/Image_Skill")) skill->set_sprite(m_AllianceWarInfo->SkillSprite());
    // Without an enemy side and its skill there is no tip to show: the button stands down.
    alliance_view::Show(Find(root_, "GameButton_Skill"), enemy.AllianceId > 0 && ConfSkill::Get(m_AllianceWarInfo->SkillId));
    war_view::SetJoin(root_, m_AllianceWarInfo->JoinWar);
}

// Handles the two stages that count down. In BattleEnd neither branch applies, so the tick leaves
// the result written by UpdateView alone.
void AllianceWarItemScript2::SetEndTime() {
    if (!m_AllianceWarInfo) return;
    const AllianceWarInfo& war = *m_AllianceWarInfo;
    if (war.WarStage == AllianceWarStage::BattleBegan) {
        // The clock can run out before the record moves to BattleEnd, where the result is shown;
        // until then the row says the war is finished and being processed.
        if (war.IsEndTime()) {
            SetText(root_, "Rect_Time/Text_TimeTitle", Lang("alliance_war_finish"));
            SetText(root_, "Rect_Time/Text_Time", Yellow("event_quest_processing_txt"));
        } else {
            SetText(root_, "Rect_Time/Text_Time", war_view::CountDown(war.EndTime));
        }
    } else if (war.WarStage == AllianceWarStage::BattleBefore) {
        SetText(root_, "Rect_Time/Text_Time", war.IsEndTime() ? Yellow("alliance_war_start_soon") : war_view::CountDown(war.EndTime));
    }
}

// --- the tab ---

AllianceWarsScript::AllianceWarsScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), onWarUpdate_(this, 1, [this] { OnUpdateView(); }) {}

void AllianceWarsScript::OnInit() {
    // Both forms are looked up once here, and UpdateData hands one of them to list_.Add, so OnInit
    // must run before the first refresh.
    item1_ = FindChild("Scroll View/Item1");
    item2_ = FindChild("Scroll View/Item2");
    list_ = RowList(nullptr, FindChild("Scroll View/Viewport/Content"), 10.0f);
    OnClick(FindChild("Rect_Chest/Rect_Progress"), [this] { OnChestClick(); });
}

// The flag makes repeated opens register once. It also lets the destructor call OnClose after a
// normal close without removing anything twice.
void AllianceWarsScript::OnOpen() {
    if (listening_) return;
    listening_ = true;
    NotificationManager::Instance().Add("ApplicationCMD_AllianceWarUpdate", onWarUpdate_);
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(engine::Delegate<void()>(this, &AllianceWarsScript::OnFrame));
}

void AllianceWarsScript::OnClose() {
    if (!listening_) return;
    listening_ = false;
    NotificationManager::Instance().Remove("ApplicationCMD_AllianceWarUpdate", onWarUpdate_);
    // Removal relies on a delegate built anew from the same object and method matching the one
    // added in OnOpen, so the two must change together.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(engine::Delegate<void()>(this, &AllianceWarsScript::OnFrame));
}

// The order matters: UpdateView draws no chest until UpdateData has set m_AllianceWarData.
void AllianceWarsScript::OnUpdateView() {
    UpdateData();
    UpdateView();
}

// The one row is made afresh in the form the war's stage asks for.
void AllianceWarsScript::UpdateData() {
    m_AllianceWarData = &AllianceModel::Instance().MyWarData();
    list_.Clear();
    waiting_.reset();
    contest_.reset();
    AllianceWarInfo* war = &m_AllianceWarData->GetAllianceWarInfo();
    const AllianceWarStage stage = war->WarStage;
    // These are the stages the contest row can draw. A closed war falls to the waiting row even in
    // one of them, and that row then shows its next-war panel.
    const bool contest = !AllianceModel::IsWarClose() && (stage == AllianceWarStage::BattleBefore || stage == AllianceWarStage::BattleBegan ||
                                                          stage == AllianceWarStage::BattleEnd);
    engine::SceneObject* row = list_.Add(contest ? item2_ : item1_);
    // Without a row both scripts stay null, and OnFrame has nothing to tick.
    if (!row) return;
    if (contest) {
        contest_ = std::make_unique<AllianceWarItemScript2>(row);
        contest_->SetData(0, war);
    } else {
        waiting_ = std::make_unique<AllianceWarItemScript1>(row);
        waiting_->SetData(0, war);
    }
}

void AllianceWarsScript::UpdateView() {
    if (!m_AllianceWarData) return;
    const int score = m_AllianceWarData->CurChestScore, max = AllinaceWarData::MaxChestScore();
    SetText(ViewRoot(), "Rect_Chest/Rect_Progress/Text", engine::Format("{0}/{1}", score, max));
    // No goal in the tables: an empty bar rather than a division by zero.
    const float share = max > 0 ? std::clamp(static_cast<float>(score) / static_cast<float>(max), 0.F, 1.F) : 0.F;
    if (auto* bar = Find<engine::RectTransform>(ViewRoot(), "Rect_Chest/Rect_Progress/Image_Progress"))
        if (auto* track = Find<engine::RectTransform>(ViewRoot(), "Rect_Chest/Rect_Progress/Image_Track")) {
            // The bar grows from the track's left end. With a score of 30 out of 120 on a track
            // 400 wide and centred at 0, the share is 0.25, the width 100 and the bar's centre
            // -200 + 50 = -150. A score above the goal still reads in full in the text, while the
            // clamp stops the bar at the track's width.
            const float width = track->sizeDelta().x * share;
            bar->SetSizeDelta({width, bar->sizeDelta().y});
            bar->SetAnchoredPosition({track->anchoredPosition().x - track->sizeDelta().x / 2 + width / 2, bar->anchoredPosition().y});
        }
    Show(Find(ViewRoot(), "Rect_Chest/Rect_Progress/Rect_Box/box_effect_reward_light"), m_AllianceWarData->WarChestComplete);
}

void AllianceWarsScript::OnChestClick() {
    if (!m_AllianceWarData) return;
    // A complete chest turns the click into a claim, and no tip is shown.
    if (m_AllianceWarData->WarChestComplete) {
        AllianceModel::Instance().CSObtainChestReward();
        return;
    }
    const auto args = ConfConstants::AllianceWarChestTextArgs();
    if (!args) return;
    auto& lang = LanguageManager::Instance();
    // The three values go on to the text in the positions they were unpacked from, so the order a,
    // c, b must stay the same here and in the calls below.
    const auto [a, c, b] = *args;
    std::string body = lang.GetLanguageText("alliance_war_chest_desc_001", a, c, b);
    // Guards the division: at a score of 0 the first text stands. Otherwise 25 join points out of
    // a score of 200 give 12.5, passed on as 12, and a player with no points gets the text without
    // a share.
    if (m_AllianceWarData->CurChestScore > 0) {
        // Shown whole in 64 bits: the server's join points may stand far above a small chest score.
        const double share = static_cast<double>(m_AllianceWarData->JoinPoint) / m_AllianceWarData->CurChestScore * 100.0;
        body = share > 0 ? lang.GetLanguageText("alliance_war_chest_desc_003", a, c, b, TruncToInt64(share))
                         : lang.GetLanguageText("alliance_war_chest_desc_002", a, c, b);
    }
    const engine::Vector3 p = WorldOf(FindChild("Rect_Chest/Rect_Progress"));
    TipManager::Instance().ShowAllianceTip(Lang("alliance_war_chest_title"), body, {p.x, p.y - 1.8F});
}

void AllianceWarsScript::OnFrame() {
    // The countdowns show whole seconds, so every tenth frame is enough: at 60 frames a second
    // that is six refreshes. UpdateData leaves at most one of the two scripts set.
    if (engine::Time::frameCount() % 10 != 0) return;
    if (waiting_) waiting_->SetEndTime();
    if (contest_) contest_->SetEndTime();
}
