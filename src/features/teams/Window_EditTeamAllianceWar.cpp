/*
 * Runs the alliance war team editor: it draws the defence or attack team of param_.teamId with its
 * cost and power, and an enemy panel that slides over it. Opening starts an edit in
 * EditTeamNewModel, caches the war stage, and only then draws, because the choice of buttons
 * depends on the team, the stage and param_.playerId. Edits stay in the model's copy: a defence
 * team is saved from Apply or the close question, and CloseWindow drops what is left. A fight
 * passes the checks in onHandleClickFight, goes out through param_.OnSendFight, and continues in
 * OnBattleReady, which preloads the battle.
 */
#include "features/teams/Window_EditTeamAllianceWar.h"

#include <algorithm>
#include <cmath>

#include "battle/presentation/BattlePreLoadRes.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHuman.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/alliance/AllianceModel.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/RaidsHeroItemInfoScript.h"
#include "features/teams/EditTeamLaunch.h"
#include "features/teams/EditTeamModes.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/TeamRows.h"
#include "features/teams/TroopsItem_New.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/RichTextEscape.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowDownloadTip.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
// The team types as plain integers, because param_.teamId is compared with them directly.
constexpr int kDefence = static_cast<int>(TeamType::AllianceBattleDefTeam), kAttack = static_cast<int>(TeamType::AllianceBattleAtkTeam);
const engine::Color kTokensEnough = hero_view::Html("#ADFF31"), kTokensShort = hero_view::Html("#F65356");

// The war of the player's alliance; none outside an alliance.
AllianceWarInfo* myWar() {
    // The pointer leads into the model's own data and is null outside an alliance, so callers
    // fetch it afresh for each use and test it instead of keeping it.
    AllianceModel& alliance = AllianceModel::Instance();
    if (alliance.MyAllianceInfo().Id <= 0) return nullptr;
    return &alliance.MyWarData().GetAllianceWarInfo();
}

void oneOk(const char* title, const char* info) {
    // A confirm dialog that is still open is hidden first, so the new one opens with its own title
    // and text. TitleID and InfoID get the result of Text, while OKID gets the bare key.
    UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = team_rows::Text(title);
    dialog.InfoID = team_rows::Text(info);
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
}

// Like oneOk it returns void, so a void handler can show the message and leave in a single return
// statement.
void errorTip(const char* key) { TipManager::Instance().ShowErrorTip(key, 0, true, 1); }
}  // namespace

// ---- the enemy's rows and panel ----

EditTeamAllianceWarItem* EditTeamAllianceWarItem::CreateItem(engine::SceneObject* parent) {
    return team_rows::MakeRow<EditTeamAllianceWarItem>(parent, TemplateName);
}

void EditTeamAllianceWarItem::SetData(const WarHeroInfoPtr& hero) {
    engine::SceneObject* row = &gameObject();
    // A row counts as filled only when the hero entry exists and also has hero data. For an empty
    // row the three parts are hidden and nothing else is touched; the child items stay and are
    // filled again by a later call.
    const bool shown = hero && hero->GetHeroData();
    for (const char* part : {"hpGroup", "Transform_Hero", "Transform_Troops"}) hero_view::Show(hero_view::Find(row, part), shown);
    if (!shown) return;
    // The bar's share is kept within 0 and 1: 300 of 1200 gives 0.25, 1500 of 1200 gives 1. A
    // maximum of 0 gives an empty bar instead of a division by zero. The text below shows CurHp as
    // it is, without the clamp.
    const float share = hero->MaxHp > 0 ? std::clamp(static_cast<float>(hero->CurHp) / static_cast<float>(hero->MaxHp), 0.0f, 1.0f) : 0.0f;
    if (auto* bar = hero_view::Find<engine::RectTransform>(row, "hpGroup/hpProgress"))
        bar->SetSizeDelta({kBarWidth * share, bar->sizeDelta().y});
    hero_view::SetText(hero_view::Find<engine::Text>(row, "hpGroup/hpText"), std::to_string(hero->CurHp));
    // The hero and troop items are created on the first filled call and kept, so opening the panel
    // for another enemy only replaces their data.
    if (!heroItem_) heroItem_ = RaidsHeroItemInfoScript::GetHeroItem(hero_view::Find(row, "Transform_Hero"), RaidsHeroItemInfoScript::TemplateName);
    if (heroItem_)
        heroItem_->SetHeroDataHp(hero->GetHeroData(), hero->CurHp, OpenHeroInfoType::FromAllianceWarEnemy, OpenHeroInfoFrom::Other, nullptr);
    if (!troopsItem_) troopsItem_ = TroopsItem_New::GetTroopsItem(hero_view::Find(row, "Transform_Troops"), TroopsItem_New::TemplateName);
    if (troopsItem_) troopsItem_->InitUI(hero->GetTroopData(), OpenTroopItemType::None, false, TroopsItem_New::NoLimit, 0, nullptr);
}

