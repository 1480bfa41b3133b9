/*
 * Draws the player's resource strip and the watchtower window, both filled from the state models
 * and redrawn on notifications. The window also redraws the gathered amounts every kRefreshFrames
 * frames while open, since they and the count-down move with time. Collecting runs as a sequence:
 * ClickCollect sends the request, HarvestRes starts the flying icons, and HarvestResAnimCallback
 * counts the strip up as they land. During the flight the ordinary token refresh can be taken off
 * the bus, and the last landing puts it back and sets the strip to the model's real figures.
 * Subscriptions made in OnOpen are undone in OnClose.
 */
#include "features/raids/Window_WatchTowerScript.h"

#include "battle/presentation/Window_BattleResultScript.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfOutpostsAdd.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/home/models/HomeBuildingData.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBattleLogItemScript.h"
#include "features/FeatureText.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/TipManager.h"
#include "ui/UIItemListAdaption.h"
#include "ui/UITwoManager.h"

namespace {
// The first number is the window ClickCollect opens for the advert. The second is the advert type,
// which must stay the same for counting the views and for recognising the reward notification.
constexpr int kWatchTowerAd = 2703, kAdWatchTower = 1;
const char* kLog = "scrollViewLoop_BattleLogList/Content";

// A stock against a cap of 0 shows an empty bar rather than dividing by it.
float Share(std::int64_t value, std::int64_t cap) { return cap > 0 ? static_cast<float>(value) / static_cast<float>(cap) : 0.0f; }

void SetBar(engine::Slider* bar, float value) {
    if (bar) bar->set_value(value);
}

// The tip is placed from the element's own position, 0.8 below it and dx to the side. Callers near
// an edge of the strip pass a dx of their own, and a missing element shows no tip.
void ShowTip(engine::SceneObject* from, const std::string& title, const std::string& text, float dx) {
    if (!from) return;
    const auto at = from->transform().position();
    TipManager::Instance().ShowCommonTip(title, text, {at.x + dx, at.y - 0.8f}, 0.5f);
}
}  // namespace

// The strip is filled first, then subscribed, and isInit_ is set last, so OnEnable does nothing
// until the whole setup has run.
void PlayerEnergyScript::Awake() {
    engine::SceneObject* self = &gameObject();
    if (auto* food = hero_view::Find<GameButton>(self, "Rect_Food"))
        food->onEnableClick().AddListener([self] {
            ShowTip(hero_view::Find(self, "Rect_Food"), feature_text::Lang("ui_tips_title_Food"),
                    feature_text::Lang("ui_tips_content_Food", PlayerModel::Instance().Max_Food()), -0.35f);
        });
    if (auto* energy = hero_view::Find<GameButton>(self, "Rect_RaidEnergy"))
        energy->onEnableClick().AddListener([self] {
            ShowTip(hero_view::Find(self, "Rect_RaidEnergy"), feature_text::Lang("ui_tips_title_RaidEnergy"), feature_text::Lang("ui_tips_content_RaidEnergy"), 0.4f);
        });
    UpdateEnergy();
    NotificationManager::Instance().Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    isInit_ = true;
}

void PlayerEnergyScript::OnEnable() {
    // Refills on later activations, whatever changed in between.
    if (isInit_) UpdateEnergy();
}

