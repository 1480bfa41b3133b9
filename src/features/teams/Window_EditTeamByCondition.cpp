/*
 * Runs the team editor for one special-attack row: it fills the view from the shared team model,
 * hands hero, troop and item changes to picker windows, and carries a fight from the button to the
 * battle preload. OnOpen begins the edit in EditTeamNewModel and takes the team from it, so the
 * window holds only a pointer into the model. A fight passes its checks in onHandleClickFight,
 * saves the team and runs the opener's callback in OnFight, then waits for the ready message that
 * starts OnBattleReady. ScBattleReturn_ marks that wait, and the run number tells one preload from
 * the next. Closing with unsaved edits goes through a save question first.
 */
#include "features/teams/Window_EditTeamByCondition.h"

#include <algorithm>

#include "battle/presentation/BattlePreLoadRes.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfSpecialAttack.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/EditTeamLaunch.h"
#include "features/teams/EditTeamModes.h"
#include "features/teams/Window_EditTeam.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/ItemForEditTeam_New.h"
#include "features/teams/TeamRows.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowDownloadTip.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kGuideEnergyRefillStep = 1200001, kEnergyItemSn = 4001;
const engine::Color kEnergyEnough = hero_view::Html("#ADFF31"), kEnergyShort = hero_view::Html("#F65356");
}  // namespace

// ---- the condition row ----

EditTeamConditionItem* EditTeamConditionItem::CreateItem(engine::SceneObject* parent) {
    // The click handler keeps the raw row pointer, which works because the button is looked up
    // inside the row's own object.
    auto* row = team_rows::MakeRow<EditTeamConditionItem>(parent, TemplateName);
    if (row)
        if (auto* touch = hero_view::Find<GameButton>(&row->gameObject(), "Button"))
            touch->onEnableClick().AddListener([row] { row->OnClick(); });
    return row;
}

void EditTeamConditionItem::SetInfo(const ConfSpecialAttack::ConditionBadge& badge) {
    conditionType_ = badge.kind;
    // A badge without a title key gets a blank title, and no text lookup is made for it.
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_Title"),
                       badge.titleKey.empty() ? std::string() : team_rows::Text(badge.titleKey));
    hero_view::ShowFirst(hero_view::Find(&gameObject(), "StarsList"), badge.stars);
}

void EditTeamConditionItem::OnClick() {
    // The tip opens 320 units above the clicked badge, so a badge at y = -100 puts it at 220. Its
    // x is fixed at 0, whichever badge in the row was clicked.
    const float y = transform().position().y + 320.0f;
    TipManager::Instance().ShowBigCommonTip("special_team_desc_003", "special_team_tips_desc_001", {0, y});
}

// ---- the window ----

void Window_EditTeamByCondition::OnInit() {
    DialogWindow::OnInit();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { OnClickClose(); });
    edit_team_launch::WireTeamTips(Bind<GameButton>("Rect_TeamInfo/Image_LeftBg"), Bind<GameButton>("Rect_TeamInfo/Image_RightBg"));
    OnClick(Bind<GameButton>("GameButton_Fight"), [this] { onHandleClickFight(); });
    edit_team_launch::WireEnergyTip(Bind<GameButton>("Rect_Top/Rect_Tok"), "ui_tips_title_WorldEnergy", "ui_tips_content_WorldEnergy", 0.7f);
    downloadTip_ = Bind<WindowDownloadTip>("DownloadTip");
}

void Window_EditTeamByCondition::OnData() {
    DialogWindow::OnData();
    ReadParam(param_);
}

void Window_EditTeamByCondition::listen(bool on) {
    // onSaved_ stays out of the message list; its message is subscribed in OnClickClose, once the
    // player chooses to save.
    edit_team_launch::Listen(on, {{"ApplicationCMD_REFRESH_TOKEN", &onToken_}, {"ApplicationCMD_BATTLE_READY", &onReady_}}, onSaved_);
}

void Window_EditTeamByCondition::idle() {
    edit_team_launch::ShowFightIdle(ViewRoot());
}