// Forward is the way in, from the enemy button of the window; backward is the way out, from the
// panel's own back button. The tween is enabled before either direction is started.
void EditTeamAllianceWarEnemy::PlayTween(bool forward) {
    auto* tween = GetComponent<UTweenPosition>();
    if (!tween) return;
    tween->SetEnabled(true);
    forward ? tween->PlayForward() : tween->PlayBackward();
}

void EditTeamAllianceWarEnemy::Open(std::int64_t playerId) {
    engine::SceneObject* panel = &gameObject();
    // Open runs each time the window opens, but the listener must be added once; a second one
    // would start the tween twice for one press.
    if (!bound_) {
        bound_ = true;
        if (auto* back = hero_view::Find<GameButton>(panel, "backButton")) back->onEnableClick().AddListener([this] { PlayTween(false); });
    }
    // The reset comes before the member lookup, so it happens even when the enemy is not found and
    // the method leaves early.
    if (auto* tween = GetComponent<UTweenPosition>()) tween->ResetPosition(true);
    AllianceWarInfo* war = myWar();
    // The enemy side is searched only when it has a real alliance id. Without a member the texts
    // and rows below are left as they were.
    const WarMemberPtr member = war && war->EnemyWarButtleInfo().AllianceId > 0 ? war->EnemyWarButtleInfo().GetWarMemberInfo(playerId) : nullptr;
    if (!member) {
        engine::EngineLog::Log("敌人数据为空");
        return;
    }
    // Another player's name is shown as it was typed, never as markup.
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "nameText"), RichTextEscape::Escape(member->Name()));
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "powerText"),
                       engine::Format("{0}  {1}", team_rows::Text("ui_tips_title_TeamPower"), member->TeamPower));
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "availableText"),
                       team_rows::Text("alliance_war_player_score_001", TruncToInt64(member->CurrentPoint)));
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "bonusText"),
                       team_rows::Text("alliance_war_player_score_002", TruncToInt64(member->BonusPoint)));
    engine::SceneObject* group = hero_view::Find(panel, "teamGroup");
    const auto& heroes = member->WarHeroInfos();
    // Positions count from 1 and the hero list from 0. With three heroes, positions 1 to 3 read
    // entries 0 to 2, and positions 4 and 5 get null, which SetData draws as empty rows.
    for (int position = 1; position <= 5; ++position) {
        // A reference into itemDict_, so a row created here is stored there and found again at the
        // next Open.
        EditTeamAllianceWarItem*& row = itemDict_[position];
        if (!row && group) row = EditTeamAllianceWarItem::CreateItem(group);
        if (!row) continue;
        row->gameObject().SetActive(true);
        row->SetData(static_cast<std::size_t>(position) <= heroes.size() ? heroes[static_cast<std::size_t>(position - 1)] : nullptr);
    }
}

// ---- the window ----

