/*
 * Runs the screen between choosing a PvP fight and entering it: the player's teams on one side,
 * the matched opponent on the other, with reroll, team editing and attack. Requests go out through
 * RaidsModel, their results are read back from its shared state, and drawOpponent ends the loading
 * state that hides the opponent and the buttons. An attack records the team it sent; preload then
 * fetches the assets for that team, warmUp loads the view templates one by one, and enterBattle
 * swaps the windows for the battle screen. Delayed callbacks carry a run number and do nothing
 * once a newer run has begun.
 */
#include "features/raids/Window_RaidsReadyToBattleScript.h"

#include <any>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfRaidRerollCost.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/PlayerCard.h"
#include "features/viewparts/RaidsHeroItemInfoScript.h"
#include "features/raids/RaidsModel.h"
#include "features/FeatureText.h"
#include "features/raids/Window_WatchTowerScript.h"
#include "features/teams/Window_EditTeam.h"
#include "foundation/OrbexUtil.h"
#include "net/NetConnectManager.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowDownloadTip.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
constexpr int kStagePvp = 1903, kGemConfirm = 1514, kOutOfEnergy = 1121, kResourceConfirm = 1117;
constexpr int kFoodResource = 2;
// Heights passed to PlayerCard::Fill for the name: one for each side, and one shared by both.
// kLoadingEnd is the delay in seconds before the loading state is lifted.
constexpr float kOwnNameY = 306, kOpponentNameY = 315, kNameAloneY = 285, kLoadingEnd = 0.3f;

const engine::Color kGreen{110 / 255.0f, 249 / 255.0f, 124 / 255.0f, 1};
const engine::Color kLightBlue{161 / 255.0f, 202 / 255.0f, 236 / 255.0f, 1};
const engine::Color kPink{255 / 255.0f, 141 / 255.0f, 142 / 255.0f, 1};
const engine::Color kRed{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1};

// GetTeamCostAndPower gives both values through its arguments; the cost is dropped here.
std::int32_t TeamPower(std::int32_t teamId) {
    std::int32_t cost = 0, power = 0;
    EditTeamNewModel::Instance().GetTeamData(teamId).GetTeamCostAndPower(cost, power);
    return power;
}

void Tint(engine::Text* text, const engine::Color& colour) {
    if (text) text->set_color(colour);
}

// A one-button dialog whose button runs `ok` (after hiding the dialog) and whose close only hides it.
void OneButtonDialog(const char* title, const char* text, std::function<void()> ok) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = feature_text::Lang(title);
    dialog.InfoID = feature_text::Lang(text);
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    // The dialog is hidden before ok runs, so a dialog that ok opens is not closed straight away.
    // ok may be empty, as in the empty-team notice, and then the button just hides the dialog.
    dialog.OK = [ok = std::move(ok)] {
        UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
        if (ok) ok();
    };
    dialog.CloseAc = [] { UITwoManager::HideWindow(WindowType::Window_TwiceNotarize); };
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(dialog));
}
}  // namespace

void Window_RaidsReadyToBattleScript::OnInit() {
    // Added only when missing, so the object never gets a second energy script from here.
    if (engine::SceneObject* top = Bind("Rect_Top"); top && !top->GetComponent<PlayerEnergyScript>())
        top->AddComponent<PlayerEnergyScript>();
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { onClose(); });
    OnClick(Bind<GameButton>("Rect_Player/edit_team_btn"), [this] { onEditTeam(); });
    OnClick(Bind<GameButton>("Rect_Bottom/gameButton_Reroll"), [this] { onReroll(); });
    OnClick(Bind<GameButton>("Rect_Bottom/gameButton_Attack"), [this] { onAttack(); });
    OnClick(Bind<GameButton>("Rect_Enemy/Content/gameButton_Info"), [this] { onOpponentInfo(); });
    // The toggles are numbered from 1, like the team ids that SelectTeam takes.
    for (int team = 1; team <= perNum; ++team)
        OnClick(Bind<GameButton>(engine::Format("Rect_Player/TreamToggle/Image{0}", team)), [this, team] { SelectTeam(team); });
    Tint(Bind<engine::Text>("Rect_Bottom/gameButton_Reroll/cost"), kGreen);
    Tint(Bind<engine::Text>("Rect_Player/team_power"), kGreen);
    Tint(Bind<engine::Text>("Rect_Player/IconPanel/medal_panel/cup_sign"), kLightBlue);
    Tint(Bind<engine::Text>("Rect_Enemy/Content/IconPanel/medal_panel/cup_sign"), kLightBlue);
    for (const char* path : {"Rect_Enemy/Content/Alliance", "Rect_Enemy/Content/team_power", "Rect_Enemy/Content/reward_note"})
        Tint(Bind<engine::Text>(path), kPink);
}

