/*
 * Draws the pieces of the alliance war screens: a member row, the marker that travels along a path
 * during an attack, a ranking row, a log row and a hero card. Callers hand model data to SetData,
 * which writes it into named children of the view's scene object, often hiding optional parts
 * first and switching back on those the data calls for. Clicks run a callback given by the owner
 * or open a window through UITwoManager. The member row holds the most state: its heroes, camp,
 * selection and fight status are drawn by separate steps that UpdateView runs in order.
 */
#include "features/alliance/AllianceWarRows.h"

#include <algorithm>
#include <any>
#include <memory>

#include "config/rules/RuleMath.h"
#include "battle/presentation/BattleResultRows.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceViewParts.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/PlayerInfoModel.h"
#include "state/TalentModel.h"
#include "state/TroopData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {

using alliance_view::Find;
using alliance_view::Lang;
using alliance_view::SetText;
using alliance_view::Show;

using alliance_param::kEditTeamWar;
// Window ids for UITwoManager::ShowWindow. The first window is given the member pointer itself,
// the other two a WindowParams struct, so an id and its payload type must change together.
constexpr int kWarPlayerInfo = 1817, kHeroInfo = 1204, kTroopInfo = 1112;
constexpr float kRankStarHeight = 15.F, kRankBarPadding = 10.F, kTalentLift = 10.F;


// Gives null when the template does not load. The two factories below test the result and pass the
// null on, so their callers must be ready to get no view.
engine::SceneObject* FromTemplate(engine::SceneObject* parent, const char* path) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(path));
    return view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
}

// A member's head as the marker and the ranking row draw it: background, pin, icon and medal.
void SetHead(engine::SceneObject* root, const WarMemberInfo& member, const char* medalPath) {
    // The medal image has a different name in the marker's template and the ranking row's, so the
    // caller passes its path; the other three names must exist alike in both.
    CommonUtil::SetPlayerBg(Find<engine::Image>(root, "Image_HeadBg"), member.AvatarInfo);
    CommonUtil::SetPlayerPin(Find<engine::Image>(root, "Image_HeadPin"), member.AvatarInfo);
    if (auto* head = Find<engine::Image>(root, "Image_HeadIcon")) head->set_sprite(CommonUtil::GetPlayerIcon(member.IconId));
    CommonUtil::SetPlayerMedalImg(Find<engine::Image>(root, medalPath), CommonUtil::CalculateMedalLv(member.Trophies));
}

// The stage-3 frame of an incomplete team marks it on either side.
const char* FrameOf(CampType camp, bool self, bool lackInPreparation) {
    // Tested before the camp, so a gap in the team wins over the other frames: the player's own
    // incomplete row gets 007, not 005.
    if (lackInPreparation) return "Ui_alliance war_frame_007";
    if (camp == CampType::Enemy) return "Ui_alliance war_frame_006";
    if (camp == CampType::Own && self) return "Ui_alliance war_frame_005";
    // Reached by a teammate's row on the own side and also by a row whose camp is None.
    return "Ui_alliance war_frame_008";
}

}  // namespace

// --- member row ---

std::unique_ptr<AllianceWarMemberItemScript> AllianceWarMemberItemScript::GetAllianceWarWarMemberItem(engine::SceneObject* parent) {
    engine::SceneObject* root = FromTemplate(parent, TemplatePath);
    return root ? std::make_unique<AllianceWarMemberItemScript>(root) : nullptr;
}

// The click handlers, the toggle listener and the revive registration all capture this row's
// address, so a row must not be copied or moved once built. The factory returns it in a
// unique_ptr, which lets ownership change hands while the object stays put.
AllianceWarMemberItemScript::AllianceWarMemberItemScript(engine::SceneObject* root) : root_(root) {
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_Buttons/GameButton_Attack"), [this] { OnAttackClick(); });
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_Buttons/GameButton_Edit"), [this] { OnEditClick(); });
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_Buttons/GameButton_Info"), [this] { OnInfoClick(); });
    if (auto* toggle = root_ ? root_->GetComponent<engine::Toggle>() : nullptr)
        toggle->onValueChanged.AddListener([this](bool on) {
            // The state is compared before SetSelectState overwrites it, so the owner's callback
            // runs only on the change to selected, and while the row still holds its old state.
            // Switching the toggle off just redraws the row, with no callback.
            if (on && m_WarTeamItemState != WarTeamItemState::Select) OnTap();
            SetSelectState(on ? WarTeamItemState::Select : WarTeamItemState::None);
        });
    // Revive messages are not addressed to one row: each registered row receives them and
    // OnWarGridRevive picks out its own member by id.
    NotificationManager::Instance().Add("ApplicationCMD_AllianceWarGridHeroRevive",
                                        MsgCallback(this, &AllianceWarMemberItemScript::OnWarGridRevive));
    listening_ = true;
}

