/*
 * Shows the teams as swipeable pages, keeps their edits as copies in EditTeamNewModel and starts
 * battles from the team on show. currentTeamId_ and currentTeamData_ follow the page, and mode()
 * decides which buttons and which energy apply. A press on fight passes the energy, hero and bag
 * checks, then OnFight saves the teams and sends the battle request. Later one of three battle
 * handlers calls preload, which loads the assets and opens the battle screen. preloadRun_ numbers
 * these loads, so callbacks of an abandoned one are ignored.
 */
#include "features/teams/Window_EditTeam.h"

#include <algorithm>
#include <string>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfGameFunction.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/alliance/Window_AllianceTwiceNotarizeScript.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "features/teams/EditTeamLaunch.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/ItemForEditTeam_New.h"
#include "foundation/GameConfigManager.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "ui/DialogServices.h"
#include "ui/FanYeView.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowDownloadTip.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_FunctionOpenTip.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/ShopWindowParam.h"

namespace {

constexpr int kLootTickets = 1119;
constexpr int kPveTest = 1305, kAllianceDialog = 1815;
constexpr int kGuideFightSteps[] = {100005, 240007, 1020004, 90015, 130004};
constexpr int kGuideMazeStep = 1051007;
constexpr int kGuideRemovedSteps[] = {100002, 100005, 240004, 1020001, 1020004, 90012, 90015, 130004, 1051007};
constexpr int kGuideNoTroops = 90012, kGuideItemReset = 1020001, kGuideFight = 1020004, kGuidePveEnergy = 1200001;
constexpr std::int32_t kItemResetLevel = 10201;

const engine::Color kEnough = hero_view::Html("#6BFB68"), kShort = hero_view::Html("#EB6665");
const engine::Color kBoxEnough = hero_view::Html("#ADFF31"), kBoxShort = hero_view::Html("#F65356");
const engine::Color kTicketsNone = hero_view::Html("#9B9B9B");

// Unloaded item data and an item that isn't found both count as 0, so callers can compare the
// result without further checks.
std::int32_t itemCount(std::int32_t sn) {
    if (!ItemModel::Instance().IsInit()) return 0;
    auto item = ItemModel::Instance().KeyChaData(sn);
    return item ? item->Num : 0;
}

// Until the model is loaded the count is 0, and the bag checks then see an empty bag. The
// equipment count below works the same way.
std::int32_t heroCount() { return HeroModel::Instance().IsInit() ? HeroModel::Instance().Length() : 0; }
std::int32_t equipCount() { return EquipModel::Instance().IsInit() ? EquipModel::Instance().Length() : 0; }

void setColour(engine::Text* t, engine::Color c) {
    if (t) t->set_color(c);
}

// A one-button notice of the confirm dialog.
void oneOk(const std::string& title, const std::string& info, const char* button, DialogAction ok = {}) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = title;
    dialog.InfoID = info;
    dialog.OKID = button;
    dialog.OK = std::move(ok);
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
}

}  // namespace

Window_EditTeam::Hooks& Window_EditTeam::Services() {
    // One set of hooks serves every instance and is created at the first call. It is handed out by
    // reference, so a change made to it is what the raid, alliance and maze code here calls from
    // then on.
    static Hooks hooks;
    return hooks;
}

// ---- init and opening ----

void Window_EditTeam::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { OnClickClose(); });
    OnClick(Bind<GameButton>("GameButton_Apply"), [this] { onHandleClickApply(); });
    OnClick(Bind<GameButton>("GameButton_Maze"), [this] { onHandClickMaze(); });
    edit_team_launch::WireTeamTips(Bind<GameButton>("Rect_TeamInfo/Image_LeftBg"), Bind<GameButton>("Rect_TeamInfo/Image_RightBg"));
    OnClick(Bind<GameButton>("GameButton_Fight"), [this] { onHandleClickFight(); });
    OnClick(Bind<GameButton>("GameButton_AutoFight"), [this] { onHandleClickAutoFight(); });
    OnClick(Bind<GameButton>("GameButton_DefenseTeam"), [this] { onHandleClickDefTeam(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Tok"), [this] {
        // The mode is read at the tap and not when the button is wired, because the same window
        // can be opened again for another kind of energy.
        const bool titan = mode().titanEnergy;
        engine::Transform* box = Bind<engine::Transform>("Rect_Top/Rect_Tok");
        engine::Vector3 at = box ? box->position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Text(titan ? "ui_tips_title_TitanEnergy" : "ui_tips_title_WorldEnergy"),
                                             Text(titan ? "ui_tips_content_TitanEnergy" : "ui_tips_content_WorldEnergy"),
                                             {at.x, at.y - 0.7f}, 0.5f);
    });
    pages_ = Bind<ScrollViewLoop>("Rect_TeamInfo/scrollViewLoop_TeamHeroLoopList");
    // Taken once, before the player can swipe; OnOpen puts the content back to this position.
    if (engine::RectTransform* content = pages_ ? pages_->content() : nullptr) pagesOrigin_ = content->localPosition();
    pageView_ = Bind<FanYeView>("Rect_TeamInfo/scrollViewLoop_TeamHeroLoopList");
    if (pageView_) {
        pageView_->SetPageViewNum(kTeams);
        pageView_->OnPageChanged = [this](int page) { onHandleLoopTeam(page); };
    }
    downloadTip_ = Bind<WindowDownloadTip>("DownloadTip");
    // The player level from which auto fight is offered, tested in ruleA. Without the config row
    // the member keeps its initial value.
    if (auto row = ConfGameFunction::Get("autowin")) openPlayerLevel_ = row->needLevel;
}