std::int32_t Window_EditTeamAllianceWar::HaveTokenNum() const {
    // Read from the war at every call, so the display and the check before a fight see the current
    // number. Without a war it is 0.
    const AllianceWarInfo* war = myWar();
    return war ? war->CurEnergy : 0;
}

void Window_EditTeamAllianceWar::OnInit() {
    DialogWindow::OnInit();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { OnClickClose(); });
    OnClick(Bind<GameButton>("GameButton_Back"), [this] { OnClickClose(); });
    edit_team_launch::WireTeamTips(Bind<GameButton>("Rect_TeamInfo/Image_LeftBg"), Bind<GameButton>("Rect_TeamInfo/Image_RightBg"));
    OnClick(Bind<GameButton>("GameButton_AutoFill"), [this] { onHandleAutoFill(); });
    OnClick(Bind<GameButton>("GameButton_Apply"), [this] { onHandleClickApply(); });
    OnClick(Bind<GameButton>("GameButton_Fight"), [this] { onHandleClickFight(); });
    OnClick(Bind<GameButton>("GameButton_EnemyInfo"), [this] { onHandleClickEnemyInfo(); });
    edit_team_launch::WireEnergyTip(Bind<GameButton>("Rect_Top/Rect_Tok"), "alliance_war_energy_title", "alliance_war_energy_desc", 1.1f);
    downloadTip_ = Bind<WindowDownloadTip>("DownloadTip");
    if (engine::SceneObject* panel = Bind("Rect_EnemyInfo/EnemyInfo")) {
        // The component is added when the template's panel does not carry it, so enemy_ stays null
        // only if the panel itself is absent; its users test for that.
        enemy_ = panel->GetComponent<EditTeamAllianceWarEnemy>();
        if (!enemy_) enemy_ = panel->AddComponent<EditTeamAllianceWarEnemy>();
    }
}

void Window_EditTeamAllianceWar::OnData() {
    DialogWindow::OnData();
    ReadParam(param_);
}

// OnOpen and OnClose call this as a pair. The save notification is handed over apart from the
// list, because saveDefence registers it only when a save is about to be sent.
void Window_EditTeamAllianceWar::listen(bool on) {
    edit_team_launch::Listen(on,
                             {{"ApplicationCMD_REFRESH_TOKEN", &onToken_},
                              {"ApplicationCMD_BATTLE_READY", &onReady_},
                              {"ApplicationCMD_AllianceWarUpdate", &onWar_}},
                             onSaved_);
}

void Window_EditTeamAllianceWar::OnOpen() {
    DialogWindow::OnOpen();
    listen(true);
    // The edit must begin before the team is read, since currentTeamData_ is to point at the team
    // being edited.
    EditTeamNewModel& model = edit_team_launch::BeginEdit(ViewRoot(), downloadTip_, param_.teamId);
    currentTeamData_ = &model.GetShowTeamData(param_.teamId);
    if (param_.teamId == kAttack && param_.clearTeam) {
        // The flag is dropped before param_ is copied into the hero and troop pickers. An open
        // with such a copy then keeps the chosen heroes instead of emptying the team again.
        param_.clearTeam = false;
        // The copy is emptied, never the saved team: a closed attack leaves the saved team as it was.
        for (std::int32_t position = 1; position <= 5; ++position) model.SetTeamHeroInfo(param_.teamId, position, 0, TroopsItem_New::NoLimit);
        model.SetTeamItemInfo(param_.teamId, nullptr);
        currentTeamData_ = &model.GetShowTeamData(param_.teamId);
    }
    // The stage is cached before SetViewState, which chooses the buttons by it.
    const AllianceWarInfo* war = myWar();
    allianceWarStage_ = war ? war->WarStage : AllianceWarStage::None;
    SetViewState();
    SetTeamCostAndPower();
    RefreshTokenInfo();
    SetHeroTroopInfo();
    if (enemy_) enemy_->Open(param_.playerId);
}

