/*
 * Shows the points event: a store of goods, reward tiers for recharging, and rankings, on four
 * tabs of which one panel is visible at a time. UpdateRechargeData copies the goods and tiers from
 * PointsStoreModel into members, and the store cells, tier rows and rank rows are filled from
 * those copies. The Choose methods set the toggles silently and then call the matching on-method,
 * which is also what a player's tap reaches. Cells and rows are made once and refilled, so their
 * handlers read the script's current data instead of captured values. OnOpen starts the count-down
 * and the subscriptions, and OnClose ends both.
 */
#include "features/shop/Window_PointsStoreScript.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>

#include "config/tables/ConfItem.h"
#include "engine/Selectable.h"
#include "engine/Graphic.h"
#include "engine/Utf8.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/RaidWindowParams.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "features/shop/Window_ExchangeScript.h"
#include "features/social/rank/RankModel.h"
#include "features/social/rank/Window_RankScript.h"
#include "foundation/TimeHelper.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/RichTextEscape.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kPlayerInfo = 1902;
// This path, kRankGroups and kOwn end in a slash because a child name is appended directly; the
// others name a whole object, and code that goes deeper adds the slash itself.
constexpr const char* kTabs = "Rect_TopToggle/RechargeType/";
constexpr const char* kStore = "Rect_Bottom/Rect_PointsStore";
constexpr const char* kContinueList = "Rect_Bottom/scrollViewLoop_ContinueRechargeList";
constexpr const char* kAddup = "Rect_Bottom/Rect_AddupRecharge";
constexpr const char* kDailyList = "Rect_Bottom/Rect_AddupRecharge/scrollViewLoop_DailyRechargeList";
constexpr const char* kTotalList = "Rect_Bottom/Rect_AddupRecharge/scrollViewLoop_AddupRechargeList";
constexpr const char* kRank = "Rect_Bottom/Rect_RechargeRank";
constexpr const char* kRankGroups = "Rect_Bottom/Rect_RechargeRank/Toggle_Groups/";
constexpr const char* kOwn = "Rect_Bottom/Rect_RechargeRank/bottom/rank_panel/";
// The float divisor matters: 228 / 255.0f is about 0.894, while an integer division would give 0.
const engine::Color kYellow1{1, 228 / 255.0f, 81 / 255.0f, 1};
const engine::Color kWhite1{1, 1, 1, 1};

std::string Fill(std::string_view key, std::vector<std::string> args) {
    return LanguageManager::Instance().GetLanguageText(key, args);
}

engine::SceneObject* Part(engine::SceneObject& row, std::string_view name) { return reward_view::Named(row, name); }
template <class T>
T* PartOf(engine::SceneObject& row, std::string_view name) {
    return reward_view::Named<T>(row, name);
}
void Write(engine::SceneObject& row, std::string_view name, const std::string& text) {
    DialogWindow::SetText(PartOf<engine::Text>(row, name), text);
}
void Press(engine::SceneObject& row, std::string_view name, std::function<void()> action) {
    DialogWindow::OnClick(PartOf<GameButton>(row, name), std::move(action));
}

// Whole seconds to the event's end on the server clock, held at 0 past the end so the count-down
// never shows negative parts.
std::int32_t SecondsLeft() {
    // The end time is in milliseconds and the clock in seconds, hence the factor. An end of
    // 1700000090500 against a clock of 1700000000 leaves 90.5, which is returned as 90.
    const double left = static_cast<double>(PointsStoreModel::Instance().endTime) * 0.001 -
                        static_cast<double>(PlayerInfoModel::Instance().CurrentTimestamp64());
    if (!(left > 0.0)) return 0;
    // Capped before the cast, since converting a double that does not fit into a 32-bit integer is
    // undefined behaviour.
    return left >= 2147483647.0 ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(left);
}

std::string Dated(std::int64_t ms) { return TimeHelper::JavaLongTimeToDateTime(ms).ToString("yyyy/MM/dd"); }

}  // namespace

// ---- store cell