// The subscription runs from Awake to here, not from enable to disable. onToken_ points at this
// component, so it has to leave the bus before the component is gone.
void PlayerEnergyScript::OnDestroy() { NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_TOKEN", onToken_); }

void PlayerEnergyScript::UpdateEnergy() {
    const PlayerModel& p = PlayerModel::Instance();
    engine::SceneObject* self = &gameObject();
    hero_view::SetText(hero_view::Find<engine::Text>(self, "Rect_Food/Text_FoodNums"), p.GetTokText("Food"));
    SetBar(hero_view::Find<engine::Slider>(self, "Rect_Food/Slider_SliderFood"), Share(p.Food, p.Max_Food()));
    // A constant missing from the table gives an empty text for the second figure instead of
    // failing.
    hero_view::SetText(hero_view::Find<engine::Text>(self, "Rect_RaidEnergy/Num"),
                       feature_text::Lang("raids_rank_panel_desc_002", p.RaidEnergy, ConfConstants::GetText("INIT_TOKEN_PVP_PRE").value_or("")));
}

namespace {
// The harvest kind as the home model sends it, or as a plain number.
int HarvestType(const std::any& value) {
    // any_cast matches the exact stored type, so an enum value is not found by asking for int;
    // both forms are tried in turn. Whatever holds neither comes out as 0.
    if (const auto* type = std::any_cast<eHarvestType>(&value)) return static_cast<int>(*type);
    if (const auto* type = std::any_cast<int>(&value)) return *type;
    return 0;
}
}  // namespace

// Clicks are connected here once per window object, unlike the subscriptions, which OnOpen renews
// at each opening.
void Window_WatchTowerScript::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Top/CollectInfo/GameButton_Collect"), [this] { ClickCollect(); });
    const std::string group = "Rect_Top/ResourceGroup/";
    // group is captured by value because the handler runs long after this function's local string
    // is gone. The cap is read at the press, so the tip shows the current one.
    OnClick(Bind<GameButton>(group + "Rect_Food"), [this, group] {
        tip((group + "Rect_Food").c_str(), "ui_tips_title_Food", feature_text::Lang("ui_tips_content_Food", PlayerModel::Instance().Max_Food()), 0.9f);
    });
    OnClick(Bind<GameButton>(group + "Rect_Mineral"), [this, group] {
        tip((group + "Rect_Mineral").c_str(), "ui_tips_title_Iron", feature_text::Lang("ui_tips_content_Iron", PlayerModel::Instance().Max_Mineral()), 0.0f);
    });
    OnClick(Bind<GameButton>(group + "Rect_RaidEnergy"), [this, group] {
        tip((group + "Rect_RaidEnergy").c_str(), "ui_tips_title_RaidEnergy", feature_text::Lang("ui_tips_content_RaidEnergy"), 0.0f);
    });
    OnClick(Bind<GameButton>(group + "Rect_Rank"), [this, group] {
        tip((group + "Rect_Rank").c_str(), "raid_trophies_tips_title_001", feature_text::Lang("raid_trophies_tips_desc_001"), -0.9f);
    });
    ResourceHarvestManager::Instance().SetTarget(Bind(group + "Rect_Food"), Bind(group + "Rect_Mineral"), false);
}

void Window_WatchTowerScript::tip(const char* path, const char* title, const std::string& text, float dx) {
    ShowTip(Bind(path), feature_text::Lang(title), text, dx);
}

void Window_WatchTowerScript::OnOpen() {
    DialogWindow::OnOpen();
    UIItemListAdaption::FitToCanvasHeight(Bind<engine::RectTransform>("scrollViewLoop_BattleLogList"),
                                          Bind<engine::RectTransform>("list_reference"));
    // These three fills run before the subscriptions, so the window is complete even if no
    // notification ever comes. refreshTokenUI also sets the running totals that the landing icons
    // add to.
    fillBuildingInfo();
    SetResourceInfo();
    refreshTokenUI();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onUpdate_);
    listen(true);
    InitBattleLogList();
}

// The log list stands clear of a notch; the correction is made once per window object.
void Window_WatchTowerScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if (isScreenfFited) return;
    isScreenfFited = true;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    auto* list = Bind<engine::RectTransform>("scrollViewLoop_BattleLogList");
    if (!info || !list || info->NotchHeight <= 0) return;
    // Only the height gives way: with a sizeDelta.y of 1200 and a NotchHeight of 80 the list ends
    // at 1120, its width unchanged. Repeating this at a later opening would take the 80 off again,
    // hence the flag.
    list->SetSizeDelta({list->sizeDelta().x, list->sizeDelta().y - info->NotchHeight});
}

void Window_WatchTowerScript::OnClose() {
    DialogWindow::OnClose();
    // onUpdate_ is bound to this window, so it must leave the timer here or the closed window
    // would go on redrawing.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
    listen(false);
    ResourceHarvestManager::Instance().Clear();
}