void Window_RaidsReadyToBattleScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    // Must run before the switch: it selects the team of the last PvP attack, and the return from
    // the team editor then overrides that choice with readyTeamId.
    drawOwnSide();
    RaidsModel& model = RaidsModel::Instance();
    switch (param_.OpenRaidReadyToBattleType) {
        case OpenRaidReadyToBattleType::FromRaids:
            // The opponent side stays in loading until the match result arrives and drawOpponent
            // ends it.
            RaidsModel::CSPvpMatch(PvpBattleType::Raids, PlayerModel::Instance().ID);
            setLoading(true);
            break;
        case OpenRaidReadyToBattleType::FromEditTeam:
            // No request here: the opponent is still in RaidsModel, so coming back from the editor
            // keeps the same match.
            SelectTeam(model.readyTeamId);
            drawOpponent();
            break;
        case OpenRaidReadyToBattleType::FromPvpBattleResult:
            if (model.pvpBattleType == PvpBattleType::BattleLog) hero_view::Show(Bind("Rect_Bottom/gameButton_Reroll"), false);
            model.CSPvpRebattle(EditTeamNewModel::Instance().LastPvpAttackTeamId());
            setLoading(true);
            break;
        case OpenRaidReadyToBattleType::FromPvpStageLevel:
            // The opponent is already in the model, so this loading state lasts just the short
            // delay that drawOpponent starts.
            setLoading(true);
            drawOpponent();
            break;
        case OpenRaidReadyToBattleType::FromRaidEnemy:
        case OpenRaidReadyToBattleType::FromWatchTower:
            setLoading(true);
            // Here the request carries the id of a log entry instead of the player's id, and the
            // reroll button is taken away.
            RaidsModel::CSPvpMatch(PvpBattleType::BattleLog, param_.logId);
            hero_view::Show(Bind("Rect_Bottom/gameButton_Reroll"), false);
            break;
    }
    // Zero means that no attack has been sent, so the repeat guard in onAttack cannot hold back
    // the first tap after opening.
    sendFightTime_ = 0.0f;
    hero_view::Show(Bind("GameButton_BeforBattleBG"), false);
    if (auto* tip = Bind<WindowDownloadTip>("downloadTip")) tip->StopCheck();
    listen(true);
}

void Window_RaidsReadyToBattleScript::OnClose() {
    DialogWindow::OnClose();
    if (auto* tip = Bind<WindowDownloadTip>("downloadTip")) tip->StopCheck();
    // Some ways of opening hide the reroll button; it is put back here so that the next opening
    // starts from the same state.
    hero_view::Show(Bind("Rect_Bottom/gameButton_Reroll"), true);
    listen(false);
    showWaiting(false);
}

void Window_RaidsReadyToBattleScript::listen(bool on) {
    NotificationManager& bus = NotificationManager::Instance();
    // Removes before adding, so calling listen(true) twice does not leave a handler registered
    // twice. With on false the removal is all that happens.
    bus.Remove("ApplicationCMD_PvpMatch", onMatch_);
    bus.Remove("ApplicationCMD_BeforePvpBattleUt", onBeforeBattle_);
    bus.Remove("ApplicationCMD_PVP_RE_ROLL", onReRoll_);
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    if (!on) return;
    bus.Add("ApplicationCMD_PvpMatch", onMatch_);
    bus.Add("ApplicationCMD_BeforePvpBattleUt", onBeforeBattle_);
    bus.Add("ApplicationCMD_PVP_RE_ROLL", onReRoll_);
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
}

// The price depends on the player's medal level. A level without a config row costs 0, which makes
// the food check in onReroll pass.
std::int32_t Window_RaidsReadyToBattleScript::rerollCost() const {
    const auto& row = ConfRaidRerollCost::Get(PlayerModel::Instance().MedalLevel);
    return row ? AmountOrNone(row->rerollCost) : 0;
}