void Window_EditTeam::OnData() {
    ReadParam(param_);
    hero_view::Show(Bind("Image_Bottom"), true);
}

void Window_EditTeam::listen(bool on) {
    // Everything is removed before anything is added, so calling this twice doesn't subscribe a
    // handler twice. onSaved_ is removed here but never added: save() subscribes it just before it
    // sends.
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_HERO_EQUIPUPDATE", onEquipUpdate_);
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_BEFORE_BATTLEUT", onBattle_);
    bus.Remove("ApplicationCMD_ALLIANCE_BOSS_BATTLE", onBossBattle_);
    bus.Remove("ApplicationCMD_QUEST_BATTLE", onQuestBattle_);
    bus.Remove("ApplicationCMD_EDITOE_TEAM_DISCARD", onDiscard_);
    bus.Remove("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
    if (!on) return;
    bus.Add("ApplicationCMD_HERO_EQUIPUPDATE", onEquipUpdate_);
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Add("ApplicationCMD_BEFORE_BATTLEUT", onBattle_);
    bus.Add("ApplicationCMD_ALLIANCE_BOSS_BATTLE", onBossBattle_);
    bus.Add("ApplicationCMD_QUEST_BATTLE", onQuestBattle_);
    bus.Add("ApplicationCMD_EDITOE_TEAM_DISCARD", onDiscard_);
}

void Window_EditTeam::OnOpen() {
    DialogWindow::OnOpen();
    listen(true);
    // The pages start from their origin: a page left half swiped would otherwise open off its place.
    if (engine::RectTransform* content = pages_ ? pages_->content() : nullptr) content->SetLocalPosition(pagesOrigin_);
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // A value below 1 means that no defence team is waiting to be saved: -1 falls back to the
    // saved DefendTeamId(), while 3 keeps the player's unsaved choice of team 3 across a
    // reopening.
    tempDefTeamId_ = model.TempDefendTeamId < 1 ? model.DefendTeamId() : model.TempDefendTeamId;
    // Page and slot lookups need a team id from 1 to kTeams, so an id of 0 opens team 1.
    param_.teamId = std::clamp(param_.teamId, 1, kTeams);
    currentTeamId_ = param_.teamId;
    // All teams are checked, not only the one that opens, since the player can swipe to any of
    // them without coming back here.
    for (int team = 1; team <= kTeams; ++team) {
        model.CheckTeamInvalidHeroAndTroop(team);
        if (param_.isFillItem) model.FillItem(team, NoLimit);
    }
    model.CancelEditTeamOperate();
    // The request to fill items counts for one opening. Left set in param_, it could fill slots
    // again that the player had emptied.
    param_.isFillItem = false;
    stopUtRotation();
    if (downloadTip_) downloadTip_->StopCheck();
    // Fetched after the loop above has changed the teams. The data belongs to the model, so the
    // pointer is also fetched again after an item reset and after a save.
    currentTeamData_ = &model.GetShowTeamData(currentTeamId_);
    buildPages();
    // Team ids start at 1 and pages at 0, so team 3 is page 2.
    if (pageView_) pageView_->SetIndexDaKai(currentTeamId_ - 1);
    initUI();
    InitToken();
    initTokInfo();
    // Comes after initUI and initTokInfo, which both switch GameButton_Apply on in modes without a
    // fight cost; the mode's own apply flag then has the last word.
    initUIForType();
    hero_view::Show(Bind("GameButton_Fight/Rect_UtBg"), false);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), false);
    if (engine::SceneObject* fight = Bind("GameButton_Fight"))
        for (int step : kGuideFightSteps) DialogServices::GuideManagerAdd(step, fight);
    if (engine::SceneObject* maze = Bind("GameButton_Maze")) DialogServices::GuideManagerAdd(kGuideMazeStep, maze);
    // A guard timer still running from an earlier opening checks this flag and, finding it false,
    // leaves the buttons alone.
    ScBattleReturn_ = false;
    battleScreenPending_ = false;
}

void Window_EditTeam::OnClose() {
    DialogWindow::OnClose();
    if (pageView_) pageView_->SetIndex();
    if (downloadTip_) downloadTip_->StopCheck();
    // This also drops onSaved_ if save() had added it, so a save notice that arrives after closing
    // isn't handled by this window.
    listen(false);
    for (int step : kGuideRemovedSteps) DialogServices::GuideManagerRemove(step);
}

// ---- pages ----