// Both branches must name the same five pairs; a callback added in one and forgotten in the other
// would keep calling a closed window. onToken_ may already be off the bus when the second branch
// runs, because RemoveRefreshTokenNotify takes it off during a harvest.
void Window_WatchTowerScript::listen(bool on) {
    NotificationManager& bus = NotificationManager::Instance();
    if (on) {
        bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
        bus.Add("ApplicationCMD_HARVEST_RES", onHarvest_);
        bus.Add("ApplicationCMD_HarvestResAnimCallback", onLanded_);
        bus.Add("ApplicationCMD_RemoveRefreshTokenNotify", onHold_);
        bus.Add("ApplicationCMD_GET_AD_REWARD_SUCCESS", onAdReward_);
    } else {
        bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
        bus.Remove("ApplicationCMD_HARVEST_RES", onHarvest_);
        bus.Remove("ApplicationCMD_HarvestResAnimCallback", onLanded_);
        bus.Remove("ApplicationCMD_RemoveRefreshTokenNotify", onHold_);
        bus.Remove("ApplicationCMD_GET_AD_REWARD_SUCCESS", onAdReward_);
    }
}

// A watched watchtower advert pays into the gathered amounts at once.
void Window_WatchTowerScript::OnGetAdRewardSuccess(const std::any& adType) {
    // The pointer form of any_cast gives null for another payload type, so such a notification is
    // ignored rather than throwing.
    const int* type = std::any_cast<int>(&adType);
    if (type && *type == kAdWatchTower) SetResourceInfo();
}

