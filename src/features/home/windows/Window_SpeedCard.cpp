/*
 * Shows a running timer with its countdown and bar, and the player's cards that can shorten it.
 * The use type worked out from the parameters selects the timer, the card list and the one-click
 * request. InitCardItemUI redraws in a fixed order, time first, then cards, then buttons and rows,
 * since the later steps read the remaining time and card count set by the earlier ones. It runs on
 * opening and again when a card use is reported, while a one-second routine moves just the text
 * and the bar. Rows come from a pool shared between windows and return to it before a redraw.
 */
#include "features/home/windows/Window_SpeedCard.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "engine/Object.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeClock.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "features/home/windows/Window_CardSelectScript.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
using home_windows::Lang;
constexpr int kGuideGem = 180007, kGuideClose = 180008;

// Weak references, because a pooled row can be destroyed by the engine while it waits; such an
// entry then reads as null instead of dangling.
std::vector<engine::WeakRef<SpeedCardItem>>& pool() {
    static std::vector<engine::WeakRef<SpeedCardItem>> rows;
    return rows;
}

using home_models::Now;

const char* OneClickIcon(int useType) {
    switch (useType) {
        case speed_cards::kBuildingCard: return "speed_card_01";
        case speed_cards::kForgeCard: return "speed_card_02";
        default: return "speed_card_03";
    }
}
}  // namespace

// ---- the row

SpeedCardItem* SpeedCardItem::GetSpeedCardItem(engine::SceneObject* parent) {
    auto& rows = pool();
    while (!rows.empty()) {
        // The entry is popped before it is tested, so dead references are dropped along the way
        // and the loop ends at the first live row or an empty pool.
        SpeedCardItem* row = rows.back().get();
        rows.pop_back();
        if (!row) continue;
        engine::Transform& t = row->transform();
        // The row may come from another parent, so its local placement, scale and layer are set
        // again for the new one.
        t.SetParent(parent ? &parent->transform() : nullptr, false);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        if (parent) row->gameObject().SetLayer(parent->layer());
        row->gameObject().SetActive(true);
        return row;
    }
    engine::SceneObject* root = home_scene::Instantiate(TemplateName, parent ? &parent->transform() : nullptr);
    if (!root) return nullptr;
    auto* row = root->GetComponent<SpeedCardItem>();
    if (!row) row = root->AddComponent<SpeedCardItem>();
    // Only a freshly made row is bound. A pooled row keeps its click listener, and binding it
    // again would open the card window twice.
    row->bind();
    return row;
}

// Detaching takes the row out of its window's content, so it is not destroyed with that window and
// no longer counts among the content's children.
void SpeedCardItem::RecycleGrowthFundItemForFundPool(SpeedCardItem* row) {
    if (!row) return;
    row->gameObject().SetActive(false);
    row->transform().SetParent(nullptr, false);
    pool().emplace_back(row);
}

// Counts the live rows only; dead entries stay in the pool until GetSpeedCardItem pops them.
std::size_t SpeedCardItem::PooledCount() {
    std::size_t n = 0;
    for (const auto& r : pool()) n += r ? 1 : 0;
    return n;
}

void SpeedCardItem::bind() {
    if (auto* button = gameObject().GetComponent<GameButton>())
        button->AddListener(GameButton::MsgListener([this](GameButton*) { ShowWindowCard(); }));
}

// Keeps what a click will hand to the card window, then fills the row. The remaining time is not
// kept: it just decides the button's state at this moment, so a row drawn with 0 seconds left is
// disabled even when cards are held.
void SpeedCardItem::InitCardItem(ConfItem::RowPtr itemData, int haveNum, std::int32_t buildID, std::int64_t remainTime,
                                 engine::RectTransform* area) {
    _confItem = std::move(itemData);
    itemHaveNum = haveNum;
    buildingID = buildID;
    rectTransform = area;
    engine::SceneObject* row = &gameObject();
    if (_confItem) {
        DialogServices::SetIcon(home_scene::Child(row, "imageCard"), IconType::Item, _confItem->icon);
        DialogWindow::SetText(home_scene::Get<engine::Text>(row, "desc"), Lang(_confItem->tips));
        DialogWindow::SetText(home_scene::Get<engine::Text>(row, "cardName"), Lang(_confItem->name));
    }
    DialogWindow::SetText(home_scene::Get<engine::Text>(row, "haveCard"),
                          LanguageManager::Instance().GetLanguageText("speedupcard_desc_02", haveNum));
    // A card not held is listed but cannot be used.
    if (auto* button = gameObject().GetComponent<GameButton>()) button->SetButtonEnable(remainTime > 0 && haveNum > 0);
}