void Window_RaidsReadyToBattleScript::drawOwnSide() {
    PlayerCard::Own().Fill(Bind("Rect_Player"), kOwnNameY, kNameAloneY);
    SetText(Bind<engine::Text>("Rect_Player/team_power"), feature_text::Lang("raids_rank_panel_desc_005", TeamPower(1)));
    engine::SceneObject* pages = Bind("Rect_Player/HeroPages");
    // The cells of all pages lie in one flat list, perNum to a page. It is cleared because the old
    // cells are destroyed in the loop below.
    ownCells_.clear();
    for (int page = 0; page < perNum; ++page) {
        engine::SceneObject* holder = hero_view::Find(pages, std::to_string(page + 1));
        OrbexUtil::DestoryAllChild(holder ? &holder->transform() : nullptr);
        for (int slot = 0; slot < perNum; ++slot)
            ownCells_.push_back(RaidsHeroItemInfoScript::GetHeroItem(holder, RaidsHeroItemInfoScript::TemplateName));
        fillPage(page);
    }
    // Replaces the power of team 1 written above with that of the selected team, and leaves one
    // page visible.
    SelectTeam(EditTeamNewModel::Instance().LastPvpAttackTeamId());
    SetText(Bind<engine::Text>("Rect_Bottom/gameButton_Reroll/cost"), std::to_string(rerollCost()));
}

// Puts the heroes of team page + 1 into the cells of a page counted from 0.
void Window_RaidsReadyToBattleScript::fillPage(int page) {
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    // The next call names no team and relies on this one having just set the team up, so the two
    // must stay together and in this order.
    teams.GetTeamFamiy(teams.GetTeamHeroList(page + 1));
    const std::vector<std::shared_ptr<HeroData>> all = teams.GetAllNormalTeamHero();
    for (int slot = 0; slot < perNum; ++slot) {
        // If perNum were 5, page 2 and slot 1 would give cell 11. Cells that could not be created
        // are stored as null to keep this arithmetic right, and are skipped below.
        const std::size_t at = static_cast<std::size_t>(page * perNum + slot);
        RaidsHeroItemInfoScript* cell = at < ownCells_.size() ? ownCells_[at] : nullptr;
        if (!cell) continue;
        // Slots beyond the team's heroes get a null hero. Filled or empty, a tap on the cell opens
        // the team editor.
        cell->IniUI(at < all.size() ? all[at] : nullptr, OpenHeroInfoType::FromRaidsReadyToBattle, OpenHeroInfoFrom::Own,
                    [this] { onEditTeam(); });
    }
}

// Shows one team's page and makes it the team that onAttack and onEditTeam use. Ids outside 1 to
// perNum, such as a last team that was never set, fall back to team 1.
void Window_RaidsReadyToBattleScript::SelectTeam(std::int32_t teamId) {
    if (teamId < 1 || teamId > perNum) teamId = 1;
    engine::SceneObject* pages = Bind("Rect_Player/HeroPages");
    for (int page = 1; page <= perNum; ++page) {
        hero_view::Show(hero_view::Find(pages, std::to_string(page)), page == teamId);
        // The picked team's number has nothing to change: it takes no tap until another is picked.
        if (auto* pick = Bind<GameButton>(engine::Format("Rect_Player/TreamToggle/Image{0}", page))) pick->SetEnabled(page != teamId);
    }
    engine::SceneObject* marker = Bind("Rect_Player/TreamToggle/marker");
    engine::SceneObject* toggle = Bind(engine::Format("Rect_Player/TreamToggle/Image{0}", teamId));
    // The marker underlines the picked toggle: it follows the toggle along the row and keeps its
    // own height below the numbers.
    if (marker && toggle) {
        const engine::Vector3 at = marker->transform().position();
        marker->transform().SetPosition({toggle->transform().position().x, at.y, at.z});
    }
    SetText(Bind<engine::Text>("Rect_Player/team_num"), feature_text::Lang("UI_Window_HeroListScript_02", teamId));
    SetText(Bind<engine::Text>("Rect_Player/team_power"), feature_text::Lang("raids_rank_panel_desc_005", TeamPower(teamId)));
    currentSelectTeamId_ = teamId;
}