void PointsShopRewardItemScript::SetData(const PointStoreInfo& good) {
    confPointsItem = good.itemInfo;
    // Kept beside the good because the exchange handler below passes it on at the press, by which
    // time a later SetData may have replaced both.
    curNum = good.curNum;
    engine::SceneObject& cell = gameObject();
    if (!confPointsItem) return;
    Write(cell, "Text_ExchangePoints", std::to_string(confPointsItem->Points) + LanguageManager::Instance().GetLanguageText("points_desc"));
    const auto& item = ConfItem::Get(confPointsItem->ItmeSn);
    DialogServices::SetIcon(Part(cell, "Image_Icon"), IconType::Item, item ? std::string(item->icon) : std::string());
    // UpdatePointsShopUI calls SetData again on the same cell after each update. The texts and
    // icon above are then redrawn, but the two handlers are attached once.
    if (bound_) return;
    bound_ = true;
    Press(cell, "GameButton_Item", [this] {
        if (!confPointsItem) return;
        ItemData shown;
        shown.InitDataBySn(confPointsItem->ItmeSn, 0);
        const engine::Vector3 p = gameObject().transform().position();
        TipManager::Instance().ShowItemTip(shown.ConfItem, {p.x, p.y - 0.4f}, 0, false, PageTipType::Common);
    });
    Press(cell, "GameButton_Exchange", [this] {
        if (!confPointsItem) return;
        const auto& row = *confPointsItem;
        // The braces fill Param by position: Sn, ItemSn, NeedPoint, limitNum, curNum. Reordering
        // the fields of that struct would mix the values up without a compile error, as they are
        // all the same integer type.
        UITwoManager::ShowWindow(Window_ExchangeScript::Id,
                                 std::any(Window_ExchangeScript::Param{row.sn, row.ItmeSn, row.Points, row.limitNum, curNum}));
    });
}

// ---- tier rows

void RechargeItemScript::SetData(std::shared_ptr<PointGiftInfo> tier) {
    engine::SceneObject& row = gameObject();
    // The scroll view hands one row to different tiers as it moves. The handler is attached once
    // and looks at pointGiftInfo when pressed, so it claims the tier on show at that moment.
    if (!bound_) {
        bound_ = true;
        Press(row, "GameButton_Get", [this] {
            if (pointGiftInfo) PointsStoreModel::Instance().CSReceiveRechargeReward(pointGiftInfo->type, pointGiftInfo->group);
        });
    }
    pointGiftInfo = std::move(tier);
    if (!pointGiftInfo) return;
    engine::SceneObject* parent = Part(row, "obj_RewardParent");
    const std::size_t rewards = pointGiftInfo->rewardInfo_List.size();
    // Reward cells are kept between tiers and added only when a tier needs more than there are.
    // After a tier with five rewards, one with three reuses cells 0 to 2, and the loop below hides
    // cells 3 and 4.
    for (std::size_t i = 0; i < rewards && parent; ++i) {
        if (i == rewardItemList.size())
            if (RewardItemScript* made = RewardItemScript::GetRewardItem(parent)) rewardItemList.push_back(made);
        // Reached when no new cell could be made; the rewards shown so far stay and the rest are
        // left out instead of indexing past the end.
        if (i >= rewardItemList.size()) break;
        const auto& reward = pointGiftInfo->rewardInfo_List[i];
        rewardItemList[i]->InitUI(2, reward->ItmeSn, reward->limitNum);
        // A cell hidden for a shorter tier comes back for a longer one.
        rewardItemList[i]->gameObject().SetActive(true);
    }
    for (std::size_t i = rewards; i < rewardItemList.size(); ++i) rewardItemList[i]->gameObject().SetActive(false);
    // The two calls are where the row kinds differ: the subclasses supply their own texts and
    // their own reading of the state, while cells and claiming are shared here.
    showTexts(*pointGiftInfo);
    showState(pointGiftInfo->curState);
}

// The button and the claimed mark are set together on every call, because a reused row may still
// show the pair of another tier.
void RechargeItemScript::setState(bool claimable, bool claimed) {
    if (auto* button = PartOf<GameButton>(gameObject(), "GameButton_Get")) button->SetButtonEnable(claimable);
    hero_view::Show(Part(gameObject(), "obj_getOlready"), claimed);
}