void SpeedCardItem::ShowWindowCard() {
    UITwoManager::ShowWindow(Window_CardSelectScript::Id,
                             Window_CardSelectScript::Param{_confItem, itemHaveNum, buildingID, rectTransform});
}

// ---- the window

void Window_SpeedCard::OnInit() {
    scroll_SpeedList = Bind<ScrollViewLoop>("MainView/scroll_SpeedList");
    gameButton_GemUse = Bind<GameButton>("MainView/gemBg/gameButton_Use");
    gameButton_OneClick = Bind<GameButton>("MainView/barBg/gameButton_OneClick");
    progressImage = Bind<engine::Image>("MainView/barBg/buidingTime/Fore");
    timeText = Bind<engine::Text>("MainView/barBg/buidingTime/CoolTime");
    timeTextGroup = Bind<engine::RectTransform>("timeTextGroup");
    OnClick(gameButton_GemUse, [this] { GemUseDone(); });
    OnClick(Bind<GameButton>("gameButton_Close"), [this] { CloseUI(); });
    OnClick(gameButton_OneClick, [this] { OnEnabledOneClicked(); });
}

void Window_SpeedCard::OnData() {
    ReadParam(param);
    SetText(Bind<engine::Text>("MainView/tittle"), Lang("speedupcard_title1"));
}

// The building speed-up is tested first, so a forge that is itself being upgraded takes building
// cards, not forge cards.
int Window_SpeedCard::UseType() const {
    if (param.eBuildSelect == eBuildSelect::BuildingSpeedUp) return speed_cards::kBuildingCard;
    if (param.eBuildingType == eBuildingType::Forge) return speed_cards::kForgeCard;
    if (param.eBuildingType == eBuildingType::TrainingCamp) return speed_cards::kCampCard;
    return 0;
}

// Must choose the same list GetCardDatas fills. Use type 0 falls to the building list, which is
// empty then, as nothing is collected for that type.
const std::vector<std::shared_ptr<ItemData>>& Window_SpeedCard::Cards() const {
    switch (UseType()) {
        case speed_cards::kForgeCard: return itemsForgeDatas;
        case speed_cards::kCampCard: return itemsTrainDatas;
        default: return itemsBuildDatas;
    }
}

// Clears all three lists before the bag is checked, so a bag not yet loaded leaves an empty list
// and a count of 0, not the cards of an earlier call.
void Window_SpeedCard::GetCardDatas() {
    itemsBuildDatas.clear();
    itemsForgeDatas.clear();
    itemsTrainDatas.clear();
    timer = 0;
    const int useType = UseType();
    auto& list = useType == speed_cards::kForgeCard ? itemsForgeDatas : useType == speed_cards::kCampCard ? itemsTrainDatas : itemsBuildDatas;
    // Counted for every kind, so the forge's and the camp's one-click buttons work as the building's.
    ItemModel& bag = ItemModel::Instance();
    if (!bag.IsInit()) return;
    for (const auto& item : bag.GetSYValue())
        if (useType != 0 && item && item->ConfItem && item->ConfItem->useType == useType) {
            list.push_back(item);
            // Counts bag entries, not single cards: one entry of 10 and one of 5 make 2. The
            // one-click button needs just to know whether there are any.
            ++timer;
        }
    // Smallest addNum first; the stable sort keeps equal ones in bag order, so rows do not swap
    // places between redraws.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->ConfItem->addNum < b->ConfItem->addNum; });
}