// Draws the opponent held in RaidsModel. The match message gives the name, rewards and heroes,
// while the medal level and team power are read from the model itself.
void Window_RaidsReadyToBattleScript::drawOpponent() {
    const RaidsModel& model = RaidsModel::Instance();
    engine::SceneObject* side = Bind("Rect_Enemy/Content");
    if (model.dMatchInfo) {
        const msg::DMatchInfo& info = *model.dMatchInfo;
        PlayerCard card = PlayerCard::Of(info);
        card.medalLv = model.medalLv;
        card.Fill(side, kOpponentNameY, kNameAloneY);
        SetText(Bind<engine::Text>("Rect_Enemy/Content/team_power"), feature_text::Lang("raids_rank_panel_desc_005", model.teamPower));
        SetText(Bind<engine::Text>("Rect_Enemy/Content/Rect_Reward/food_num"), std::to_string(info.foodreward()));
        SetText(Bind<engine::Text>("Rect_Enemy/Content/Rect_Reward/iron_num"), std::to_string(info.ironreward()));
        SetText(Bind<engine::Text>("Rect_Enemy/Content/Rect_Reward/medal_num"),
                feature_text::Lang("raids_rank_panel_desc_008", info.winmedal(), info.lossmedal()));
        std::vector<std::shared_ptr<HeroData>> team = RaidsModel::TeamOf(info);
        EditTeamNewModel::Instance().GetTeamFamiy(team);
        engine::SceneObject* list = Bind("Rect_Enemy/Content/HeroList");
        // A reroll draws into the same list, so the previous opponent's heroes must go first.
        OrbexUtil::DestoryAllChild(list ? &list->transform() : nullptr);
        for (const auto& hero : team)
            if (auto* cell = RaidsHeroItemInfoScript::GetHeroItem(list, RaidsHeroItemInfoScript::TemplateName))
                cell->IniUI(hero, OpenHeroInfoType::FromRaids, OpenHeroInfoFrom::Other, nullptr);
    }
    // Stands outside the check, so the loading state ends even when there is no opponent to draw.
    setLoading(false);
}

// Loading starts at once but ends after kLoadingEnd seconds. Each call takes a new run number,
// which cancels an end still waiting: if run 4 is due to end and a reroll starts run 5, the timer
// finds 4 != 5 and leaves the loading state alone.
void Window_RaidsReadyToBattleScript::setLoading(bool on) {
    const int run = ++loadingRun_;
    if (on) {
        loading_ = true;
        hero_view::Show(Bind("Rect_Enemy/Rect_Loading"), true);
        if (auto* edit = Bind<GameButton>("Rect_Player/edit_team_btn")) edit->SetButtonEnable(false);
        hero_view::Show(Bind("Rect_Enemy/Content"), false);
        hero_view::Show(Bind("Rect_Bottom/gameButton_Reroll"), false);
        hero_view::Show(Bind("Rect_Bottom/gameButton_Attack"), false);
        return;
    }
    OrbexUtil::SetTimeOut(kLoadingEnd, [this, run] {
        // The window may also have been unloaded during the delay, and then there is nothing to
        // update.
        if (run != loadingRun_ || !IsLoaded()) return;
        loading_ = false;
        if (auto* edit = Bind<GameButton>("Rect_Player/edit_team_btn")) edit->SetButtonEnable(true);
        // A fight from the battle log has a fixed opponent, so its reroll button stays hidden.
        hero_view::Show(Bind("Rect_Bottom/gameButton_Reroll"), RaidsModel::Instance().pvpBattleType != PvpBattleType::BattleLog);
        hero_view::Show(Bind("Rect_Bottom/gameButton_Attack"), true);
        hero_view::Show(Bind("Rect_Enemy/Rect_Loading"), false);
        hero_view::Show(Bind("Rect_Enemy/Content"), true);
        recolourCosts();
    });
}

// Colours the prices by what the player can pay now: an attack needs at least 1 raid energy, a
// reroll the full food price. Food equal to the price is enough, as in onReroll.
void Window_RaidsReadyToBattleScript::recolourCosts() {
    const PlayerModel& player = PlayerModel::Instance();
    const bool energy = player.RaidEnergy >= 1;
    Tint(Bind<engine::Text>("Rect_Bottom/gameButton_Attack/Rect_NoUt/cost"), energy ? kGreen : kPink);
    hero_view::Show(Bind("Rect_Bottom/Image_Warning"), !energy);
    Tint(Bind<engine::Text>("Rect_Bottom/gameButton_Reroll/cost"), player.Food < rerollCost() ? kRed : kGreen);
}

void Window_RaidsReadyToBattleScript::onMatch() {
    const RaidsModel& model = RaidsModel::Instance();
    if (model.result) {
        drawOpponent();
        return;
    }
    engine::EngineLog::Log("match failed" + std::to_string(model.errorCode));
    // The loading state stays on, since there is no opponent to show. The button searches again,
    // except for a battle-log fight, where it just closes the dialog.
    OneButtonDialog("raid_no_opponents_title_001", "raid_no_opponents_desc_001", [] {
        if (RaidsModel::Instance().pvpBattleType != PvpBattleType::BattleLog) RaidsModel::Instance().CSPvpMatchAgain();
    });
}