AllianceWarMemberItemScript::~AllianceWarMemberItemScript() {
    if (listening_)
        NotificationManager::Instance().Remove("ApplicationCMD_AllianceWarGridHeroRevive",
                                               MsgCallback(this, &AllianceWarMemberItemScript::OnWarGridRevive));
    ++effectRun_;
}

engine::SceneObject* AllianceWarMemberItemScript::Child(std::string_view path) const { return Find(root_, path); }

// Binds the row to a place in the list and starts it unselected. The war and side are kept as
// plain pointers that the row does not own, so they must outlive its use of them; either may be
// null, which the drawing steps read as stage None or camp None.
void AllianceWarMemberItemScript::SetData(int index, AllianceWarInfo* war, WarButtleInfo* side, WarMemberPtr member,
                                          SelectAction select, std::function<void()> attack) {
    // Stored counting from 1, unlike the ranking row, which stores the index as given and adds 1
    // only when it writes the text.
    m_Index = index + 1;
    m_AllianceWarInfo = war;
    m_WarButtleInfo = side;
    m_WarMemberInfo = std::move(member);
    m_SelectCallback = std::move(select);
    m_AttackCallback = std::move(attack);
    m_WarTeamItemState = WarTeamItemState::None;
    UpdateView();
}

// Swaps only the member. The war, side, callbacks and selection stay as the longer overload or a
// tap left them, so a data refresh does not deselect the row.
void AllianceWarMemberItemScript::SetData(WarMemberPtr member) {
    m_WarMemberInfo = std::move(member);
    UpdateView();
}

void AllianceWarMemberItemScript::UpdateView() {
    // Both effects go off before the null check, so a row that is filled again does not show an
    // effect left from its former member. It also means that a refresh cuts short an effect that
    // is still playing.
    Show(Child("Rect_Effect/Rect_Effect_Revive"), false);
    Show(Child("Rect_Effect/Rect_Effect_Explosion"), false);
    // With no member the texts and images keep their last content. The steps further down read the
    // member without testing it, so this return is what protects them.
    if (!m_WarMemberInfo) return;
    const ::WarMemberInfo& m = *m_WarMemberInfo;
    SetText(root_, "Rect_Power/Text_Power", LanguageManager::Instance().GetLanguageText("raids_rank_panel_desc_005", m.TeamPower));
    SetText(root_, "Text_Name", alliance_view::Player(m.Name()));
    SetText(root_, "Rect_Energy/GameButton_Energy/Text_Energy", std::to_string(m.Energy));
    if (auto* online = Find<engine::Image>(root_, "Image_Online")) online->set_sprite(m.OnlineSprite());

    Show(Child("Rect_TeamHeros"), false);
    Show(Child("Rect_TeamEmpty"), false);
    Show(Child("Rect_Searching"), false);
    const auto& heroes = m.WarHeroInfos();
    if (heroes.empty()) {
        Show(Child("Rect_TeamEmpty"), true);
    } else {
        Show(Child("Rect_TeamHeros"), true);
        // The template has five slots, Item1 to Item5, and heroes past the fifth are not drawn.
        // With three heroes, slots 4 and 5 stay hidden; a null entry inside the list still shows
        // its slot, but with the content switched off.
        for (std::size_t i = 0; i < 5; ++i) {
            engine::SceneObject* thumb = Child("Rect_TeamHeros/Item" + std::to_string(i + 1));
            Show(thumb, false);
            if (i >= heroes.size()) continue;
            const WarHeroInfoPtr& hero = heroes[i];
            Show(Find(thumb, "Rect_Content"), hero != nullptr);
            if (hero) {
                if (auto* bg = Find<engine::Image>(thumb, "Rect_Content/Image_Bg")) bg->set_sprite(hero->AvatarBgSprite());
                if (auto* icon = Find<engine::Image>(thumb, "Rect_Content/Image_Icon")) icon->set_sprite(hero->IconSprite());
                // A full bar for a hero whose maximum is unknown would claim health it may lack.
                const float hp = hero->MaxHp > 0 ? static_cast<float>(hero->CurHp) / static_cast<float>(hero->MaxHp) : 0.F;
                // The bar is 32 units wide at full health and only its width changes. A hero with
                // 50 of 200 has hp 0.25 and gets a bar 8 units wide.
                if (auto* bar = Find<engine::RectTransform>(thumb, "Rect_Content/Image_Hp"))
                    bar->SetSizeDelta({32.F * hp, bar->sizeDelta().y});
            }
            Show(thumb, true);
        }
    }
    SetCampState();
    // Redraws from the stored state, so the parts tied to selection match it again after a
    // refresh.
    SetSelectState(m_WarTeamItemState);
    SetStatus();
}