void Window_EditTeam::buildPages() {
    engine::SceneObject* pageTemplate = Bind("Rect_TeamInfo/HeroListItemHubUI");
    engine::RectTransform* content = pages_ ? pages_->content() : nullptr;
    // Without the scroll view, its content or the template no pages are built, and Slot() then
    // finds nothing or returns null.
    if (!pages_ || !content || !pageTemplate) return;
    pages_->LoopState = true;
    pages_->MaxCount = kTeams;
    pages_->Spacing = 300;
    pages_->ChildSize = {1080, 582};
    slots_.resize(kTeams);
    // The child count is the loop's progress. A new page raises it, so the first page fills
    // slots_[0], and on later openings the pages already exist and the loop doesn't run.
    while (content->gameObject().childCount() < kTeams) {
        engine::SceneObject* page = engine::SceneObject::Instantiate(*pageTemplate, &content->gameObject(), false);
        page->SetActive(true);
        auto& row = slots_[static_cast<std::size_t>(content->gameObject().childCount() - 1)];
        for (int position = 1; position <= kSlots; ++position) {
            // Five slots stand 220 apart around the middle of the page: position 1 lies at x -440,
            // position 3 at 0 and position 5 at 440. A slot that couldn't be created is still
            // pushed as null below, so index and position stay in step.
            HeroAndSoldierItem_New* slot = HeroAndSoldierItem_New::CreateItem(page);
            if (slot)
                if (auto* rect = slot->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition({static_cast<float>(-440 + 220 * (position - 1)), 0});
            row.push_back(slot);
        }
    }
    pages_->OnUpdateItem = [this](int index, engine::SceneObject* page) { UpdateTeamHeroItemInfo(index, page); };
    pages_->InitScrollView(0, true, false);
}

HeroAndSoldierItem_New* Window_EditTeam::Slot(std::int32_t teamId, std::int32_t position) const {
    engine::RectTransform* content = pages_ ? pages_->content() : nullptr;
    if (!content) return nullptr;
    for (int i = 0; i < content->gameObject().childCount(); ++i) {
        engine::SceneObject* page = content->gameObject().GetChild(i);
        // Pages are reused while scrolling, so a page's place among the children says nothing
        // about its team. The name set in UpdateTeamHeroItemInfo does: team 3 is the page called
        // "3".
        if (page->name() != std::to_string(teamId) || position < 1 || position > page->childCount()) continue;
        return page->GetChild(position - 1)->GetComponent<HeroAndSoldierItem_New>();
    }
    return nullptr;
}

void Window_EditTeam::UpdateTeamHeroItemInfo(int index, engine::SceneObject* page) {
    if (!page || index < 0 || index >= kTeams) return;
    // The page filled last is remembered, so UpdateEquipItems can redraw it without waiting for
    // the scroll view.
    TeamIndex_ = index;
    TeamItem_ = page;
    const std::int32_t teamId = index + 1;
    // Slot() finds a page by this name, so it has to change whenever the page is given another
    // team.
    page->SetName(std::to_string(teamId));
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // The tutorial shows the team without troops: only the copy on show is emptied, never the saved team.
    if (StateHooks::IsGuide() && BattleHooks::GuideId() == kGuideNoTroops)
        for (int position = 1; position <= kSlots; ++position) model.SetTeamTroopInfo(teamId, position, 0);
    // Read after the tutorial branch has emptied the troops, so the slots already show the result.
    TeamData& team = model.GetShowTeamData(teamId);
    for (int position = 1; position <= kSlots && position <= page->childCount(); ++position) {
        engine::SceneObject* row = page->GetChild(position - 1);
        row->SetActive(true);
        // The last callback builds its parameter when it runs, not when the slot is filled, and so
        // reopens the editor on the team shown at that time.
        if (auto* slot = row->GetComponent<HeroAndSoldierItem_New>())
            slot->initUI(team.GetHeroData(position), team.GetTroopData(position),
                         [this](std::int32_t p) { OnClickHero(p); }, [this](std::int32_t p) { OnClickTeamTroop(p); },
                         ShowHeroAndSoldierType::Both, position, [this] { UITwoManager::ShowWindow(Id, std::any(shownParam())); });
    }
}

void Window_EditTeam::onHandleLoopTeam(int pageIndex) {
    // Turns the zero-based page into a team id and keeps it in range: page 2 gives team 3. The
    // heroes on the pages aren't redrawn here, only what stands around them.
    currentTeamId_ = std::clamp(pageIndex + 1, 1, kTeams);
    currentTeamData_ = &EditTeamNewModel::Instance().GetShowTeamData(currentTeamId_);
    initUI();
}

void Window_EditTeam::UpdateEquipItems() {
    // Does nothing until a page has been filled for the first time.
    if (TeamItem_) UpdateTeamHeroItemInfo(TeamIndex_, TeamItem_);
}

// ---- team info, energy, mode ----

bool Window_EditTeam::fightCost(std::int32_t& cost, bool& enough) {
    // Returns whether the mode has an energy cost at all. When it returns false, cost and enough
    // are left untouched, so callers must give them starting values.
    const EditTeamMode m = mode();
    PlayerModel& player = PlayerModel::Instance();
    // A titan fight costs one boss energy whatever the level. Text_Fight appears only when the
    // player is short of energy but owns an item to refill it.
    if (m.titanEnergy) {
        cost = 1;
        enough = player.BossEnergy >= 1;
        if (!enough && itemCount(BossEnergyItemId) > 0) hero_view::Show(Bind("Text_Fight"), true);
        return true;
    }
    if (!m.fight && !m.maze) return false;
    // A level without a config row costs nothing and so counts as affordable. With a cost of 6, 6
    // energy is enough and 5 is not.
    cost = 0;
    if (m.activeLevel) {
        if (auto row = ConfActiveInfo::Get(param_.CombatLevelsID)) cost = row->energy;
    } else if (auto row = ConfLevelInfo::Get(param_.CombatLevelsID)) {
        cost = row->energy;
    }
    enough = player.PveEnergy >= cost;
    return true;
}

void Window_EditTeam::initUI() {
    // Hidden before fightCost is called, since that call may switch it on; the other way round the
    // hint would never stay visible.
    hero_view::Show(Bind("Text_Fight"), false);
    const EditTeamMode m = mode();
    bool enough = true;
    std::int32_t cost = needToken_;
    if (fightCost(cost, enough)) {
        // Kept for onHandleClickFight, which compares the player's energy with it.
        needToken_ = cost;
        auto* label = Bind<engine::Text>("GameButton_Fight/Rect_NoUt/Text_NeedFightTok");
        SetText(label, std::to_string(needToken_));
        setColour(label, enough ? kEnough : kShort);
    } else {
        hero_view::Show(Bind("GameButton_Apply"), true);
    }
    hero_view::Show(Bind("Image_Bottom/item_rect"), m.noItemText == nullptr);
    hero_view::Show(Bind("Image_Bottom/empty"), m.noItemText != nullptr);
    if (m.noItemText) SetText(Bind<engine::Text>("Image_Bottom/empty"), Text(m.noItemText));
    hero_view::Show(Bind("GameButton_DefenseTeam"), m.defence);
    std::int32_t teamCost = 0, teamPower = 0;
    // Without team data both figures stay at 0 and are shown as such.
    if (currentTeamData_) currentTeamData_->GetTeamCostAndPower(teamCost, teamPower);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_RightBg/Text_TeamCost"),
            engine::Format("{0}/{1}", teamCost, ConfHuman::TeamCostLimit(PlayerModel::Instance().Level)));
    SetText(Bind<engine::Text>("Rect_TeamInfo/Image_LeftBg/Text_TeamPower"), std::to_string(teamPower));
    const std::string title = LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_03", currentTeamId_);
    SetText(Bind<engine::Text>("Rect_TeamInfo/Text_TeamInfo"), title);
    SetText(Bind<engine::Text>("Image_Bottom/item_rect/Text_TeamInfo1"), title);
    // The marker moves 50 per team: team 1 puts it at x -100, team 3 at 0 and team 5 at 100.
    if (auto* marker = Bind<engine::RectTransform>("Rect_TeamInfo/Image_Now"))
        marker->SetAnchoredPosition({static_cast<float>(50 * currentTeamId_ - 150), 20.0f});
    showDefence();
    initItemUI();
    // initUI runs on opening and on every page change, so the raid code always hears which team is
    // now on show.
    if (type() == OpenEditTeamType::FromRaidsReadyToBattle) Services().RaidsSetReadyTeamId(currentTeamId_);
    SetText(Bind<engine::Text>("GameButton_Maze/Label"), Text("UI_Windows_MainUIScript_15"));
}