void Window_EditTeamAllianceWar::OnClose() {
    DialogWindow::OnClose();
    if (downloadTip_) downloadTip_->StopCheck();
    listen(false);
}

void Window_EditTeamAllianceWar::SetViewState() {
    const bool attackTeam = param_.teamId == kAttack;
    // Attack and prepare exclude each other. An attack team with playerId 7 is an attack in
    // BattleBegan or BattleEnd and a preparation in BattleBefore; with playerId 0 it is a
    // preparation in every stage. In stage None with a player, and for the defence team, both are
    // false.
    const bool attack = attackTeam && param_.playerId >= 1 &&
                        (allianceWarStage_ == AllianceWarStage::BattleBegan || allianceWarStage_ == AllianceWarStage::BattleEnd);
    const bool prepare = attackTeam && (param_.playerId < 1 || allianceWarStage_ == AllianceWarStage::BattleBefore);
    hero_view::Show(Bind("GameButton_Apply"), param_.teamId == kDefence);
    hero_view::Show(Bind("Text_Prepare"), prepare);
    hero_view::Show(Bind("GameButton_Back"), prepare);
    hero_view::Show(Bind("GameButton_Fight"), attack);
    hero_view::Show(Bind("GameButton_EnemyInfo"), attack);
    if (attack) {
        const bool hasHero = currentTeamData_ && !currentTeamData_->TeamHeroIsEmpty();
        // Fight can be pressed only with at least one hero in the team. The token icon is a
        // separate image and is greyed by hand; an empty material takes the grey off again.
        if (auto* fight = Bind<GameButton>("GameButton_Fight")) fight->SetButtonEnable(hasHero);
        if (auto* icon = Bind<engine::Image>("GameButton_Fight/Rect_NoUt/Image_FightTok"))
            icon->set_material(hasHero ? engine::MaterialPtr{} : GameButton::GrayMaterial());
    }
    hero_view::Show(Bind("Rect_Top/Rect_Tok"), attackTeam);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamName"), EditTeamNewModel::GetAllianceWarTeamName(static_cast<TeamType>(param_.teamId)));
}

void Window_EditTeamAllianceWar::SetTeamCostAndPower() {
    // Both values stay 0 when there is no team. The limit shown beside the cost follows the
    // player's level.
    std::int32_t cost = 0, power = 0;
    if (currentTeamData_) currentTeamData_->GetTeamCostAndPower(cost, power);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_RightBg/Text_TeamCost"), engine::Format("{0}/{1}", cost, ConfHuman::TeamCostLimit(PlayerModel::Instance().Level)));
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_LeftBg/Text_TeamPower"), std::to_string(power));
}

void Window_EditTeamAllianceWar::RefreshTokenInfo() {
    const std::int32_t have = HaveTokenNum();
    SetText(Bind<engine::Text>("Rect_Top/Rect_Tok/Image_TokBg/Text_TokNum"), std::to_string(have));
    auto* cost = Bind<engine::Text>("GameButton_Fight/Rect_NoUt/Text_NeedFightTok");
    SetText(cost, engine::Format("{0}", NeedToken));
    // Having exactly NeedToken counts as enough, the same boundary that onHandleClickFight uses.
    if (cost) cost->set_color(have < NeedToken ? kTokensShort : kTokensEnough);
}

void Window_EditTeamAllianceWar::SetHeroTroopInfo() {
    if (!currentTeamData_) return;
    edit_team_launch::FillSlots(Bind("Rect_HeroTroop/HeroTroopGroup"), *currentTeamData_, [this](std::int32_t p) { OnClickHero(p); },
                                [this](std::int32_t p) { OnClickTeamTroop(p); });
}

void Window_EditTeamAllianceWar::OnClickHero(std::int32_t position) {
    // The picker receives this window's Id and a copy of param_, which together describe how to
    // open this editor again for the same team.
    UITwoManager::ShowWindow(WindowType::Window_ChangeHeroForEditTeam_New, std::any(EditTeamPicker{param_.teamId, 0, position, Id, std::any(param_)}));
}