void Window_SpeedCard::SetTime() {
    const int useType = UseType();
    const auto record = speed_cards::TimerOf(useType, param.buildingId);
    const std::int64_t now = Now();
    // A building's timer is dropped once its work ends: that reads as finished, like a timer run out.
    _remainTime = record ? record->endTime - now : 0;
    // Also covers a missing record, which gave 0 above, so the record can be read freely after
    // this return.
    if (_remainTime < 1) {
        SetText(timeText, Lang("completed_txt"));
        if (progressImage) progressImage->set_fillAmount(1.0f);
        return;
    }
    SetText(timeText, TimeHelper::ToTimeText4(_remainTime));
    // For a building the text counts to endTime while the bar runs to progressEndTime; the other
    // timers use endTime for both.
    const std::int64_t end = useType == speed_cards::kBuildingCard ? record->progressEndTime : record->endTime;
    const float span = static_cast<float>(end - record->startTime);
    // With a start of 100, an end of 200 and now at 150 the fill is 50 / 100 = 0.5. A span of 0 or
    // less shows a full bar instead of dividing by it, and the clamp holds the bar within its ends
    // when now lies outside the span.
    const float fill = span > 0 ? static_cast<float>(now - record->startTime) / span : 1.0f;
    if (progressImage) progressImage->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// Reads _remainTime and timer, so SetTime and GetCardDatas must have run before. Gems need no
// card, so that button depends on the time alone.
void Window_SpeedCard::ButtonCompleteShowSetActive() {
    if (_remainTime < 1) {
        if (gameButton_OneClick) gameButton_OneClick->SetButtonEnable(false);
        if (gameButton_GemUse) gameButton_GemUse->SetButtonEnable(false);
        return;
    }
    if (gameButton_OneClick) gameButton_OneClick->SetButtonEnable(timer > 0);
    if (gameButton_GemUse) gameButton_GemUse->SetButtonEnable(true);
}

void Window_SpeedCard::RecycleAll(engine::SceneObject* parent) {
    if (!parent) return;
    // Recycling detaches the child and shifts the later ones down, so the walk goes from the end.
    // Going up from 0 would skip the neighbour of each recycled row.
    for (int i = parent->transform().childCount() - 1; i >= 0; --i)
        if (auto* row = parent->transform().GetChild(i)->gameObject().GetComponent<SpeedCardItem>())
            SpeedCardItem::RecycleGrowthFundItemForFundPool(row);
}

void Window_SpeedCard::InitCardItemUI() {
    SetTime();
    GetCardDatas();
    ButtonCompleteShowSetActive();
    if (!scroll_SpeedList || !scroll_SpeedList->content()) return;
    engine::SceneObject& content = scroll_SpeedList->content()->gameObject();
    // The old rows go back first, so the loop below takes them out again instead of adding a
    // second set to the content.
    RecycleAll(&content);
    const auto& cards = Cards();
    scroll_SpeedList->MaxCount = static_cast<int>(cards.size());
    scroll_SpeedList->LoopState = true;
    scroll_SpeedList->ChildSize = {846, 206};
    if (cards.empty()) return;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (SpeedCardItem* row = SpeedCardItem::GetSpeedCardItem(&content)) row->gameObject().SetActive(true);
    scroll_SpeedList->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateSpeedCardItem(index, row); };
    scroll_SpeedList->InitScrollView(0, true, false);
}