// Needs a member, which UpdateView has checked. The parts that depend on camp go off first, then
// each branch turns on its own, so a row reused for the other side keeps nothing from the earlier
// one.
void AllianceWarMemberItemScript::SetCampState() {
    Show(Child("Image_SelfBg"), false);
    Show(Child("Rect_Vs_Selsf"), false);
    Show(Child("Rect_Vs_Enemy"), false);
    Show(Child("Rect_Buttons/GameButton_Attack"), false);
    Show(Child("Rect_Buttons/GameButton_Edit"), false);
    const CampType camp = m_WarButtleInfo ? m_WarButtleInfo->GetCampType() : CampType::None;
    const AllianceWarStage stage = m_AllianceWarInfo ? m_AllianceWarInfo->WarStage : AllianceWarStage::None;
    const bool self = m_WarMemberInfo->IsMySelf();
    if (camp == CampType::Enemy) {
        // A missing war gives stage None, so the first test fails and the war pointer is not read.
        // The line below relies on the same order: it reads Spectator only when open is true.
        const bool open = stage == AllianceWarStage::BattleBegan && !m_AllianceWarInfo->IsEndTime() && !m_WarMemberInfo->IsDeath();
        Show(Child("Rect_Buttons/GameButton_Attack"), open && !m_AllianceWarInfo->Spectator);
        // The two parts are used crosswise: an enemy row shows Selsf and an own row shows Enemy.
        // The attack marker does the opposite and shows the part named after the camp it is given.
        Show(Child("Rect_Vs_Selsf"), true);
    } else if (camp == CampType::Own) {
        if (self) {
            Show(Child("Rect_Buttons/GameButton_Edit"), stage == AllianceWarStage::BattleBefore);
            Show(Child("Image_SelfBg"), true);
        }
        Show(Child("Rect_Vs_Enemy"), true);
    }
    // A gap in the team counts only before the battle. Once the stage moves on, the same row falls
    // back to the frame of its camp.
    const bool lack = stage == AllianceWarStage::BattleBefore && m_WarMemberInfo->IsHeroLack();
    if (auto* bg = Find<engine::Image>(root_, "Image_Bg"))
        bg->set_sprite(DialogServices::GetIconSprite(IconType::Alliance, FrameOf(camp, self, lack)));
}

// Changes the look and the stored state but not the Toggle component; SetToggleState is the call
// that moves both.
void AllianceWarMemberItemScript::SetSelectState(WarTeamItemState state) {
    m_WarTeamItemState = state;
    const bool selected = state == WarTeamItemState::Select;
    // The attack and edit buttons that SetCampState turns on sit under Rect_Buttons, so they also
    // depend on the row being selected.
    for (const char* part : {"Rect_Power", "Rect_Energy", "Rect_Buttons", "Image_Select"}) Show(Child(part), selected);
    Show(Child("Shadow_Bg"), !selected);
}

// For selection changes made by code. The toggle is set without notifying its listener, so the
// owner's select callback does not run and cannot loop back here.
void AllianceWarMemberItemScript::SetToggleState(WarTeamItemState state) {
    if (auto* toggle = root_ ? root_->GetComponent<engine::Toggle>() : nullptr)
        toggle->SetIsOnWithoutNotify(state == WarTeamItemState::Select);
    SetSelectState(state);
}