// Starts a new search: the attack guard is cleared so the next opponent can be attacked without
// waiting, and the old one is hidden until the result comes.
void Window_RaidsReadyToBattleScript::onReRollNotice() {
    sendFightTime_ = 0.0f;
    setLoading(true);
    RaidsModel::Instance().CSPvpMatchAgain();
    hero_view::Show(Bind("GameButton_BeforBattleBG"), false);
}

void Window_RaidsReadyToBattleScript::onReroll() {
    const std::int32_t cost = rerollCost();
    PlayerModel& player = PlayerModel::Instance();
    if (player.Food >= cost) {
        setLoading(true);
        RaidsModel::Instance().CSPvpRematch();
        return;
    }
    // Too little food: the window offers to cover the gap with gems. Loading is not started here,
    // because the player may still decline.
    Window_TwiceTokenConfirmForConstrustScript::Param confirm;
    confirm.ConfGameResourceSn = kFoodResource;
    // Just the missing part is converted: a price of 500 with 320 food in hand passes 180.
    confirm.NeedGemNum = PlayerModel::GetLackTokForGem(cost - player.Food, player.TableFood);
    confirm.ac = [] { RaidsModel::Instance().CSExchangeReroll(); };
    UITwoManager::ShowWindow(kGemConfirm, std::any(confirm));
}

void Window_RaidsReadyToBattleScript::onEditTeam() {
    // Changed before param_ is copied below, so that reopening this window with it redraws the
    // known opponent instead of asking for a new match.
    param_.OpenRaidReadyToBattleType = OpenRaidReadyToBattleType::FromEditTeam;
    Window_EditTeam::Param editor;
    editor.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromRaidsReadyToBattle);
    editor.teamId = currentSelectTeamId_;
    editor.isFillItem = false;
    WindowMemoryManager::ShowWindow(Id, std::any(param_), Window_EditTeam::Id, std::any(editor));
}

void Window_RaidsReadyToBattleScript::onOpponentInfo() {
    const auto& info = RaidsModel::Instance().dMatchInfo;
    if (!info) return;
    raid_params::PlayerInfo who;
    who.targetId = info->id();
    who.isRobot = info->isrobort();
    who.OpenRaidPlayerInfoType = OpenRaidPlayerInfoType::FromReadyToBattle;
    UITwoManager::ShowWindow(WindowType::WINDOW_PLAYERINFO, std::any(who));
}

// The way back is chosen by the model's battle type and not by param_, whose opening type
// onEditTeam overwrites. For other battle types the window closes without opening another.
void Window_RaidsReadyToBattleScript::onClose() {
    switch (RaidsModel::Instance().pvpBattleType) {
        case PvpBattleType::PvpStage: {
            raid_params::StagePvp back;
            back.StagePvpFrom = StagePvpFrom::RaidReadyToBattle;
            UITwoManager::ShowWindow(kStagePvp, std::any(back));
            break;
        }
        case PvpBattleType::Raids: UITwoManager::ShowWindow(WindowType::WINDOW_RADIS); break;
        case PvpBattleType::BattleLog: UITwoManager::ShowWindow(WindowType::Window_WatchTower); break;
        default: break;
    }
    UITwoManager::HideWindow(Id);
    hero_view::Show(Bind("Rect_Bottom/Image_Warning"), false);
}

// Checks in turn for a repeated tap, for energy and for an empty team, and sends the start request
// only when all three pass.
void Window_RaidsReadyToBattleScript::onAttack() {
    const float now = engine::Time::realtimeSinceStartup();
    if (sendFightTime_ > 0.0f && now - sendFightTime_ < kFightGuardSeconds) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    if (PlayerModel::Instance().RaidEnergy < 1) {
        OutOfEnergy energy;
        energy.energyType = "PvpEnergy";
        energy.goBackWindow = Id;
        // The window's id and param travel along, so the energy window has what it needs to come
        // back here.
        energy.Data = param_;
        UITwoManager::ShowWindow(kOutOfEnergy, std::any(energy));
        return;
    }
    if (EditTeamNewModel::Instance().GetTeamData(currentSelectTeamId_).TeamHeroIsEmpty()) {
        OneButtonDialog("team_empty_panel_title_001", "team_empty_panel_desc_001", nullptr);
        return;
    }
    // A battle screen still open from an earlier fight is closed before the new one is requested.
    if (UIOneManager::Navigator && UIOneManager::IsOpen(ScreenBattle::kScreenId))
        UIOneManager::HideScreen(ScreenBattle::kScreenId, false);
    if (UITwoManager::IsOpen(kResourceConfirm)) UITwoManager::HideWindow(kResourceConfirm);
    // Kept apart from the current selection: the player can pick another team while waiting, and
    // preload must fetch the assets of the team that was sent.
    sentTeamId_ = currentSelectTeamId_;
    RaidsModel::Instance().CSPvpBattleNew(sentTeamId_);
    // Set only after sending, so an attempt refused for energy or an empty team can be repeated at
    // once.
    sendFightTime_ = now;
}