void ContinueRechargeItemScript::showTexts(const PointGiftInfo& tier) {
    Write(gameObject(), "Text_Tittle", Fill("points_desc2", {std::to_string(tier.points)}));
    // The hint combines the player's running contDay from the model with the points this tier asks
    // for, so it changes with the model even when the tier does not.
    Write(gameObject(), "Text_Hint", Fill("points_desc3", {std::to_string(PointsStoreModel::Instance().contDay), std::to_string(tier.points)}));
}

// State 0 is not yet claimable, 1 is claimable, and 2 or more is already claimed. A negative value
// changes nothing on the row.
void ContinueRechargeItemScript::showState(std::int32_t state) {
    if (state >= 2) setState(false, true);
    else if (state == 1) setState(true, false);
    else if (state == 0) setState(false, false);
}

// Picks the figure a tier is measured against: today's count for a daily tier, the point balance
// for a cumulative one. Any other type reports 0. It takes the figures as arguments and reads no
// model itself.
std::int32_t AddupRechargeItemScript::StillNeeded(const PointGiftInfo& tier, std::int32_t todayCont, std::int32_t pointCount) {
    if (tier.type == ConfPointsReward::kDaily) return ConfPointsReward::Missing(tier.points, todayCont);
    if (tier.type == ConfPointsReward::kCumulative) return ConfPointsReward::Missing(tier.points, pointCount);
    return 0;
}

void AddupRechargeItemScript::showTexts(const PointGiftInfo& tier) {
    const PointsStoreModel& model = PointsStoreModel::Instance();
    Write(gameObject(), "Text_Tittle", Fill("points_desc5", {std::to_string(tier.points)}));
    Write(gameObject(), "Text_Need", Fill("points_desc6", {std::to_string(StillNeeded(tier, model.todayCont, model.pointCount))}));
}

// Unlike the continue row, only exactly 2 counts as claimed here.
void AddupRechargeItemScript::showState(std::int32_t state) {
    if (state == 2) setState(false, true);
    else if (state == 1) setState(true, false);
    else if (state == 0) setState(false, false);
}

// ---- ranking row