void Window_SpeedCard::UpdateSpeedCardItem(int index, engine::SceneObject* row) {
    const auto& cards = Cards();
    auto* item = row ? row->GetComponent<SpeedCardItem>() : nullptr;
    if (!item) return;
    // An index beyond the list hides its row: with 3 cards, indexes 0 to 2 are filled and index 3
    // is hidden.
    if (index < 0 || index >= static_cast<int>(cards.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    const auto& card = cards[static_cast<std::size_t>(index)];
    item->InitCardItem(card->ConfItem, card->Num, param.buildingId, _remainTime, timeTextGroup);
}

void Window_SpeedCard::OnEnabledOneClicked() {
    const int useType = UseType();
    if (useType == 0) return;
    // The timer is read afresh, because _remainTime can be up to a tick old and the choice of
    // cards depends on the seconds left now.
    const auto record = speed_cards::TimerOf(useType, param.buildingId);
    const auto& cards = Cards();
    if (cards.empty() || !record) return;
    speed_cards::Selection selection = speed_cards::OneClicked(cards, Clamp32(record->endTime - Now()));
    cardReduceTime = selection.cardReduceTime;
    // Nothing held to use: no confirm, and no completion tip waiting for an unrelated answer.
    if (selection.Empty()) return;
    Window_SpeedCardTwiceTokenConfirmScript::Param confirm;
    const std::int32_t buildingId = param.buildingId;
    // Captures copies and not this window, since the confirm runs later, when the list may have
    // been rebuilt or the window closed. One request goes out per chosen card with its count.
    confirm.action_OneClickConfirm = [selection, useType, buildingId] {
        for (const auto& [card, count] : selection.cards)
            if (count >= 1) speed_cards::SendUse(card->ConfItem->sn, count, useType, buildingId);
    };
    // A count of 0 hides the confirm window's number, and info 3 selects its third text and a
    // single tip with the total time.
    confirm.needCardNum = 0;
    confirm.infoShow = 3;
    confirm.useTime = cardReduceTime;
    confirm.isShowDefault = OneClickIcon(useType);
    UITwoManager::ShowWindow(Window_SpeedCardTwiceTokenConfirmScript::Id, confirm);
}

// Forge and camp work is finished directly through their models. A building goes through
// JumpCDTwiceNotariz with its gem price and end time, using the record passed in the parameters
// or, without one, the model's record for the id.
void Window_SpeedCard::GemUseDone() {
    const bool function = param.eBuildSelect == eBuildSelect::FunctionSpeedUp;
    if (function && param.eBuildingType == eBuildingType::Forge) return CraftModel::Instance().CSCompleteCraft(param.buildingId);
    if (function && param.eBuildingType == eBuildingType::TrainingCamp) return TrainModel::Instance().CSCompleteTrain(param.buildingId);
    if (function) return;
    auto record = param.homeBuildingData ? param.homeBuildingData : HomeModel::Instance().GetBuildingByBId(param.buildingId);
    if (record) BuildQueueModel::Instance().JumpCDTwiceNotariz(record->JumpCDGem(), param.buildingId, record->timerEndTime);
}

void Window_SpeedCard::OnOpen() {
    if (home_scene::IsGuide()) home_scene::GuideNext();
    DialogWindow::OnOpen();
    // The parameters have to be read before the cards are gathered, as the use type comes from
    // them.
    OnData();
    GetCardDatas();
    DialogServices::GuideManagerAdd(kGuideGem, gameButton_GemUse ? &gameButton_GemUse->gameObject() : nullptr);
    DialogServices::GuideManagerAdd(kGuideClose, Bind("gameButton_Close"));
    InitCardItemUI();
    if (RunTimer* runner = RunTimer::Instance()) {
        // A routine left from an earlier opening is stopped first, so a single one ticks.
        runner->StopCoroutine(timeUpdate);
        timeUpdate = runner->StartCoroutine(UpdateTime());
    }
    // The flag keeps a repeated opening from adding the delegate twice, which would redraw the
    // list twice per use.
    if (!listening) NotificationManager::Instance().Add(ApplicationCMD::SPEED_CARD_USE_OVER, onUseOver);
    listening = true;
}

// Waits before the first update because opening has just drawn the time. The loop has no end of
// its own and runs until stop() ends it.
engine::Routine Window_SpeedCard::UpdateTime() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        SetTime();
    }
}

// Reached from both CloseUI and OnClose; the flag lets a second call skip the removal.
void Window_SpeedCard::stop() {
    if (RunTimer* runner = RunTimer::Instance()) runner->StopCoroutine(timeUpdate);
    if (listening) NotificationManager::Instance().Remove(ApplicationCMD::SPEED_CARD_USE_OVER, onUseOver);
    listening = false;
}

void Window_SpeedCard::CloseUI() {
    // The guide entries point at this window's buttons, so they are withdrawn before it is hidden.
    DialogServices::GuideManagerRemove(kGuideGem);
    DialogServices::GuideManagerRemove(kGuideClose);
    stop();
    UITwoManager::HideWindow(Id);
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

// Stops here too, for a closing that does not come through CloseUI, so the routine and the
// delegate do not go on working for a closed window.
void Window_SpeedCard::OnClose() {
    stop();
    DialogWindow::OnClose();
}