// Holds the strip at its old figures while icons fly. Otherwise a token refresh would jump to the
// new stock at once, and the landings would then add their shares on top of it.
// HarvestResAnimCallback ends the hold.
void Window_WatchTowerScript::RemoveRefreshTokenNotify() { NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_TOKEN", onToken_); }

// The payload is read by position: 0 is the kind, 1 the amount and 3 the icon count; element 2 is
// not used. A shorter list, or an amount or count that is not an int, starts no animation.
void Window_WatchTowerScript::HarvestRes(const std::any& value) {
    const auto* values = std::any_cast<std::vector<std::any>>(&value);
    if (!values || values->size() < 4) return;
    // Food is the one kind tested for; whatever else arrives flies as iron.
    const bool food = HarvestType((*values)[0]) == static_cast<int>(eHarvestType::Food);
    const int* amount = std::any_cast<int>(&(*values)[1]);
    const int* count = std::any_cast<int>(&(*values)[3]);
    if (!amount || !count) return;
    engine::SceneObject* start = Bind(food ? "Rect_Top/CollectInfo/FoodGroup/Icon" : "Rect_Top/CollectInfo/IronGroup/Icon");
    ResourceHarvestManager::Instance().Play(food ? eHarvestTarget::WatchtowerFood : eHarvestTarget::WatchtowerIron, *amount,
                                            start ? &start->transform() : nullptr, {0, 0, 0}, *count);
}

// Runs for each landing, with the kind at 0, the landed share at 1 and the last-icon flag at 2. A
// landing that is not the last moves only the bar and figure of its own kind.
void Window_WatchTowerScript::HarvestResAnimCallback(const std::any& value) {
    const auto* values = std::any_cast<std::vector<std::any>>(&value);
    if (!values || values->size() < 3) return;
    const bool* last = std::any_cast<bool>(&(*values)[2]);
    if (last && *last) {
        // The last landing does not add its share. It takes the totals from the player model, so
        // differences left by splitting the amount over the icons disappear.
        refreshTokenUI();
        // Removing before adding leaves one registration whether or not the hold was in force; a
        // bare Add could leave the callback registered twice.
        NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
        NotificationManager::Instance().Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
        return;
    }
    const int* share = std::any_cast<int>(&(*values)[1]);
    if (!share) return;
    const PlayerModel& p = PlayerModel::Instance();
    const std::string group = "Rect_Top/ResourceGroup/";
    const int type = HarvestType((*values)[0]);
    if (type == static_cast<int>(eHarvestType::Iron)) {
        // Counts on from the total refreshTokenUI last set, not from the model, which may already
        // hold the full amount. For example, a total of 1000 with a share of 50 shows 1050, and
        // against a cap of 2000 the bar stands at 0.525.
        ironCount_ += *share;
        SetBar(Bind<engine::Slider>(group + "Rect_Mineral/Slider_SliderMineral"), Share(ironCount_, p.Max_Mineral()));
        SetText(Bind<engine::Text>(group + "Rect_Mineral/Text_MineralNums"), NumHelper::ToNumberString(ironCount_));
    } else if (type == static_cast<int>(eHarvestType::Food)) {
        foodCount_ += *share;
        SetBar(Bind<engine::Slider>(group + "Rect_Food/Slider_SliderFood"), Share(foodCount_, p.Max_Food()));
        SetText(Bind<engine::Text>(group + "Rect_Food/Text_FoodNums"), NumHelper::ToNumberString(foodCount_));
    }
}

// A positive figure passes through unchanged. For -10 the search looks for "+-10" and erases one
// character there, leaving "-10%". Searching for the sign together with the figure spares a plus
// elsewhere in the translated text, and a translation without the plus is left as it is.
std::string Window_WatchTowerScript::BonusText(std::int32_t percent) {
    std::string text = feature_text::Lang("watchtower_panel_desc_004", percent) + "%";
    if (percent < 0) {
        // "+-10%" would read as a gain: the figure's own sign stands for the text's.
        const std::string shown = "+" + std::to_string(percent);
        if (const auto at = text.find(shown); at != std::string::npos) text.erase(at, 1);
    }
    return text;
}

// Called from OnOpen alone, so level, outposts and hourly production stay as they were at the
// opening. Without a building the level reads 0.
void Window_WatchTowerScript::fillBuildingInfo() {
    WatchtowerModel& tower = WatchtowerModel::Instance();
    const auto building = tower.WatchtowerBuildingData();
    SetText(Bind<engine::Text>("Rect_Top/BuildingInfo/Title"), feature_text::Lang("watchtower_panel_desc_001", building ? building->level : 0));
    const std::int32_t outposts = tower.CompleteOutpostsCount();
    if (engine::SceneObject* count = Bind("Rect_Top/BuildingInfo/Outposts/Count")) {
        const auto p = count->transform().localPosition();
        // With no outposts the bonus line is hidden and the count moves from -42 to -80 on the y
        // axis.
        count->transform().SetLocalPosition({p.x, outposts > 0 ? -42.0f : -80.0f, p.z});
    }
    SetText(Bind<engine::Text>("Rect_Top/BuildingInfo/Outposts/Count"), engine::Format("<color=#BBD7EE>x</color> {0}", outposts));
    auto* bonus = Bind<engine::Text>("Rect_Top/BuildingInfo/Outposts/Addition");
    SetShown(bonus, outposts > 0);
    // An outpost count without a table row leaves the label's text untouched. The row's
    // star1MaxLevel is used here as the bonus percent, whatever its name suggests.
    if (const auto& row = ConfOutpostsAdd::Get(outposts)) SetText(bonus, BonusText(row->star1MaxLevel));
    SetText(Bind<engine::Text>("Rect_Top/BuildingInfo/Production/foodNum"),
            engine::Format("<color=#BBD7EE>x</color> {0}", tower.FoodPerHour()));
    SetText(Bind<engine::Text>("Rect_Top/BuildingInfo/Production/ironNum"),
            engine::Format("<color=#BBD7EE>x</color> {0}", tower.IronPerHour()));
}

// Redraws everything that changes with time: both bars, both figures, the count-down and the
// collect button. It only reads the models, so it can be called at any moment while the window is
// open.
void Window_WatchTowerScript::SetResourceInfo() {
    WatchtowerModel& tower = WatchtowerModel::Instance();
    const auto building = tower.WatchtowerBuildingData();
    // Without a building or its config row the caps fall to 0, which Share turns into an empty bar
    // and the text into, say, "0/0".
    const std::int64_t foodCap = building && building->config ? AmountOrNone(building->config->maxStoredResource1) : 0;
    const std::int64_t ironCap = building && building->config ? AmountOrNone(building->config->maxStoredResource2) : 0;
    const std::int64_t food = tower.CurrentCollectFood(), iron = tower.CurrentCollectIron();
    SetBar(Bind<engine::Slider>("Rect_Top/CollectInfo/FoodGroup/Slider"), Share(food, foodCap));
    SetBar(Bind<engine::Slider>("Rect_Top/CollectInfo/IronGroup/Slider"), Share(iron, ironCap));
    SetText(Bind<engine::Text>("Rect_Top/CollectInfo/FoodGroup/Num"), engine::Format("{0}/{1}", food, foodCap));
    SetText(Bind<engine::Text>("Rect_Top/CollectInfo/IronGroup/Num"), engine::Format("{0}/{1}", iron, ironCap));
    const std::int64_t remaining = tower.nextCollectTime - PlayerInfoModel::Instance().CurrentTimestamp64();
    auto* countDown = Bind<engine::Text>("Rect_Top/CollectInfo/CountDown");
    // The count-down and the button exclude each other. On whole numbers "above 0" and "below 1"
    // are exact opposites, so at 1 the time shows and the button is off, and at 0 the time goes
    // and the button is on.
    SetShown(countDown, remaining > 0);
    if (remaining > 0) SetText(countDown, feature_text::Lang("raid_land_report_desc_011", TimeHelper::ToTimeText4(remaining)));
    if (auto* collect = Bind<GameButton>("Rect_Top/CollectInfo/GameButton_Collect")) collect->SetButtonEnable(remaining < 1);
}

void Window_WatchTowerScript::refreshTokenUI() {
    const PlayerModel& p = PlayerModel::Instance();
    // The running totals restart from the real stock at each full redraw, which keeps the landings
    // of the next harvest counting from the right base.
    foodCount_ = p.Food;
    ironCount_ = p.Mineral;
    const std::string group = "Rect_Top/ResourceGroup/";
    SetBar(Bind<engine::Slider>(group + "Rect_Food/Slider_SliderFood"), Share(p.Food, p.Max_Food()));
    SetBar(Bind<engine::Slider>(group + "Rect_Mineral/Slider_SliderMineral"), Share(p.Mineral, p.Max_Mineral()));
    SetText(Bind<engine::Text>(group + "Rect_Food/Text_FoodNums"), p.GetTokText("Food"));
    SetText(Bind<engine::Text>(group + "Rect_Mineral/Text_MineralNums"), p.GetTokText("Mineral"));
    SetText(Bind<engine::Text>(group + "Rect_RaidEnergy/Num"), engine::Format("{0}/{1}", p.RaidEnergy, p.Max_RaidEnergy));
    SetText(Bind<engine::Text>(group + "Rect_Rank/Num"), std::to_string(p.MedalNum));
}

void Window_WatchTowerScript::InitBattleLogList() {
    // The list is rebuilt from nothing, into a copy of the model's logs in the model's order. Only
    // OnOpen calls this, so logs arriving later show at the next opening.
    dBattleLogList_.clear();
    for (const auto& [id, log] : BattleLogModel::Instance().logs) dBattleLogList_.push_back(log);
    auto* empty = Bind<engine::Text>("scrollViewLoop_BattleLogList/RaidLogEmpty");
    SetText(empty, feature_text::Lang("raid_land_report_desc_010"));
    SetShown(empty, dBattleLogList_.empty());
    engine::SceneObject* list = Bind(kLog);
    // The rows of the previous opening go first, or they would stand beside the new ones. The
    // empty label sits outside Content and survives this.
    OrbexUtil::DestoryAllChild(list ? &list->transform() : nullptr);
    for (const msg::DBattleLog& log : dBattleLogList_)
        if (auto* row = PvpBattleLogItemScript::GetLogItem(list, PvpBattleLogItemScript::TemplateName))
            row->InitUI(log, PvpLogTypeFrom::WatchTower);
}

void Window_WatchTowerScript::OnUpdate() {
    // At 60 frames a second this redraws twice a second, enough for a count-down without
    // rebuilding the texts each frame.
    if (engine::Time::frameCount() % kRefreshFrames == 0) SetResourceInfo();
}

// The advert is offered while today's adverts stay below the limit; a count above it (or a limit
// lowered after the count) collects at once rather than locking the button behind the offer.
void Window_WatchTowerScript::ClickCollect() {
    const std::int32_t limit = ConfConstants::AdWatchtowerDailyLimit();
    auto& ads = Window_BattleResultScript::Models().AdModelUseCount;
    // Without an installed counter the views read as 0, so the advert is still offered if the
    // limit is above 0.
    const std::int32_t watched = ads.IsInstalled() ? ads(kAdWatchTower) : 0;
    // With a limit of 3, two views lead to the advert window, while three or four go straight to
    // collecting. A switch value other than "0" skips the advert altogether.
    if (ApplicationModel::Instance().GetSwitch("ad_watchtower_res_func_close") == "0" && watched < limit) {
        UITwoManager::ShowWindow(kWatchTowerAd);
        return;
    }
    HomeModel::Instance().CSCollectBuilding(WatchtowerModel::Instance().WatchtowerBuildingData());
}