// Both FillItem calls, on opening and before a fight, take their star cap from here, so the two
// fills follow the same limit.
std::int32_t Window_EditTeamByCondition::itemLimit() const { return ConfSpecialAttack::LimitsOf(param_.specialAttackSn).itemStar; }

void Window_EditTeamByCondition::OnOpen() {
    DialogWindow::OnOpen();
    listen(true);
    EditTeamNewModel& model = edit_team_launch::BeginEdit(ViewRoot(), downloadTip_, param_.teamId);
    confSpecialAttack_ = ConfSpecialAttack::EditorRow(param_.specialAttackSn);
    ScBattleReturn_ = false;
    // Without a row the rest of the view stays unfilled. The listeners are already on at this
    // point, and OnClose takes them off again.
    if (!confSpecialAttack_) return;
    if (param_.isFillItem) {
        // The fill request is used once. Clearing it in param_ means the copies made by recordNow
        // carry it as false, so coming back with such a copy does not fill over the items the
        // player picked.
        param_.isFillItem = false;
        model.FillItem(param_.teamId, itemLimit());
    }
    // Taken after the fill, so the cost, slots and items below are read from the team as filled.
    currentTeamData_ = &model.GetShowTeamData(param_.teamId);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamTitle"), Text(confSpecialAttack_->specialTeamTitle));
    SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamName"), Text(confSpecialAttack_->specialTeamName));
    std::int32_t cost = 0, power = 0;
    currentTeamData_->GetTeamCostAndPower(cost, power);
    // Shown as used cost against the limit for the player's level: a cost of 45 with a limit of 60
    // reads "45/60".
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_RightBg/Text_TeamCost"), engine::Format("{0}/{1}", cost, ConfHuman::TeamCostLimit(PlayerModel::Instance().Level)));
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_LeftBg/Text_TeamPower"), std::to_string(power));
    hero_view::Show(Bind("GameButton_Apply"), false);
    for (const char* icon : {"Rect_Top/Rect_Tok/Image_Tok", "GameButton_Fight/Rect_NoUt/Image_FightTok"})
        hero_view::SetIcon(Bind(icon), IconType::Token, "icon_token_pve");
    RefreshTokenInfo();

    edit_team_launch::FillSlots(Bind("Rect_HeroTroop/HeroTroopGroup"), *currentTeamData_, [this](std::int32_t p) { OnClickHero(p); },
                                [this](std::int32_t p) { OnClickTeamTroop(p); });
    if (engine::SceneObject* group = Bind("Rect_Condition/ConditionGroup")) {
        // The window can be opened again, so the old badges go first; otherwise each opening would
        // add another set.
        OrbexUtil::ClearChildrenImmediate(&group->transform());
        for (const ConfSpecialAttack::ConditionBadge& badge : confSpecialAttack_->Badges())
            if (EditTeamConditionItem* row = EditTeamConditionItem::CreateItem(group)) {
                row->gameObject().SetActive(true);
                row->SetInfo(badge);
            }
    }
    hero_view::Show(Bind("Rect_TeamItem/Rect_Item"), true);
    hero_view::Show(Bind("Rect_TeamItem/Empty"), false);
    if (engine::SceneObject* items = Bind("Rect_TeamItem/Rect_Item/BattleItemGroup")) {
        OrbexUtil::ClearChildrenImmediate(&items->transform());
        const auto& list = currentTeamData_->itemList;
        // There are always four cells, however many items the team has. With two items in the
        // list, indexes 2 and 3 fail the size test and their cells get a null item.
        for (int index = 0; index < kItemSlots; ++index) {
            std::shared_ptr<ItemData> item;
            if (static_cast<std::size_t>(index) < list.size() && ItemModel::Instance().IsInit())
                item = ItemModel::Instance().KeyChaData(list[static_cast<std::size_t>(index)]);
            if (ItemForEditTeam_New* cell = ItemForEditTeam_New::GetItemForEdit(items)) {
                // The cell's index and item are ignored: a click on any cell opens the same item
                // picker, with position 0.
                cell->InitUI(index, item, [this](std::int32_t, const std::shared_ptr<ItemData>&) { OnClickItem(); });
                cell->gameObject().SetActive(true);
            }
        }
    }
}