void Window_EditTeam::InitToken() {
    const std::string icon = mode().titanEnergy ? "icon_token_alliance_boss" : "icon_token_pve";
    hero_view::SetIcon(Bind("Rect_Top/Rect_Tok/Image_Tok"), IconType::Token, icon);
    hero_view::SetIcon(Bind("GameButton_Fight/Rect_NoUt/Image_FightTok"), IconType::Token, icon);
}

void Window_EditTeam::initTokInfo() {
    PlayerModel& player = PlayerModel::Instance();
    const bool titan = mode().titanEnergy;
    SetText(Bind<engine::Text>("Rect_Top/Rect_Tok/Image_TokBg/Text_TokNum"),
            titan ? engine::Format("{0}/{1}", player.BossEnergy, player.Max_BossEnergy)
                  : engine::Format("{0}/{1}", player.PveEnergy, player.Max_PveEnergy));
    const std::int32_t tickets = itemCount(LootTicketItemId);
    auto* count = Bind<engine::Text>("Text_LootTicketsNum");
    SetText(count, LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_14", tickets));
    setColour(count, tickets < 1 ? kTicketsNone : kEnough);
    // Modes without a fight or maze cost stop here, with the apply button shown; the cost label
    // below isn't touched for them.
    if (!mode().fight && !mode().maze) {
        hero_view::Show(Bind("GameButton_Apply"), true);
        return;
    }
    hero_view::Show(Bind("Text_Fight"), false);
    std::int32_t cost = 0;
    bool enough = true;
    fightCost(cost, enough);
    // Writes the same label as initUI in a different pair of colours. On opening this runs second,
    // so these are seen until a page change calls initUI again.
    auto* label = Bind<engine::Text>("GameButton_Fight/Rect_NoUt/Text_NeedFightTok");
    SetText(label, std::to_string(cost));
    setColour(label, enough ? kBoxEnough : kBoxShort);
}

bool Window_EditTeam::ruleA() const {
    // All three must hold: the mode allows auto fight, the level has been passed and the player's
    // level has reached openPlayerLevel_, that level itself included.
    return mode().autoFight && BattleHooks::IsPassLevel(param_.CombatLevelsID) &&
           PlayerModel::Instance().Level >= openPlayerLevel_;
}

void Window_EditTeam::initUIForType() {
    const EditTeamMode m = mode();
    const bool autoFight = ruleA();
    hero_view::Show(Bind("GameButton_AutoFight"), autoFight);
    hero_view::Show(Bind("Text_LootTicketsNum"), autoFight);
    hero_view::Show(Bind("GameButton_Fight"), m.fight);
    hero_view::Show(Bind("Rect_Top/Rect_Tok"), m.fight);
    hero_view::Show(Bind("GameButton_Apply"), m.apply);
    hero_view::Show(Bind("GameButton_Maze"), m.maze);
    // Overrides initUI, which shows this button by the mode's defence flag alone.
    if (m.maze) hero_view::Show(Bind("GameButton_DefenseTeam"), false);
}

void Window_EditTeam::initItemUI() {
    engine::SceneObject* holder = Bind("Image_Bottom/item_rect/Rect_BttleItems");
    if (!holder || !currentTeamData_) return;
    // The rows are rebuilt on every call, so the old ones have to be gone before new ones are
    // added to the holder.
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // The items are cleared only outside the tutorial, when both the opened and the current level
    // are kItemResetLevel. SetDediva stands last on purpose of order: the short circuit means it
    // is called only after the level checks have passed.
    if (!StateHooks::IsGuide() && param_.CombatLevelsID == kItemResetLevel && BattleHooks::CurLevelId() == kItemResetLevel &&
        StateHooks::SetDediva(kGuideItemReset)) {
        model.SetTeamItemInfo(currentTeamId_, nullptr);
        // After the reset the model may show another copy of the team, so the pointer is renewed
        // before the list is read.
        currentTeamData_ = &model.GetShowTeamData(currentTeamId_);
    }
    const auto& list = currentTeamData_->itemList;
    // There is always a row for each slot; one beyond the end of the list, or without item data,
    // gets a null item and can still be tapped to choose one.
    for (int slot = 0; slot < kItemSlots; ++slot) {
        std::shared_ptr<ItemData> item;
        if (static_cast<std::size_t>(slot) < list.size() && ItemModel::Instance().IsInit())
            item = ItemModel::Instance().KeyChaData(list[static_cast<std::size_t>(slot)]);
        ItemForEditTeam_New* row = ItemForEditTeam_New::GetItemForEdit(holder);
        if (!row) continue;
        row->InitUI(slot, item, [this](std::int32_t, const std::shared_ptr<ItemData>&) {
            if (pageView_) pageView_->SetIndex();
            param_.teamId = currentTeamId_;
            EditTeamPicker picker{currentTeamId_, 0, 0, Id, {}};
            // This window's id and parameter go along with the picker's, so the editor can come
            // back on the same team when the picker closes.
            WindowMemoryManager::ShowWindow(Id, std::any(shownParam()), WindowType::Window_ChangeItemForEditTeam_New, std::any(picker));
        });
        // Only the first slot serves as the tutorial's target.
        if (slot == 0) DialogServices::GuideManagerAdd(kGuideItemReset, &row->gameObject());
        row->gameObject().SetActive(true);
    }
}

// ---- slot taps and the defence team ----

Window_EditTeam::Param Window_EditTeam::shownParam() const {
    // Describes the window as it is now, for reopening it later: the team is the page on show, not
    // the one it was opened with, and the item fill is off so that a return doesn't fill slots
    // again.
    Param p = param_;
    p.teamId = currentTeamId_;
    p.isFillItem = false;
    return p;
}

void Window_EditTeam::OnClickHero(std::int32_t position) {
    if (pageView_) pageView_->SetIndex();
    param_.teamId = currentTeamId_;
    // The picker gets the tapped position as well as this window's id and shownParam(), which is
    // what it takes to reopen the editor on the same page.
    UITwoManager::ShowWindow(WindowType::Window_ChangeHeroForEditTeam_New, std::any(EditTeamPicker{currentTeamId_, 0, position, Id,
                                                                                                                std::any(shownParam())}));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void Window_EditTeam::OnClickTeamTroop(std::int32_t position) {
    if (pageView_) pageView_->SetIndex();
    param_.teamId = currentTeamId_;
    UITwoManager::ShowWindow(WindowType::Window_ChangeTroopForEditTeam_New, std::any(EditTeamPicker{currentTeamId_, 0, position, Id,
                                                                                                                 std::any(shownParam())}));
}

void Window_EditTeam::onHandleClickDefTeam() {
    // The choice is only noted here and goes out with the next CSSaveTeam. Because the model holds
    // it too, it survives a trip to a picker, and OnOpen reads it back.
    EditTeamNewModel::Instance().TempDefendTeamId = currentTeamId_;
    tempDefTeamId_ = currentTeamId_;
    showDefence();
}

// The defence team's own page has its marker up and nothing for the button to do: it greys.
void Window_EditTeam::showDefence() {
    const bool defence = currentTeamId_ == tempDefTeamId_;
    hero_view::Show(Bind("GameButton_DefenseTeam/Image_DefenceIcon"), defence);
    if (auto* button = Bind<GameButton>("GameButton_DefenseTeam")) button->SetButtonEnable(!defence);
}

// ---- saving and closing ----

bool Window_EditTeam::CheckDefendTeamIsEmpty() {
    // Looks at the chosen defence team, which needn't be the team on show. A true result means the
    // notice is already up and the caller must stop.
    if (!EditTeamNewModel::Instance().GetShowTeamData(tempDefTeamId_).TeamHeroIsEmpty()) return false;
    // The notice uses the same window type as the confirm dialog, so one that is still open is
    // hidden before the new one is shown.
    UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    oneOk(Text("team_empty_panel_title_001"), Text("team_empty_panel_desc_002"), "UI_Window_HeroLevelUpResult_04");
    return true;
}

bool Window_EditTeam::nothingUnsaved() {
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // A new choice of defence team isn't covered by IsEditTeam(), so it is compared with the saved
    // one separately.
    return !model.IsEditTeam() && tempDefTeamId_ == model.DefendTeamId();
}

void Window_EditTeam::save() {
    // Subscribed before the request is sent, so the notice that the save is done can't arrive
    // without a listener.
    NotificationManager::Instance().Add("ApplicationCMD_EDITTEAM_CLOSE_UI", onSaved_);
    EditTeamNewModel::Instance().CSSaveTeam(false, tempDefTeamId_);
    if (pageView_) pageView_->SetIndex();
}

void Window_EditTeam::onHandleClickApply() {
    // Comes before the test for changes, so an empty defence team keeps the window open even when
    // nothing has been edited.
    if (CheckDefendTeamIsEmpty()) return;
    if (nothingUnsaved()) {
        CloseWindow();
        if (pageView_) pageView_->SetIndex();
        return;
    }
    save();
}

void Window_EditTeam::OnClickClose() {
    // With nothing to save the window closes at once, without the check for an empty defence team
    // that the save path makes.
    if (nothingUnsaved()) {
        CloseWindow();
        return;
    }
    edit_team_launch::AskSaveBeforeClose(
        [this] {
            if (CheckDefendTeamIsEmpty()) return;
            save();
        },
        [this] {
            // Any value below 1 makes the next OnOpen take the saved defence team again, so the
            // discarded choice doesn't return.
            EditTeamNewModel::Instance().TempDefendTeamId = -1;
            CloseWindow();
        });
}

void Window_EditTeam::CloseWindow() {
    UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    WindowMemoryManager::HideWindow(Id);
    // Drops the edit copies and every unsaved change with them. Call this only when nothing is
    // unsaved, the save is done or the player has given the changes up.
    EditTeamNewModel::Instance().DeleteEditTeamData();
}

void Window_EditTeam::OnBack() {
    engine::SceneObject* blocker = Bind("GameButton_BeforBattleBG");
    // While the blocker is up or a fight request has just gone out, back is ignored, so the editor
    // doesn't close under a battle that is starting. Otherwise it acts like the close button, save
    // question included.
    if (blocker && blocker->activeSelf()) return;
    if (fightGuard_.Guarded(engine::Time::realtimeSinceStartup())) return;
    OnClickClose();
}

void Window_EditTeam::onHandClickMaze() {
    if (CheckDefendTeamIsEmpty()) return;
    const bool unsaved = !nothingUnsaved();
    // The save carries the copies: the window hides before its answer, so they go now.
    if (unsaved) EditTeamNewModel::Instance().CSSaveTeam(true, tempDefTeamId_);
    else CloseWindow();
    if (pageView_) pageView_->SetIndex();
    UITwoManager::HideWindow(Id);
    if (param_.HideBackObj) Run(param_.HideBackObj);
    // The request to enter goes out only if MazeIsMaze() is false. Otherwise the press just saves
    // or closes the editor and runs HideBackObj.
    if (!Services().MazeIsMaze()) {
        msg::CSMazeEnter enter;
        enter.set_teamid(currentTeamId_);
        Functions::Net::Send(enter, true);
    }
}

// ---- the launch ----

void Window_EditTeam::onHandleClickFight() {
    const float now = engine::Time::realtimeSinceStartup();
    if (fightGuard_.Guarded(now)) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    // The tutorial skips the energy, empty team and bag checks below; the defence team is still
    // checked in OnFight.
    if (StateHooks::IsGuide()) {
        if (BattleHooks::GuideId() == kGuideFight) StateHooks::GuideNext();
        OnFight();
        return;
    }
    PlayerModel& player = PlayerModel::Instance();
    if (mode().titanEnergy) {
        if (player.BossEnergy < 1) {
            const bool hasItem = itemCount(BossEnergyItemId) > 0;
            Window_AllianceTwiceNotarize1Script::Param dialog;
            dialog.Type = Window_AllianceTwiceNotarize1Script::Param::One;
            dialog.TitleText = Text("energy_out_panel_title_titan_energy");
            dialog.DescText = Text("energy_out_panel_desc_titan_energy_001");
            dialog.MiddleText = Text(hasItem ? "energy_out_panel_btn_use" : "UI_Window_HeroLevelUpResult_04");
            dialog.OnMiddleClick = [] {
                // The item count is read again at the press, since it may have changed while the
                // dialog was open.
                if (itemCount(BossEnergyItemId) > 0) UITwoManager::ShowWindow(WindowType::Window_AddVit, std::any(Window_AddVitScript::Param{BossEnergyItemId}));
            };
            UITwoManager::ShowWindow(kAllianceDialog, std::any(std::move(dialog)));
            return;
        }
    } else if (player.PveEnergy < needToken_) {
        // When SetDediva returns true the press ends here, and the window about missing energy
        // isn't shown.
        if (StateHooks::SetDediva(kGuidePveEnergy)) return;
        UITwoManager::ShowWindow(WindowType::Window_OutOfPveEnergy, std::any(OutOfEnergy{"PveEnergy", Id, Data()}));
        return;
    }
    if (!currentTeamData_ || currentTeamData_->TeamHeroIsEmpty()) {
        oneOk(Text("team_empty_panel_title_001"), Text("team_empty_panel_desc_001"), "UI_Window_HeroLevelUpResult_04");
        return;
    }
    // The bag checks are chained: heroes first, then equipment, then the fight. Each dialog
    // receives the rest of the chain as a callback, so the player can go on from a full bag
    // without pressing fight again.
    const auto next = [this] { IsMaxEquipBagNum([this] { OnFight(); }); };
    // A bag that is exactly full counts as full: 100 heroes with room for 100 bring up the dialog.
    if (heroCount() >= player.MaxHeroBagNum) {
        heroBagDialog(next);
        return;
    }
    next();
}

void Window_EditTeam::IsMaxEquipBagNum(const std::function<void()>& next) {
    // With room left, next runs at once; otherwise it becomes the action of the notice's button.
    if (equipCount() < PlayerModel::Instance().MaxEquipBagNum) next();
    else equipmentNotice(next);
}

void Window_EditTeam::heroBagDialog(const std::function<void()>& next) {
    edit_team_launch::HeroBagFull(next, [this] {
        Window_ShopScriptParam shop;
        shop.OpenShopType = OpenShopType::Gems;
        // Copied now and held by value, so closing the shop reopens the editor on the team that
        // was on show when the dialog was answered.
        const Param back = shownParam();
        shop.CloseCallBack = [back] { UITwoManager::ShowWindow(Id, std::any(back)); };
        UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(std::move(shop)));
    });
}

void Window_EditTeam::equipmentNotice(const std::function<void()>& next) {
    oneOk(Text("equip_ui_desc_16"), Text("equip_ui_desc_22"), "hero_full_btn_001", next);
}

// The equipment bag is checked once a press: its notice goes straight on to the sweep, never to a
// second notice.
void Window_EditTeam::onHandleClickAutoFight() {
    if (heroCount() < PlayerModel::Instance().MaxHeroBagNum) WindowUseLootTickets();
    else heroBagDialog([this] { WindowUseLootTickets(); });
}

void Window_EditTeam::WindowUseLootTickets() {
    IsMaxEquipBagNum([this] {
        UITwoManager::ShowWindow(kLootTickets, std::any(LootTickets{param_.CombatLevelsID, std::any(shownParam())}));
    });
}

void Window_EditTeam::OnFight() {
    // Tested before the buttons change, so a refusal leaves the window as it was.
    if (CheckDefendTeamIsEmpty()) return;
    hero_view::Show(Bind("GameButton_Fight/Rect_UtBg"), true);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), false);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt_Free"), false);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
    // True while the battle's answer is awaited. The battle handlers set it to false before they
    // load, and the timer below then does nothing; if no answer comes within kGuardSeconds, the
    // timer lifts the blocker and brings the fight button back.
    ScBattleReturn_ = true;
    SetTimeout(
        [this] {
            if (!ScBattleReturn_) return;
            hero_view::Show(Bind("GameButton_Fight/Rect_UtBg"), false);
            hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), true);
            hero_view::Show(Bind("GameButton_BeforBattleBG"), false);
        },
        kGuardSeconds);
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    // Order matters: the items are filled in before the save so that they are part of it, and the
    // save goes out before the battle request, which names the team by its id alone.
    model.FillItem(currentTeamId_, NoLimit);
    model.CSSaveTeam(true, tempDefTeamId_);
    currentTeamData_ = &model.GetShowTeamData(currentTeamId_);
    if (UIOneManager::IsOpen(ScreenType::BATTLE_SCREEN)) UIOneManager::HideScreen(ScreenType::BATTLE_SCREEN, false);
    if (UITwoManager::IsOpen(WindowType::Window_TokTwiceNotarize)) UITwoManager::HideWindow(WindowType::Window_TokTwiceNotarize);
    switch (type()) {
        case OpenEditTeamType::FromQuestInfo: {
            // The pointer form of any_cast gives null instead of throwing when Data is empty or
            // holds another type, so one test covers that and a null quest.
            const auto* quest = std::any_cast<QuestMapModel::QuestPtr>(&param_.Data);
            if (!quest || !*quest) {
                engine::EngineLog::Error("Window_EditTeam: a quest level without its quest, level " +
                                         std::to_string(param_.CombatLevelsID));
                // No request will be sent, so the buttons return at once, and clearing the flag
                // below leaves the timer nothing to do.
                stopUtRotation();
                ScBattleReturn_ = false;
                return;
            }
            QuestMapModel::Instance().SetCurQuestInfo(*quest);
            msg::CSStageLevelActivityBattle request;
            request.set_teamid(currentTeamId_);
            request.set_activitysn((*quest)->Id);
            request.set_difficulttype((*quest)->DifficultType);
            request.set_levelsn(param_.CombatLevelsID);
            engine::EngineLog::Log(engine::Format("{0}", request.ShortDebugString()));
            Functions::Net::Send(request, true);
            break;
        }
        case OpenEditTeamType::FromAllianceTitan: {
            msg::CSLeagueBossBattleNew request;
            request.set_teamid(currentTeamId_);
            request.set_leagueid(Services().MyAllianceId());
            engine::EngineLog::Log(engine::Format("CSLeagueBossBattleNew: {0}", request.ShortDebugString()));
            Functions::Net::Send(request, true);
            break;
        }
        // Every other way of opening the editor uses the ordinary stage request with the level
        // from the parameter.
        default: {
            msg::CSStageLevelBattleNew request;
            request.set_teamid(currentTeamId_);
            request.set_levelid(param_.CombatLevelsID);
            Functions::Net::Send(request, true);
            break;
        }
    }
    // The guard starts only once a request has been sent; the early return for a lost quest
    // doesn't reach it, so the player can press again at once.
    fightGuard_.Sent(engine::Time::realtimeSinceStartup());
    if (pageView_) pageView_->SetIndex();
}