// Shows at most one of three parts, and only while the battle is on: Status 1 gives Rect_Vs, 2
// gives Rect_Fighting and 3 gives the countdown. In other stages they all stay hidden.
void AllianceWarMemberItemScript::SetStatus() {
    Show(Child("Rect_Time"), false);
    Show(Child("Rect_Vs"), false);
    Show(Child("Rect_Fighting"), false);
    if (!m_AllianceWarInfo || m_AllianceWarInfo->WarStage != AllianceWarStage::BattleBegan) return;
    const WarMemberPtr target = GetWarMemberInfo(m_WarMemberInfo->TargetId);
    const bool targetIsMe = target && target->IsMySelf();
    const std::string name = target ? alliance_view::Player(target->Name()) : std::string();
    switch (m_WarMemberInfo->Status) {
        case 1:
            // When the member's target is the player, neither part is shown. The break leaves only
            // the switch, so SetEndTime still runs afterwards. A target that is not found does not
            // stop the display; its name is just empty.
            if (targetIsMe) break;
            SetText(root_, "Rect_Vs/Text_Vs", name);
            Show(Child("Rect_Vs"), true);
            break;
        case 2:
            if (targetIsMe) break;
            SetText(root_, "Rect_Fighting/Text_Fighting", name);
            Show(Child("Rect_Fighting"), true);
            break;
        case 3: Show(Child("Rect_Time"), true); break;
        default: break;
    }
    // Has the last word on Rect_Time: case 3 turned it on, and this hides it again if the revival
    // time has already passed.
    SetEndTime();
}

// Can be called alone to refresh the countdown without redrawing the row. The part goes off once
// no time is left, even if Status is still 3.
void AllianceWarMemberItemScript::SetEndTime() {
    if (!m_WarMemberInfo) return;
    // Both times are in milliseconds and the text helper is given whole seconds. With 90500 left
    // it gets 90; during the last second it gets 0 while the part is still visible.
    const std::int64_t left = m_WarMemberInfo->ResurgenceTime - PlayerInfoModel::Instance().CurrentTimestampMiSecond();
    const bool down = m_WarMemberInfo->Status == 3 && left > 0;
    Show(Child("Rect_Time"), down);
    if (down) SetText(root_, "Rect_Time/Text_Time", TimeHelper::ToTimeText4(left / 1000));
}

// Looks for the id on the player's side first and on the enemy's only if that finds nothing, so a
// target on either side can be named. Gives null when the row has no war or side.
WarMemberPtr AllianceWarMemberItemScript::GetWarMemberInfo(std::int64_t targetId) const {
    if (!m_WarButtleInfo || !m_AllianceWarInfo) return nullptr;
    if (auto own = m_AllianceWarInfo->MyWarButtleInfo().GetWarMemberInfo(targetId)) return own;
    return m_AllianceWarInfo->EnemyWarButtleInfo().GetWarMemberInfo(targetId);
}

void AllianceWarMemberItemScript::OnTap() {
    if (m_SelectCallback) m_SelectCallback(*this);
}

void AllianceWarMemberItemScript::OnAttackClick() {
    if (AllianceModel::Instance().WarCloseTip() || !m_WarMemberInfo) return;
    // A target id below 1 counts as no target and goes straight to the attack callback. So does an
    // id found on neither side, or one that belongs to the player.
    if (m_WarMemberInfo->TargetId >= 1) {
        const WarMemberPtr target = GetWarMemberInfo(m_WarMemberInfo->TargetId);
        if (target && !target->IsMySelf()) {
            // Another player holds this member. Status 1 or 2 picks the first message and any
            // other status the second; in both cases the attack callback is not run.
            const bool busy = m_WarMemberInfo->Status == 1 || m_WarMemberInfo->Status == 2;
            TipManager::Instance().ShowErrorTip(busy ? "alliance_war_attack_error_001" : "alliance_war_attack_error_005", 0, true, 1);
            return;
        }
    }
    if (m_AttackCallback) m_AttackCallback();
}

void AllianceWarMemberItemScript::OnEditClick() {
    if (AllianceModel::Instance().WarCloseTip()) return;
    alliance_param::EditTeamAllianceWar param;
    param.teamId = 201;
    UITwoManager::ShowWindow(kEditTeamWar, std::any(std::move(param)), nullptr, -1, AlignType::None);
}