void Window_EditTeamByCondition::OnClose() {
    DialogWindow::OnClose();
    if (downloadTip_) downloadTip_->StopCheck();
    listen(false);
}

void Window_EditTeamByCondition::RefreshTokenInfo() {
    PlayerModel& player = PlayerModel::Instance();
    SetText(Bind<engine::Text>("Rect_Top/Rect_Tok/Image_TokBg/Text_TokNum"), engine::Format("{0}/{1}", player.PveEnergy, player.Max_PveEnergy));
    // Hidden first on each refresh, then shown again only when energy is short and the refill item
    // is in stock.
    hero_view::Show(Bind("FillTok"), false);
    auto* cost = Bind<engine::Text>("GameButton_Fight/Rect_NoUt/Text_NeedFightTok");
    SetText(cost, engine::Format("{0}", param_.needToken));
    // The same comparison refuses the fight in onHandleClickFight, so colour and button agree.
    // With a need of 10, energy 10 is enough and 9 is short.
    const bool short_ = player.PveEnergy < param_.needToken;
    if (cost) cost->set_color(short_ ? kEnergyShort : kEnergyEnough);
    if (short_ && ItemModel::Instance().IsInit()) {
        const auto refill = ItemModel::Instance().KeyChaData(kEnergyItemSn);
        hero_view::Show(Bind("FillTok"), refill && refill->Num > 0);
    }
}

Window_EditTeamByCondition::Param Window_EditTeamByCondition::recordNow() const { return param_; }

void Window_EditTeamByCondition::OnClickHero(std::int32_t position) {
    UITwoManager::ShowWindow(WindowType::Window_ChangeHeroForEditTeam_New, std::any(EditTeamPicker{param_.teamId, param_.specialAttackSn, position, Id, Data()}));
}

void Window_EditTeamByCondition::OnClickTeamTroop(std::int32_t position) {
    UITwoManager::ShowWindow(WindowType::Window_ChangeTroopForEditTeam_New, std::any(EditTeamPicker{param_.teamId, param_.specialAttackSn, position, Id, Data()}));
}

void Window_EditTeamByCondition::OnClickItem() {
    // The way back is given to WindowMemoryManager as this window's record, so the picker's own
    // data field stays empty, unlike in the hero and troop pickers.
    WindowMemoryManager::ShowWindow(Id, std::any(recordNow()), WindowType::Window_ChangeItemForEditTeam_New,
                                    std::any(EditTeamPicker{param_.teamId, param_.specialAttackSn, 0, Id, {}}));
}

// ---- fighting ----

void Window_EditTeamByCondition::onHandleClickFight() {
    if (fightGuard_.Guarded(engine::Time::realtimeSinceStartup())) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    // Without its row the window was never filled: there is no team to fight with.
    if (!confSpecialAttack_ || !currentTeamData_) return;
    PlayerModel& player = PlayerModel::Instance();
    if (player.PveEnergy < param_.needToken) {
        // When the guide step takes over, the click ends here and the refill window is not opened.
        if (StateHooks::SetDediva(kGuideEnergyRefillStep)) return;
        UITwoManager::ShowWindow(WindowType::Window_OutOfPveEnergy, std::any(OutOfEnergy{"PveEnergy", Id, std::any(param_)}));
        return;
    }
    if (currentTeamData_->TeamHeroIsEmpty()) {
        Window_TwiceNotarizeScript::Param dialog;
        dialog.TitleID = Text("team_empty_panel_title_001");
        dialog.InfoID = Text("team_empty_panel_desc_001");
        dialog.OKID = "UI_Window_HeroLevelUpResult_04";
        dialog.OpenType = OpenTwiceNotarizeType::OneOK;
        UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
        return;
    }
    // A hero model that is not ready counts as 0 heroes. With a bag limit of 100, 99 heroes go
    // straight to the fight, while 100 bring up the full-bag question, which leads either to the
    // fight or to the shop.
    const std::int32_t heroes = HeroModel::Instance().IsInit() ? HeroModel::Instance().Length() : 0;
    if (heroes < player.MaxHeroBagNum) {
        OnFight();
        return;
    }
    edit_team_launch::HeroBagFull([this] { OnFight(); }, [this] { OpenShop(); });
}