void Window_EditTeam::loadjAssetBeforeBattle() {
    if (GameConfigManager::Instance().FightPveTest) {
        UITwoManager::ShowWindow(kPveTest);
        return;
    }
    // Keeps OnFight's timer from lifting the blocker while the assets load.
    ScBattleReturn_ = false;
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
    // The team and the level come from what the models recorded for this battle, not from the page
    // on show, which may have changed since the press.
    preload(EditTeamNewModel::Instance().LastPveAttackTeamId(), BattleServerModel::Instance().dStageLevelBattle.levelid(),
            static_cast<std::int32_t>(BattleType::STAGE_LEVEL));
}

void Window_EditTeam::OnLoadAssetBossBattle() {
    ScBattleReturn_ = false;
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
    preload(EditTeamNewModel::Instance().LastTitanAttackTeamId(), BattleServerModel::Instance().TitanLevelId(),
            static_cast<std::int32_t>(BattleType::ALLIANCE_TITAN));
}

void Window_EditTeam::OnQuestBattle(const std::any& value) {
    // The battle model hands on the record it keeps for the battle.
    const auto* kept = std::any_cast<std::shared_ptr<msg::DBattleResult>>(&value);
    const msg::DBattleResult* record = kept ? kept->get() : nullptr;
    // A value of another type or one holding no record is dropped, and the waiting state is left
    // to OnFight's timer.
    if (!record) return;
    m_QuestBattleLevelId_ = record->levelid();
    ScBattleReturn_ = false;
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
    preload(EditTeamNewModel::Instance().LastPveAttackTeamId(), m_QuestBattleLevelId_,
            static_cast<std::int32_t>(BattleType::QUEST_ACTIVITY_LEVEL));
}