void AllianceWarMemberItemScript::OnInfoClick() {
    if (AllianceModel::Instance().WarCloseTip() || !m_WarMemberInfo) return;
    // The any holds the shared member pointer itself, so the window must cast to exactly that
    // pointer type.
    UITwoManager::ShowWindow(kWarPlayerInfo, std::any(m_WarMemberInfo), nullptr, -1, AlignType::None);
}

void AllianceWarMemberItemScript::OnWarGridRevive(const std::any& id) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The sender
    // must post exactly a std::int64_t; a plain int would be ignored without notice.
    const auto* humanId = std::any_cast<std::int64_t>(&id);
    if (!humanId || !m_WarMemberInfo || m_WarMemberInfo->Id != *humanId) return;
    ShowEffectRevive();
}

void AllianceWarMemberItemScript::ShowEffectExplosion() { PlayEffect("Rect_Effect/Rect_Effect_Explosion"); }
void AllianceWarMemberItemScript::ShowEffectRevive() { PlayEffect("Rect_Effect/Rect_Effect_Revive"); }

// A later call restarts the two seconds: the earlier hide sees its run is stale and does nothing.
void AllianceWarMemberItemScript::PlayEffect(const char* path) {
    engine::SceneObject* effect = Child(path);
    Show(effect, true);
    const int run = ++effectRun_;
    OrbexUtil::SetTimeOut(2.F, [this, run, handle = engine::WeakRef<engine::SceneObject>(effect)] {
        if (run != effectRun_) return;
        if (auto* o = handle.get()) o->SetActive(false);
    });
}

// Hides the part without changing the member's Status, so the next UpdateView shows it again if
// Status is still 2 and the target is not the player.
void AllianceWarMemberItemScript::HideFighting() { Show(Child("Rect_Fighting"), false); }

// --- attack marker ---

std::unique_ptr<AllianceWarMemberAttackItemScript> AllianceWarMemberAttackItemScript::GetAllianceWarMemberAttackItem(
    engine::SceneObject* parent) {
    engine::SceneObject* root = FromTemplate(parent, TemplatePath);
    return root ? std::make_unique<AllianceWarMemberAttackItemScript>(root) : nullptr;
}

// With camp None both side parts keep their last visibility, and with no member the name and head
// stay as they were. The member is only read here, not stored.
void AllianceWarMemberAttackItemScript::SetData(const WarButtleInfo* side, WarMemberPtr member) {
    const CampType camp = side ? side->GetCampType() : CampType::None;
    if (camp != CampType::None) {
        Show(Find(Root(), "Rect_Enemy"), camp == CampType::Enemy);
        Show(Find(Root(), "Rect_Selsf"), camp == CampType::Own);
    }
    if (!member) return;
    SetText(Root(), "Text_Name", alliance_view::Player(member->Name()));
    SetHead(Root(), *member, "Image_HeadTrophiesLv");
}

// Finds the point at fraction t of the path's length rather than of its point count, so the marker
// keeps an even speed over legs of different length. For points (0,0,0), (3,0,0), (3,1,0) the
// total is 4: t 0.5 leaves 2, which lies in the first leg, giving (2,0,0); t 0.9 leaves 3.6, so
// 0.6 of the second leg, giving (3,0.6,0).
engine::Vector3 WarPathPoint(const std::vector<engine::Vector3>& path, float t) {
    if (path.empty()) return {};
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).magnitude();
    float left = std::clamp(t, 0.F, 1.F) * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float leg = (path[i] - path[i - 1]).magnitude();
        // Two equal points in a row make a leg of length 0; the second test skips it and avoids
        // dividing by zero.
        if (left <= leg && leg > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / leg);
        left -= leg;
    }
    // Reached with a single point, with points that all coincide, or when rounding leaves a tiny
    // rest after the last leg.
    return path.back();
}

// Without a scene object nothing starts and done is not called, so a caller must not count on it
// in that case.
void AllianceWarMemberAttackItemScript::BeganAttack(engine::Vector3 start, std::vector<engine::Vector3> path, float duration,
                                                    std::function<void()> done) {
    engine::SceneObject* root = Root();
    if (!root) return;
    // Holds only until the first tween step; from then on the path alone sets the position. The
    // path should therefore begin at start, or the marker jumps.
    root->transform().SetLocalPosition(start);
    root->SetActive(true);
    const int run = ++run_;
    engine::Tweens::Value(0.F, 1.F, duration, [marker = root_, path = std::move(path)](float t) {
        if (auto* o = marker.get()) o->transform().SetLocalPosition(WarPathPoint(path, t));
    });
    OrbexUtil::SetTimeOut(duration, [this, run, done = std::move(done)] {
        // A newer BeganAttack has raised run_, so the end of the earlier run neither hides the
        // marker nor calls its done.
        if (run != run_) return;
        // Hidden before done runs, so that done may start the next attack with this marker; in the
        // other order the new run would be hidden at once.
        Hide();
        if (done) done();
    });
}