void PointsRankItemScript::SetData(const msg::DHumanRankingInfo& record) {
    engine::SceneObject& row = gameObject();
    // Stored for the press handler below, which is attached once and must open the player this row
    // shows now, not the first one it ever showed.
    ID = record.id();
    const int place = record.ranking();
    // The first three places have a badge each and the rest share one: place 2 gets
    // Ui_rank_frame_004, place 7 gets Ui_rank_frame_002.
    const char* badge = place == 1 ? "Ui_rank_frame_003" : place == 2 ? "Ui_rank_frame_004" : place == 3 ? "Ui_rank_frame_005" : "Ui_rank_frame_002";
    if (auto* image = PartOf<engine::Image>(row, "Image_Ranking")) image->set_sprite(DialogServices::GetIconSprite(IconType::Public, badge));
    auto* rank = PartOf<engine::Text>(row, "Text_Ranking");
    DialogWindow::SetText(rank, std::to_string(place));
    if (rank) rank->set_fontSize(Window_RankScript::RankFontSize(place));
    const bool mine = record.id() == PlayerModel::Instance().ID;
    auto* score = PartOf<engine::Text>(row, "Text_Demand");
    DialogWindow::SetText(score, std::to_string(record.score()));
    // Both colours are set explicitly: a row that showed the player's own record in yellow must
    // turn white again when it is reused for someone else. The background sprite below follows the
    // same rule.
    if (score) score->set_color(mine ? kYellow1 : kWhite1);
    if (auto* bg = PartOf<engine::Image>(row, "Image_ItemBg"))
        bg->set_sprite(DialogServices::GetIconSprite(IconType::Public, mine ? "Ui_raids_frame_019two" : "Ui_raids_frame_019three"));
    if (auto* head = PartOf<engine::Image>(row, "Image_HumanIcon")) head->set_sprite(CommonUtil::GetPlayerIcon(record.icon()));
    // Other players chose these names: they show as typed, never as markup.
    auto* name = PartOf<engine::Text>(row, "Text_HumanName");
    DialogWindow::SetText(name, RichTextEscape::Escape(record.name()));
    // Measured on the name as typed, since escaping would lengthen it, and in UTF-16 units instead
    // of bytes: a Chinese character counts 1, not the 3 bytes it takes in UTF-8, and most emoji
    // count 2.
    if (name) name->set_fontSize(Window_RankScript::NameFontSize(static_cast<int>(engine::Utf8::ToUtf16(record.name()).size())));
    Write(row, "Text_HumanLevel", std::to_string(record.level()));
    Write(row, "Text_LeagueName", RichTextEscape::Escape(record.leaguename()));
    if (bound_) return;
    bound_ = true;
    Press(row, "GameButton_obj", [this] {
        UITwoManager::ShowWindow(kPlayerInfo, std::any(raid_params::PlayerInfo{ID, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    });
}

// ---- the window

engine::Toggle* Window_PointsStoreScript::toggle(const std::string& path) const { return Bind<engine::Toggle>(path); }

void Window_PointsStoreScript::OnInit() {
    // The goods' templates are copied, never shown themselves.
    hero_view::Show(Bind(std::string(kStore) + "/SmallItem"), false);
    hero_view::Show(Bind(std::string(kStore) + "/BigItem"), false);
    const std::pair<const char*, Tab> tabs[] = {
        {"IntegralShop", Tab::Store}, {"ContinueRecharge", Tab::Continue}, {"AddupRecharge", Tab::Addup}, {"RechargeRank", Tab::Rank}};
    // Every listener carries its own tab value, so one handler serves all four toggles. A toggle
    // missing from the layout is skipped and the others still work.
    for (const auto& [name, tab] : tabs)
        if (engine::Toggle* t = toggle(std::string(kTabs) + name)) {
            const Tab which = tab;
            t->onValueChanged.AddListener([this, which](bool on) { onTab(which, on); });
        }
    const std::string addupGroups = std::string(kAddup) + "/Toggle_Groups/";
    // Two toggles share onDaily: the first argument says which list the toggle stands for, the
    // second whether it was switched on or off.
    if (engine::Toggle* t = toggle(addupGroups + "Toggle_DailyAddupRecharge")) t->onValueChanged.AddListener([this](bool on) { onDaily(true, on); });
    if (engine::Toggle* t = toggle(addupGroups + "Toggle_AddupRecharge")) t->onValueChanged.AddListener([this](bool on) { onDaily(false, on); });
    const std::pair<const char*, RankTab> ranks[] = {
        {"Toggle_IntegralRank", RankTab::Integral}, {"Toggle_ContinueRank", RankTab::Continue}, {"Toggle_AddupRank", RankTab::Addup}};
    for (const auto& [name, tab] : ranks)
        if (engine::Toggle* t = toggle(std::string(kRankGroups) + name)) {
            const RankTab which = tab;
            t->onValueChanged.AddListener([this, which](bool on) { onRank(which, on); });
        }
    // The list pulls its rows from OnGetItemByIndex, which reads curRankList. That member must
    // therefore be replaced before the count is set, as onRank does.
    rankList_.InitListView(Bind(std::string(kRank) + "/ScrollView_IntegralRank"),
                           [this](LoopListView& view, int index) { return OnGetItemByIndex(view, index); });
    rankList_.DragsOn(Bind(std::string(kRank) + "/ScrollView_IntegralRank"));
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
}

void Window_PointsStoreScript::OnData() {
    // Besides copying the lists this already builds or refills the store cells, so the goods exist
    // before the first tab is chosen.
    UpdateRechargeData();
    curRankList = RankModel::Instance().globalRankList;
}

void Window_PointsStoreScript::OnOpen() {
    DialogWindow::OnOpen();
    PointsStoreModel& model = PointsStoreModel::Instance();
    // The balance is the configured points item's, the one the exchange window also prices in.
    model.pointCount = model.HeldPoints();
    // The event has one of two kinds: 0 shows the continue tab and its ranking, 1 the add-up tab,
    // its ranking and today's count. With any other value these five objects keep the visibility
    // they had.
    if (model.openType == 0 || model.openType == 1) {
        const bool addup = model.openType == 1;
        hero_view::Show(Bind(std::string(kTabs) + "ContinueRecharge"), !addup);
        hero_view::Show(Bind(std::string(kRankGroups) + "Toggle_ContinueRank"), !addup);
        hero_view::Show(Bind(std::string(kTabs) + "AddupRecharge"), addup);
        hero_view::Show(Bind(std::string(kRankGroups) + "Toggle_AddupRank"), addup);
        hero_view::Show(Bind("Rect_Top/TodayCountText"), addup);
    }
    // Comes after the balance was stored in the model, because the head prints pointCount, and
    // before the tab is chosen, because the tabs lay out the lists that are fetched here.
    UpdateUI();
    StartRoutine(timeLeft());
    ChooseTab(Tab::Store);
    auto& bus = NotificationManager::Instance();
    // The callbacks are members, so OnClose can hand the very same objects to Remove.
    bus.Add("ApplicationCMD_POINTSSTORE_INFO_UPDATE", onInfo_);
    bus.Add("ApplicationCMD_POINTSSTORE_GIFT_UPDATE", onGift_);
}

void Window_PointsStoreScript::OnClose() {
    // The count-down loop has no end of its own; this is what stops it.
    StopAllRoutines();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_POINTSSTORE_INFO_UPDATE", onInfo_);
    bus.Remove("ApplicationCMD_POINTSSTORE_GIFT_UPDATE", onGift_);
    DialogWindow::OnClose();
    // The window is a pop-up of the queue: the next one waits for it to close.
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

void Window_PointsStoreScript::UpdateUI() {
    const PointsStoreModel& model = PointsStoreModel::Instance();
    SetText(Bind<engine::Text>("Rect_Top/Active_Time/TimeText"), Fill("roulette_ui_desc6", {Dated(model.startTime), Dated(model.endTime)}));
    // Written at once because the routine waits a full second before its first update; without
    // this the label would show old text until then.
    showTimeLeft();
    SetText(Bind<engine::Text>("Rect_Top/IntegralText/IntegralNum"), std::to_string(model.pointCount));
    SetText(Bind<engine::Text>("Rect_Top/TodayCountText"), Fill("points_desc8", {std::to_string(model.todayCont)}));
    UpdateRechargeData();
}

void Window_PointsStoreScript::showTimeLeft() {
    SetText(Bind<engine::Text>("Rect_Top/RemaingTime/TimeText"), Fill("titan_escaped_time_desc_002", {TimeHelper::ToTimeText10(SecondsLeft())}));
}

// Runs until OnClose stops it. The remaining time is worked out from the clock on every pass and
// never counted down in a variable, so a late wake-up adds no drift.
engine::Routine Window_PointsStoreScript::timeLeft() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        showTimeLeft();
    }
}

void Window_PointsStoreScript::UpdateRechargeData() {
    PointsStoreModel& model = PointsStoreModel::Instance();
    // The lists are assigned into the same members and not put elsewhere: the scroll views keep
    // pointers to the three tier lists, and these addresses must stay valid while the views can
    // still refill.
    m_ContinueRechargeInfos = model.GetContinueRechargeInfos();
    m_DailyRechargeInfos = model.GetDailyRechargeInfos();
    m_AddupRechargeInfos = model.GetAddupRechargeInfos();
    m_PointsShopInfos = model.GetPointsShopInfos();
    UpdatePointsShopUI();
}

// Makes the missing cells and refills the existing ones by position. Cell i belongs to good i, so
// with five cells and seven goods the first five are refilled and two are added. Its parent is
// chosen when a cell is made and not revised afterwards.
void Window_PointsStoreScript::UpdatePointsShopUI() {
    engine::SceneObject* panel = Bind(kStore);
    engine::SceneObject* small = Bind(std::string(kStore) + "/RewardSmallItems");
    engine::SceneObject* cellTemplate = Bind(std::string(kStore) + "/SmallItem");
    if (!panel || !cellTemplate) return;
    // The big list is made only for seven goods or more and only while no cell exists yet, so
    // repeated updates do not add a second copy.
    if (m_PointsShopInfos.size() >= 7 && pointStoreRewardList.empty()) {
        if (engine::SceneObject* big = Bind(std::string(kStore) + "/BigItem"))
            if (engine::SceneObject* list = UGUIHelper::AddChild(panel, big, true)) {
                // Where the template puts it, below the small row: a copy lands at the panel's centre,
                // over the row's second line.
                auto* from = dynamic_cast<engine::RectTransform*>(&big->transform());
                if (auto* to = dynamic_cast<engine::RectTransform*>(&list->transform()); from && to)
                    to->SetAnchoredPosition(from->anchoredPosition());
                list->SetActive(true);
                engine::Transform* content = list->transform().Find("ItemView/Viewport/Content");
                // Left null when the copy lacks the expected content object; the goods meant for
                // it then go to the small row.
                bigContent_ = content ? &content->gameObject() : nullptr;
            }
    }
    for (std::size_t i = 0; i < m_PointsShopInfos.size(); ++i) {
        const PointStoreInfo& good = *m_PointsShopInfos[i];
        if (i < pointStoreRewardList.size()) {
            pointStoreRewardList[i]->SetData(good);
            continue;
        }
        // A good past the sixth goes to the big list; without one (a store of fewer than seven) it
        // stays in the small row rather than nowhere.
        engine::SceneObject* parent = good.itemInfo && !good.itemInfo->InSmallArea() && bigContent_ ? bigContent_.get() : small;
        // Falls back to the store panel itself if the small row is not in the layout.
        engine::SceneObject* cell = UGUIHelper::AddChild(parent ? parent : panel, cellTemplate, true);
        if (!cell) continue;
        auto* script = cell->AddComponent<PointsShopRewardItemScript>();
        script->SetData(good);
        pointStoreRewardList.push_back(script);
        // The template was hidden in OnInit, so the copy is switched on explicitly, and only after
        // it has been filled.
        cell->SetActive(true);
    }
}

// Sets the four toggles without notifying, then calls onTab once. With notification each changed
// toggle would run onTab as well, and the panel would be laid out more than once. The order of the
// names must match the numeric values of Tab.
void Window_PointsStoreScript::ChooseTab(Tab tab) {
    const char* names[] = {"IntegralShop", "ContinueRecharge", "AddupRecharge", "RechargeRank"};
    for (int i = 0; i < 4; ++i)
        if (engine::Toggle* t = toggle(std::string(kTabs) + names[i])) t->SetIsOnWithoutNotify(i == static_cast<int>(tab));
    onTab(tab, true);
}

void Window_PointsStoreScript::onTab(Tab tab, bool on) {
    // Every event hides all four panels, including the off event of the tab being left. That event
    // must therefore arrive before the on event of the new tab, or the new panel would be hidden
    // again.
    for (const char* panel : {kStore, kContinueList, kAddup, kRank}) hero_view::Show(Bind(panel), false);
    if (!on) return;
    switch (tab) {
        case Tab::Store: hero_view::Show(Bind(kStore), true); break;
        case Tab::Continue:
            hero_view::Show(Bind(kContinueList), true);
            // Tiers are laid out on each visit, so the tab shows the list fetched last. The store
            // needs no such step, as its cells are filled with the data itself.
            layOutTiers<ContinueRechargeItemScript>(kContinueList, m_ContinueRechargeInfos);
            break;
        // Entering this tab starts on the daily list whichever one was open before; the rank tab
        // below starts on the integral board in the same way.
        case Tab::Addup: hero_view::Show(Bind(kAddup), true); ChooseDaily(true); break;
        case Tab::Rank: hero_view::Show(Bind(kRank), true); ChooseRank(RankTab::Integral); break;
    }
}

void Window_PointsStoreScript::ChooseDaily(bool daily) {
    const std::string groups = std::string(kAddup) + "/Toggle_Groups/";
    if (engine::Toggle* t = toggle(groups + "Toggle_DailyAddupRecharge")) t->SetIsOnWithoutNotify(daily);
    if (engine::Toggle* t = toggle(groups + "Toggle_AddupRecharge")) t->SetIsOnWithoutNotify(!daily);
    onDaily(daily, true);
}

void Window_PointsStoreScript::onDaily(bool daily, bool on) {
    hero_view::Show(Bind(kDailyList), false);
    hero_view::Show(Bind(kTotalList), false);
    if (!on) return;
    SetText(Bind<engine::Text>(std::string(kAddup) + "/text_Title"), Text(daily ? "points_title4" : "points_title3"));
    hero_view::Show(Bind(daily ? kDailyList : kTotalList), true);
    // Both lists use the same row type, since AddupRechargeItemScript tells daily and cumulative
    // tiers apart by their type field.
    if (daily) layOutTiers<AddupRechargeItemScript>(kDailyList, m_DailyRechargeInfos);
    else layOutTiers<AddupRechargeItemScript>(kTotalList, m_AddupRechargeInfos);
}

// Prepares one scroll view for a tier list: limits, row objects, refill handler, then the start.
// The list must be a member of the window, because the handler keeps its address after this call
// returns; a temporary would leave it dangling.
template <class Row>
void Window_PointsStoreScript::layOutTiers(const char* path, const PointsStoreModel::Gifts& tiers) {
    auto* view = Bind<ScrollViewLoop>(path);
    if (!view || !view->content()) return;
    const int count = static_cast<int>(tiers.size());
    view->LoopState = true;
    view->GroupSize = 1;
    view->MaxCount = count;
    view->ChildSize = {750, 213};
    engine::SceneObject& content = view->content()->gameObject();
    auto* group = content.GetComponent<engine::ToggleGroup>();
    // Starts from the rows already there, so a second visit adds only what is missing: with 3 rows
    // and 5 tiers it makes 2, provided MaxTierRows allows 5. Longer lists share the rows through
    // the scroll view.
    for (int made = content.childCount(); made < std::min(count, MaxTierRows); ++made) {
        engine::SceneObject* row = reward_view::Instantiate(Row::TemplatePath, &content);
        if (!row) break;
        row->AddComponent<Row>();
        if (auto* highlight = PartOf<engine::Toggle>(*row, "Toggle_obj"); highlight && group) highlight->set_group(group);
    }
    // The rows read the list through the window: a refill after an update sees the tiers fetched last.
    const PointsStoreModel::Gifts* list = &tiers;
    view->OnUpdateItem = [list](int index, engine::SceneObject* row) {
        if (!row) return;
        // The size is checked at each refill because the list may have shrunk since MaxCount was
        // set; a row without a tier is hidden, and the last line shows it again when it gets one.
        if (index < 0 || index >= static_cast<int>(list->size())) return row->SetActive(false);
        if (auto* script = row->GetComponent<Row>()) script->SetData((*list)[static_cast<std::size_t>(index)]);
        row->SetActive(true);
    };
    // Comes last, as the view needs its sizes, its count and the refill handler in place before it
    // fills rows.
    view->InitScrollView(0, true, false);
}

// Refills rows in place, without laying the lists out anew. A list whose tab was not opened yet
// has no refill handler and is passed over; it reads the current tiers when it is first laid out.
void Window_PointsStoreScript::UpdateGiftState() {
    for (const char* path : {kContinueList, kDailyList, kTotalList})
        if (auto* view = Bind<ScrollViewLoop>(path); view && view->OnUpdateItem) view->RefreshList();
}

// Same pattern as ChooseTab: silent toggles, one direct call, and names in the order of the
// RankTab values.
void Window_PointsStoreScript::ChooseRank(RankTab tab) {
    const char* names[] = {"Toggle_IntegralRank", "Toggle_ContinueRank", "Toggle_AddupRank"};
    for (int i = 0; i < 3; ++i)
        if (engine::Toggle* t = toggle(std::string(kRankGroups) + names[i])) t->SetIsOnWithoutNotify(i == static_cast<int>(tab));
    onRank(tab, true);
}

void Window_PointsStoreScript::onRank(RankTab tab, bool on) {
    if (on) {
        // The rows are what the rank model already holds: nothing is awaited, so no loading mark
        // covers them.
        hero_view::Show(Bind(std::string(kRank) + "/Rect_Loading"), false);
        hero_view::Show(Bind(std::string(kRank) + "/ScrollView_IntegralRank"), true);
        const RankModel& ranks = RankModel::Instance();
        const bool global = tab == RankTab::Integral;
        const char* title = global ? "points_rank_title1" : tab == RankTab::Continue ? "points_rank_title2" : "points_rank_title3";
        SetText(Bind<engine::Text>(std::string(kRank) + "/text_Title"), Text(title));
        // Only the integral board uses the global list. The continue and add-up boards both read
        // the local one and differ in their title.
        curRankList = global ? ranks.globalRankList : ranks.localRankList;
        // Writes the score from the record into cup_num. For the integral board the line after it
        // replaces that figure, so the two must stay in this order.
        ShowPlayerRankInfo(global ? ranks.curGlobalRank : ranks.curLocalRank);
        // The board the points ranking is given scores trophies; the player's own figure here is
        // the points the window's head counts, not the trophies of that board's own row.
        if (global) SetText(Bind<engine::Text>(std::string(kOwn) + "medal_panel/cup_num"), std::to_string(PointsStoreModel::Instance().pointCount));
    }
    // Count, position, then refresh: a new board starts at its top, and the refresh replaces rows
    // on show even if both boards are equally long.
    rankList_.SetListItemCount(static_cast<int>(curRankList.size()), true);
    rankList_.MovePanelToItemIndex(0);
    rankList_.RefreshAllShownItem();
}

// Without a record the score and rank show a dash, the alliance is empty, and name and level come
// from the player model. The portrait comes from the player model in both cases.
void Window_PointsStoreScript::ShowPlayerRankInfo(const std::optional<msg::DHumanRankingInfo>& own) {
    const std::string at = kOwn;
    // Without a record of its own the panel says so rather than show the last board's.
    const msg::DHumanRankingInfo none;
    const msg::DHumanRankingInfo& r = own ? *own : none;
    SetText(Bind<engine::Text>(at + "medal_panel/cup_num"), own ? std::to_string(r.score()) : std::string("-"));
    SetText(Bind<engine::Text>(at + "your_rank"), Fill("points_rank_own", {own ? std::to_string(r.ranking()) : std::string("-")}));
    SetText(Bind<engine::Text>(at + "name"), RichTextEscape::Escape(own ? r.name() : PlayerModel::Instance().Name));
    SetText(Bind<engine::Text>(at + "alliance"), RichTextEscape::Escape(r.leaguename()));
    SetText(Bind<engine::Text>(at + "icon_bg/level_bg/level"), std::to_string(own ? r.level() : PlayerModel::Instance().Level));
    if (auto* icon = Bind<engine::Image>(at + "icon_bg/icon")) icon->set_sprite(CommonUtil::GetPlayerIcon(PlayerModel::Instance().ImageId));
}

engine::SceneObject* Window_PointsStoreScript::OnGetItemByIndex(LoopListView& view, int index) {
    // Guards against an index beyond the board now selected, which may be shorter than the one
    // before.
    if (index < 0 || index >= static_cast<int>(curRankList.size())) return nullptr;
    engine::SceneObject* row = view.NewListViewItem("PointsRankItem");
    if (!row) return nullptr;
    // A recycled row keeps its script, so one is added only to a new row; SetData then overwrites
    // what the former record left.
    auto* script = row->GetComponent<PointsRankItemScript>();
    if (!script) script = row->AddComponent<PointsRankItemScript>();
    script->SetData(curRankList[static_cast<std::size_t>(index)]);
    return row;
}