void Window_EditTeam::preload(std::int32_t teamId, std::int32_t levelId, std::int32_t battleType) {
    // Each load gets its own number, and its callbacks compare it with the member before acting.
    // If load 3 fails, the member becomes 4 and anything load 3 still reports is ignored; a newer
    // load has the same effect.
    const int run = ++preloadRun_;
    BattlePreLoadRes::preLoadRes(
        teamId, levelId,
        [this, run](float progress, int failCount) {
            if (run == preloadRun_) startUtRotation(progress, failCount);
        },
        [this, run](int loaded, int total) {
            if (run == preloadRun_) downloadProgress(loaded, total);
        },
        [this, run, levelId, battleType](bool success) {
            if (run != preloadRun_) return;
            if (!success) {
                if (battleType == static_cast<std::int32_t>(BattleType::STAGE_LEVEL))
                    engine::EngineLog::Error("handleOnLoadAssetFinished, load fail");
                LoadFailHandle();
                return;
            }
            // Nothing is garbage-collected here: the two frames let the editor's leftovers go first.
            battleScreenPending_ = true;
            OrbexUtil::SetFrameOut(2, [this, run, levelId, battleType] {
                // Checked again because two frames have passed, in which the load may have been
                // given up or replaced.
                if (run != preloadRun_) return;
                battleScreenPending_ = false;
                UIFaceManager::Hide();
                UIOneManager::ShowScreen(ScreenType::BATTLE_SCREEN, std::any(ScreenBattle::Param{levelId, battleType}));
                if (battleType == static_cast<std::int32_t>(BattleType::STAGE_LEVEL) && StateHooks::IsGuide()) StateHooks::GuideNext();
            });
        });
}