// Only switches the object off. run_ is unchanged, so the done of a run in progress still comes at
// its time.
void AllianceWarMemberAttackItemScript::Hide() { Show(Root(), false); }

// --- ranking row ---

AllianceWarMemberTopAttackItemScript::AllianceWarMemberTopAttackItemScript(engine::SceneObject* root) : root_(root) {
    // The row's tap is the callback its owner gives: the member's profile.
    DialogWindow::OnClick(Find<GameButton>(root_, "GameButton_Item"), [this] {
        if (m_Callback) m_Callback();
    });
}

void AllianceWarMemberTopAttackItemScript::SetData(int index, AllianceWarInfo* war, WarMemberPtr member, std::function<void()> callback) {
    m_Index = index;
    m_AllianceWarInfo = war;
    m_WarMemberInfo = std::move(member);
    m_Callback = std::move(callback);
    UpdateView();
}

void AllianceWarMemberTopAttackItemScript::UpdateView() {
    // A null member leaves the row showing its last content.
    if (!m_WarMemberInfo) return;
    const WarMemberInfo& m = *m_WarMemberInfo;
    // The camp comes from the member itself, since this row is given no side. With camp None the
    // background keeps its present sprite.
    const CampType camp = m.AllianceCampType();
    if (auto* bg = Find<engine::Image>(root_, "Image_Bg"); bg && camp != CampType::None)
        bg->set_sprite(DialogServices::GetIconSprite(IconType::Alliance, camp == CampType::Own ? "Ui_alliance war_frame_014" : "Ui_alliance war_frame_015"));
    SetText(root_, "Text_Rank", engine::Format("{0}", m_Index + 1));
    SetHead(root_, m, "Image_TrophiesLv");
    SetText(root_, "Text_Level", engine::Format("{0}", m.Level));
    SetText(root_, "Text_Name", alliance_view::Player(m.Name()));
    // A row without a war shows 0 points. The score passes through the same whole-number
    // conversion as in the log row, so both lists show points alike.
    const float point = m_AllianceWarInfo ? m_AllianceWarInfo->GetMemberPoint(m.Id) : 0.F;
    SetText(root_, "Text_Point", engine::Format("{0}", TruncToInt64(point)));
}

// --- log row ---

AllianceWarLogItemScript::AllianceWarLogItemScript(engine::SceneObject* root) : root_(root) {
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_Content/GameButton_Content"), [this] {
        if (m_Callback) m_Callback();
    });
}

void AllianceWarLogItemScript::SetData(AllianceWarLogPtr log, std::function<void()> callback) {
    m_AllianceWarLog = std::move(log);
    m_Callback = std::move(callback);
    Show(Find(root_, "Rect_Content"), false);
    if (m_AllianceWarLog) {
        // Reads the member without a null check, so call it only inside the tests below. Camp Own
        // gets the first colour and any other camp, None included, the second. The {0} is filled
        // by engine::Format, which leaves the name inside the colour tag.
        const auto format = [](const WarMemberPtr& m) {
            return m->AllianceCampType() == CampType::Own ? "<color=#BBD7EE>{0}</color>" : "<color=#EEBBBB>{0}</color>";
        };
        if (const WarMemberPtr attacker = m_AllianceWarLog->AttackMemberInfo()) {
            SetText(root_, "Rect_Content/Text_AttackName", engine::Format(format(attacker), alliance_view::Player(attacker->Name())));
            // The points take the attacker's colour and are written only when there is an
            // attacker.
            SetText(root_, "Rect_Content/Text_AttackPoint",
                    engine::Format(format(attacker), TruncToInt64(m_AllianceWarLog->Point)));
        }
        if (const WarMemberPtr defender = m_AllianceWarLog->DefenderMemberInfo())
            SetText(root_, "Rect_Content/Text_DefenderName", engine::Format(format(defender), alliance_view::Player(defender->Name())));
    }
    Show(Find(root_, "Rect_Content"), true);
}