void Window_EditTeamByCondition::OpenShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    // The closure holds its own copy of the parameters and not this window, so it can reopen the
    // editor by Id after the shop closes.
    const Param back = recordNow();
    shop.CloseCallBack = [back] { UITwoManager::ShowWindow(Id, std::any(back)); };
    UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(std::move(shop)));
}

void Window_EditTeamByCondition::busy() {
    hero_view::Show(Bind("GameButton_Fight/Rect_Ut"), true);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), false);
    // While this blocker is showing, OnBack does nothing.
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
}

void Window_EditTeamByCondition::OnFight() {
    busy();
    ScBattleReturn_ = true;
    // If no ready message clears the flag within 15 seconds, the fight button returns to its idle
    // look. A message after 5 seconds clears it, and the timer then changes nothing.
    SetTimeout(
        [this] {
            if (ScBattleReturn_) idle();
        },
        kGuardSeconds);
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // The items are filled before the save so that the saved team includes them, and the opener's
    // start callback runs only after the save call.
    model.FillItem(param_.teamId, itemLimit());
    model.CSSaveTeam(true, 0);
    currentTeamData_ = &model.GetShowTeamData(param_.teamId);
    if (UIOneManager::IsOpen(ScreenType::BATTLE_SCREEN)) UIOneManager::HideScreen(ScreenType::BATTLE_SCREEN, false);
    if (UITwoManager::IsActive(WindowType::Window_TokTwiceNotarize)) UITwoManager::HideWindow(WindowType::Window_TokTwiceNotarize);
    Run(param_.OnSendFight);
    // Stamps the time that Guarded checks, both on the next fight click and in OnBack.
    fightGuard_.Sent(engine::Time::realtimeSinceStartup());
}

void Window_EditTeamByCondition::OnBattleReady() {
    ScBattleReturn_ = false;
    // Each ready message takes a new number. If a second one arrives, run_ becomes 2, and the test
    // held by the first preload's callbacks, 1 == 2, fails from then on.
    const int run = ++run_;
    const auto callbacks = edit_team_launch::PreloadCallbacks([this, run] { return run == run_; }, [this] { busy(); }, downloadTip_,
                                                              param_.OnBeforeBattle);
    BattlePreLoadRes::preLoadRes(param_.teamId, param_.CombatLevelsID, callbacks.progress, callbacks.download, callbacks.finish);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
}

// ---- closing ----

void Window_EditTeamByCondition::OnClickClose() {
    if (!EditTeamNewModel::Instance().IsEditTeam()) {
        CloseWindow();
        return;
    }
    // The window closes on the server's confirmation, so a refused save leaves the edits on show.
    edit_team_launch::AskSaveBeforeClose(
        [this] {
            UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
            // Removing before adding keeps a single registration when the player saves again after
            // a refusal. The listener is in place before the save is sent, so the confirmation
            // finds it.
            NotificationManager::Instance().Remove("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
            NotificationManager::Instance().Add("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
            EditTeamNewModel::Instance().CSSaveTeam(false, 0);
        },
        [this] { CloseWindow(); });
}

// Reached directly when nothing was edited or the save is declined, and through onSaved_ once a
// save is confirmed.
void Window_EditTeamByCondition::CloseWindow() {
    WindowMemoryManager::HideWindow(Id);
    EditTeamNewModel::Instance().DeleteEditTeamData();
}

void Window_EditTeamByCondition::OnBack() {
    DialogWindow::OnBack();
    engine::SceneObject* blocker = Bind("GameButton_BeforBattleBG");
    // Back is ignored while a fight is being started or loaded, and while the fight guard holds;
    // otherwise it acts like the close button, save question included.
    if (blocker && blocker->activeSelf()) return;
    if (fightGuard_.Guarded(engine::Time::realtimeSinceStartup())) return;
    OnClickClose();
}