// The assets of the team the start request named, not of the last-battle-team record: its push may
// come after the start reply and still name the team before.
void Window_RaidsReadyToBattleScript::preload() {
    // A new run makes the callbacks of an earlier preload return without effect.
    const int run = ++preloadRun_;
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
    const auto& opponent = RaidsModel::Instance().dMatchInfo;
    BattlePreLoadRes::preLoadRes4Pvp(
        sentTeamId_, opponent ? &*opponent : nullptr,
        [this, run](float, int failCount) {
            // loadFailed raises the run number, so after one failure the later callbacks of the
            // same run stop here and the player is not told twice.
            if (run != preloadRun_) return;
            if (failCount > 0) {
                engine::EngineLog::Error(engine::Format("startUtRotation, failCount={0} ", failCount));
                loadFailed();
                return;
            }
            showWaiting(true);
        },
        [this, run](int loaded, int total) {
            auto* tip = Bind<WindowDownloadTip>("downloadTip");
            // A total of 0 or less gives no usable progress and is ignored. The tip is started by
            // the report with nothing loaded yet, and later reports just move it.
            if (run != preloadRun_ || total <= 0 || !tip) return;
            if (loaded == 0) tip->StartDownload();
            tip->SetProgress(loaded, total);
        },
        [this, run](bool success) { warmUp(success, run); }, false);
}

// Calls itself through the load callback until resourceList is used up. With three names, the
// calls at index 0, 1 and 2 each load one, and the call at index 3 goes on to the battle.
void Window_RaidsReadyToBattleScript::warmUp(bool success, int run) {
    if (run != preloadRun_) return;
    if (!success) {
        engine::EngineLog::Error("handleOnLoadAssetFinished, load fail");
        loadFailed();
        return;
    }
    if (index_ < resourceList.size()) {
        // The loaded template is not looked at here; the callback moves the index on and continues
        // the chain.
        ViewTemplateLoader::LoadAsync(ResourcePath::GetUIPrefabPath(resourceList[index_]), [this, run](ViewTemplateLoader::Template) {
            ++index_;
            warmUp(true, run);
        });
        return;
    }
    // Two frames pass before the switch, so enterBattle checks the run number once more.
    OrbexUtil::SetFrameOut(2, [this, run] { enterBattle(run); });
}

void Window_RaidsReadyToBattleScript::enterBattle(int run) {
    if (run != preloadRun_) return;
    // Just a PvP stage has a level; other fights pass 0.
    const std::int32_t levelId = RaidsModel::Instance().pvpBattleType == PvpBattleType::PvpStage ? BattleHooks::CurLevelId() : 0;
    UIFaceManager::Hide();
    // This window is among those hidden, so the battle parameters must not depend on anything its
    // closing resets.
    UITwoManager::HideAllWindow();
    UIOneManager::ShowScreen(ScreenBattle::kScreenId,
                             std::any(ScreenBattle::Param{levelId, static_cast<std::int32_t>(BattleType::PVP)}));
}

void Window_RaidsReadyToBattleScript::loadFailed() {
    // Raised before StopLoad, so callbacks that stopping may still trigger are already out of
    // date.
    ++preloadRun_;
    BattlePreLoadRes::StopLoad();
    NetConnectManager::Instance().UnConnectTip();
}

// Swaps the attack button between its price and its waiting view, which are never shown together,
// and puts the cover up or down with the latter.
void Window_RaidsReadyToBattleScript::showWaiting(bool on) {
    hero_view::Show(Bind("Rect_Bottom/gameButton_Attack/Rect_Ut"), on);
    hero_view::Show(Bind("Rect_Bottom/gameButton_Attack/Rect_NoUt"), !on);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), on);
}