// --- hero card ---

AllianceWarMemberTeamItemScript2::AllianceWarMemberTeamItemScript2(engine::SceneObject* root) : root_(root) {
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_HeroInfo/GameButton_HeroInfo"), [this] { OnHeroInfoClick(); });
    DialogWindow::OnClick(Find<GameButton>(root_, "Rect_TroopsInfo/GameButton_TroopsInfo"), [this] { OnTroopsInfoClick(); });
}

void AllianceWarMemberTeamItemScript2::SetData(WarHeroInfoPtr hero) {
    m_WarHeroInfo = std::move(hero);
    UpdateView();
}

void AllianceWarMemberTeamItemScript2::UpdateView() {
    // The three blocks go off first; ShowHero and ShowTroop turn on their own. A card may thus
    // show a hero, a troop, both or neither.
    Show(Find(root_, "Rect_HeroHp"), false);
    Show(Find(root_, "Rect_HeroInfo"), false);
    Show(Find(root_, "Rect_TroopsInfo"), false);
    if (!m_WarHeroInfo) return;
    const WarHeroInfo& h = *m_WarHeroInfo;
    // No known maximum reads as an empty bar rather than a full one.
    const float hp = h.MaxHp > 0 ? static_cast<float>(h.CurHp) / static_cast<float>(h.MaxHp) : 0.F;
    // Set without notifying, so filling the card does not fire the slider's change listeners. 150
    // of 600 health passes 0.25.
    if (auto* slider = Find<engine::Slider>(root_, "Rect_HeroHp/Slider_HeroHp")) slider->SetValueWithoutNotify(hp);
    SetText(root_, "Rect_HeroHp/Text_HeroHp", std::to_string(h.CurHp));
    if (auto* image = Find<engine::Image>(root_, "Rect_HeroInfo/Image_HeroAvatarBg")) image->set_sprite(h.AvatarBgSprite());
    if (auto* image = Find<engine::Image>(root_, "Rect_HeroInfo/Image_HeroIcon")) image->set_sprite(h.IconSprite());
    if (auto* image = Find<engine::Image>(root_, "Rect_HeroInfo/Image_HeroBg")) image->set_sprite(h.BgSprite());
    // ShowHero and ShowTroop dereference the config row at once, so these tests are their
    // precondition and any new caller must repeat them.
    if (const auto& hero = h.GetHeroData(); hero && hero->ConfHero) ShowHero(*hero);
    if (const auto& troop = h.GetTroopData(); troop && troop->ConfTroops) ShowTroop(*troop);
    Show(root_, true);
}