void Window_EditTeam::startUtRotation(float, int failCount) {
    // A single failed asset ends the whole load. Raising the number cuts off its remaining
    // callbacks, the final one included, so the battle screen can't open from it.
    if (failCount > 0) {
        ++preloadRun_;
        battleScreenPending_ = false;
        edit_team_launch::ProgressFailed(failCount);
        return;
    }
    hero_view::Show(Bind("GameButton_Fight/Rect_UtBg"), true);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), false);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt_Free"), false);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), true);
}

void Window_EditTeam::stopUtRotation() {
    // One of the two idle faces of the button is always on: Rect_NoUt_Free in the tutorial,
    // Rect_NoUt with the energy cost otherwise.
    const bool guide = StateHooks::IsGuide();
    hero_view::Show(Bind("GameButton_Fight/Rect_UtBg"), false);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt"), !guide);
    hero_view::Show(Bind("GameButton_Fight/Rect_NoUt_Free"), guide);
    hero_view::Show(Bind("GameButton_BeforBattleBG"), false);
}

void Window_EditTeam::downloadProgress(int loaded, int total) { edit_team_launch::DownloadProgress(downloadTip_, loaded, total); }

void Window_EditTeam::LoadFailHandle() {
    // Retires the load's number as startUtRotation does, so late reports of the failed load change
    // nothing, before the failure is handed on.
    ++preloadRun_;
    battleScreenPending_ = false;
    edit_team_launch::LoadFail();
}