void Window_EditTeamAllianceWar::OnClickTeamTroop(std::int32_t position) {
    UITwoManager::ShowWindow(WindowType::Window_ChangeTroopForEditTeam_New, std::any(EditTeamPicker{param_.teamId, 0, position, Id, std::any(param_)}));
}

void Window_EditTeamAllianceWar::onHandleAutoFill() {
    // The pointer is renewed from the returned team before anything is drawn. SetViewState has to
    // follow as well, because filling an empty attack team changes whether Fight is enabled.
    currentTeamData_ = &EditTeamNewModel::Instance().AutoFillHeroAndTroop(param_.teamId);
    SetTeamCostAndPower();
    SetHeroTroopInfo();
    SetViewState();
}

bool Window_EditTeamAllianceWar::CheckDefendTeamIsFull() {
    // Asks the model for the team instead of using currentTeamData_, so the answer rests on the
    // current edit. A team that is not full brings up the dialog and stops the caller.
    if (EditTeamNewModel::Instance().GetShowTeamData(param_.teamId).TeamHeroIsFull()) return true;
    oneOk("alliance_war_team_not_allowed_title", "alliance_war_team_not_allowed_desc_001");
    return false;
}

void Window_EditTeamAllianceWar::saveDefence() {
    if (!CheckDefendTeamIsFull()) return;
    auto& bus = NotificationManager::Instance();
    // Removing first keeps a single registration when a save is repeated before its answer
    // arrives. The listener is added before the save is sent, so the notification cannot come too
    // early for it.
    bus.Remove("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
    bus.Add("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
    EditTeamNewModel::Instance().CSSaveTeam(false, 0);
}

void Window_EditTeamAllianceWar::onHandleClickApply() {
    if (param_.teamId == kDefence) {
        // Tested here although saveDefence tests it too: an unedited team that is not full never
        // reaches saveDefence and would otherwise just close. A full, unedited defence closes at
        // once, with nothing to save.
        if (!CheckDefendTeamIsFull()) return;
        if (EditTeamNewModel::Instance().IsEditTeam()) {
            saveDefence();
            return;
        }
    }
    CloseWindow();
}

void Window_EditTeamAllianceWar::OnClickClose() {
    // Only an edited defence team leads to the question. An attack team closes without one, and
    // its edits go with the copy.
    if (param_.teamId != kDefence || !EditTeamNewModel::Instance().IsEditTeam()) {
        CloseWindow();
        return;
    }
    edit_team_launch::AskSaveBeforeClose([this] { saveDefence(); }, [this] { CloseWindow(); });
}

void Window_EditTeamAllianceWar::OnBack() {
    // Back is ignored while the blocker over the window is active, which OnBattleReady turns on,
    // and also while the guard of a sent fight is running.
    engine::SceneObject* blocker = Bind("GameButton_BeforBattleBG");
    if (blocker && blocker->activeSelf()) return;
    if (fightGuard_.Guarded(engine::Time::realtimeSinceStartup())) return;
    OnClickClose();
}

void Window_EditTeamAllianceWar::CloseWindow() {
    // The confirm dialog goes first, as the close may have been chosen in it. The caller's
    // callback runs last, after the window is hidden and the edit data is deleted.
    UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    WindowMemoryManager::HideWindow(Id);
    EditTeamNewModel::Instance().DeleteEditTeamData();
    Run(param_.OnCloseWindow);
}

void Window_EditTeamAllianceWar::onHandleClickEnemyInfo() {
    if (enemy_) enemy_->PlayTween(true);
}

void Window_EditTeamAllianceWar::OnAllianceWarUpdate() {
    // Only the cached stage changes here. The buttons stay as drawn, and the next press of Fight
    // is judged by the new stage.
    const AllianceWarInfo* war = myWar();
    allianceWarStage_ = war ? war->WarStage : AllianceWarStage::None;
}

// ---- fighting ----

void Window_EditTeamAllianceWar::onHandleClickFight() {
    if (AllianceModel::Instance().WarCloseTip()) return;
    // The guard is started in OnFight alone, so a press refused by one of the checks below can be
    // repeated at once.
    if (fightGuard_.Guarded(engine::Time::realtimeSinceStartup())) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    if (allianceWarStage_ != AllianceWarStage::BattleBegan) return errorTip("alliance_war_finish_tips");
    if (HaveTokenNum() < NeedToken) return errorTip("alliance_war_attack_error_002");
    if (!currentTeamData_ || currentTeamData_->TeamHeroIsEmpty()) return oneOk("team_empty_panel_title_001", "team_empty_panel_desc_001");
    AllianceWarInfo* war = myWar();
    if (!war) return OnFight();
    // The cached stage passed above; here the war itself is asked, together with its end time, so
    // a war that has run out is refused even if no update has come.
    if (war->WarStage != AllianceWarStage::BattleBegan || war->IsEndTime()) return errorTip("alliance_war_finish_tips");
    const WarButtleInfo& enemies = war->EnemyWarButtleInfo();
    const WarMemberPtr member = enemies.AllianceId > 0 ? enemies.GetWarMemberInfo(param_.playerId) : nullptr;
    if (!member) return OnFight();
    if (member->IsDeath()) return errorTip("alliance_war_attack_error_005");
    // Status 1 and 3 refuse the attack. With status 2 the TargetId is looked up among the player's
    // own alliance: if it belongs to another member the attack is refused, if it is the player or
    // nobody is found it goes on. Other values go straight to the fight.
    switch (member->Status) {
        case 1: return errorTip("alliance_war_attack_error_001");
        case 2: {
            const WarMemberPtr target = war->MyWarButtleInfo().GetWarMemberInfo(member->TargetId);
            if (target && !target->IsMySelf()) return errorTip("alliance_war_attack_error_001");
            return OnFight();
        }
        case 3: return errorTip("alliance_war_attack_error_005");
        default: return OnFight();
    }
}

void Window_EditTeamAllianceWar::OnFight() {
    // A battle screen or token dialog that is still open is closed before the request goes out.
    if (UIOneManager::IsOpen(ScreenType::BATTLE_SCREEN)) UIOneManager::HideScreen(ScreenType::BATTLE_SCREEN, false);
    if (UITwoManager::IsOpen(WindowType::Window_TokTwiceNotarize)) UITwoManager::HideWindow(WindowType::Window_TokTwiceNotarize);
    if (param_.OnSendFight && currentTeamData_) {
        const TeamData& team = *currentTeamData_;
        Run([this, &team] { param_.OnSendFight(team); });
    }
    // From here the guard holds off further Fight presses and Back. The preload does not start
    // here but in OnBattleReady.
    fightGuard_.Sent(engine::Time::realtimeSinceStartup());
}

void Window_EditTeamAllianceWar::OnBattleReady() {
    // Each call takes a new number, and its callbacks compare theirs with the latest. After a
    // second call run_ is 2, so callbacks holding 1 can tell that they are outdated.
    const int run = ++run_;
    const auto& match = AllianceModel::Instance().MatchInfo();
    const auto callbacks = edit_team_launch::PreloadCallbacks(
        [this, run] { return run == run_; },
        [this] {
            // This editor has no tutorial face: only the cost block goes.
            hero_view::Show(Bind("GameButton_Fight/Rect_Ut"), true);
            hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), false);
            hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
        },
        downloadTip_, param_.OnBeforeBattle);
    // The match is passed as a plain pointer into the model's data, or null when there is none.
    BattlePreLoadRes::preLoadRes4Pvp(param_.teamId, match ? &*match : nullptr, callbacks.progress, callbacks.download, callbacks.finish,
                                     true);
    // Shown here as well as in the callback above, so the window is covered without waiting for
    // that callback.
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
}