void AllianceWarMemberTeamItemScript2::ShowHero(const HeroData& hero) {
    Show(Find(root_, "Rect_HeroHp"), true);
    Show(Find(root_, "Rect_HeroInfo"), true);
    const ConfHero& row = *hero.ConfHero;
    engine::SceneObject* bar = Find(root_, "Rect_HeroInfo/Rect_HeroRank");
    engine::SceneObject* black = Find(root_, "Rect_HeroInfo/Rect_HeroRank/Rect_HeroBlackStars");
    engine::SceneObject* yellow = Find(root_, "Rect_HeroInfo/Rect_HeroRank/Rect_HeroYellowStars");
    // A config row with exp 1 has no rank bar, and both star groups are given 0. Otherwise the
    // black group takes the highest rank the hero can reach and the yellow one the rank it has.
    const bool ranked = row.exp != 1;
    Show(bar, ranked);
    hero_view::ShowFirst(black, ranked ? row.maxTitle : 0);
    hero_view::ShowFirst(yellow, ranked ? hero.Dhero.rank() : 0);
    // Only the height follows the rank limit: with maxTitle 5 it is 15 * 5 + 10 = 85. The width
    // stays as the template set it.
    if (auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({rect->sizeDelta().x, kRankStarHeight * static_cast<float>(row.maxTitle) + kRankBarPadding});
    // The talent marker sits above the last rank slot; without such a slot it keeps its place.
    engine::SceneObject* marker = Find(root_, "Rect_HeroInfo/Image_HeroTalentLevel");
    // The slot used is child maxTitle - 1, so 5 ranks read child 4. The tests on maxTitle and
    // childCount keep that index inside the children.
    if (marker && black && row.maxTitle >= 1 && black->transform().childCount() >= row.maxTitle) {
        // Marker and slot have different parents, so the position is copied with position, not
        // localPosition, and only the lift of 10 is added in local units. As the copy starts
        // afresh from the slot, repeated updates do not push the marker higher each time.
        marker->transform().SetPosition(black->transform().GetChild(row.maxTitle - 1)->position());
        const auto local = marker->transform().localPosition();
        marker->transform().SetLocalPosition({local.x, local.y + kTalentLift, local.z});
    }
    const bool talentsOn = TalentModel::Instance().TalentSwitch();
    const int talents = hero.Dhero.talents_size();
    // Needs both at least one talent and the talent switch; the count below is written even while
    // the marker is hidden.
    Show(marker, talents > 0 && talentsOn);
    SetText(root_, "Rect_HeroInfo/Image_HeroTalentLevel/Text_HeroTalentLevel", std::to_string(talents));
    SetText(root_, "Rect_HeroInfo/Text_HeroLevel", std::to_string(hero.Dhero.level()));
    SetText(root_, "Rect_HeroInfo/Text_HeroName", Lang(row.name));
    hero_view::ShowFirst(Find(root_, "Rect_HeroInfo/Rect_HeroStars"), row.star);
    SetText(root_, "Rect_HeroInfo/Text_HeroPower", std::to_string(hero.FightNum));
    if (const auto& relation = ConfRelation::Get(row.relation)) {
        engine::SceneObject* badge = Find(root_, "Rect_HeroInfo/Image_HeroTalentBg");
        // The badge needs a class, a rank of 2 or more and the talent switch. Its frame comes from
        // the relation row and its inner icon from the class, so without a relation row the badge
        // is left untouched.
        Show(badge, hero.ConfClass && hero.Dhero.rank() > 1 && talentsOn);
        hero_view::SetIcon(badge, IconType::Talent, relation->heroCardClassBgFrame);
        if (hero.ConfClass) hero_view::SetIcon(Find(badge, "Image_HeroTalentIcon"), IconType::Talent, hero.ConfClass->icon);
    }
}

void AllianceWarMemberTeamItemScript2::ShowTroop(const TroopData& troop) {
    Show(Find(root_, "Rect_TroopsInfo"), true);
    const ConfTroops& row = *troop.ConfTroops;
    engine::SceneObject* icon = Find(root_, "Rect_TroopsInfo/Image_TroopsIcon");
    hero_view::SetIcon(icon, IconType::TroopsIcon, row.card);
    // One factor on all three axes keeps the card's proportions; each troop's config row sets its
    // own size.
    if (icon) icon->transform().SetLocalScale({row.cardScale, row.cardScale, row.cardScale});
    if (const auto& relation = ConfRelation::Get(row.relation))
        hero_view::SetIcon(Find(root_, "Rect_TroopsInfo/Image_TroopsFrame"), IconType::TroopsIcon, relation->troopFrameImage);
    hero_view::SetIcon(Find(root_, "Rect_TroopsInfo/Image_TroopsProfessional"), IconType::HeroTypeIcon, row.typeIcon);
    SetText(root_, "Rect_TroopsInfo/Text_TroopsLevel", LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", troop.Level));
    hero_view::ShowFirst(Find(root_, "Rect_TroopsInfo/Rect_TroopsStars"), row.star);
}

void AllianceWarMemberTeamItemScript2::OnHeroInfoClick() {
    // The button stays wired on a card without a hero, so the click checks the data again before
    // it opens the window.
    if (!m_WarHeroInfo || !m_WarHeroInfo->GetHeroData()) return;
    WindowParams::HeroInfo param;
    param.HeroData = m_WarHeroInfo->GetHeroData();
    param.OpenHeroInfoType = OpenHeroInfoType::FromRaidsPlayerInfo;
    UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(param)));
}

void AllianceWarMemberTeamItemScript2::OnTroopsInfoClick() {
    if (!m_WarHeroInfo || !m_WarHeroInfo->GetTroopData()) return;
    WindowParams::TroopInfo param;
    // Hands over the same troop pointer that the card draws from, so the window needs no lookup of
    // its own.
    param.TroopData = m_WarHeroInfo->GetTroopData();
    param.OpenTroopInfoType = 4;  // opened from another player's team
    UITwoManager::ShowWindow(kTroopInfo, std::any(std::move(param)));
}
