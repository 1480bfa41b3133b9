// The forge's list window and its formula rows on their packaged templates: the outlined last
// row and the first row shown, the held + button's sends on the virtual clock, the stop dialog and
// the cost tip at the limits, and the refreshes held back while the player edits a count.
#include "HomeFixture.h"

#include "engine/RectTransform.h"
#include "engine/EventSystem.h"
#include "features/home/models/CraftModel.h"
#include "features/home/windows/Window_BuildWorkshopScript.h"
#include "features/home/windows/WorkshopResultWindows.h"
#include "features/home/windows/Window_CostConsumeTip.h"
#include "features/home/windows/Window_BuildTrainHeros.h"
#include "features/home/windows/Window_BuildWorkshopConsume.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"
#include "config/tables/ConfHero.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfTrainningFormula.h"
#include "features/home/models/TrainModel.h"
#include "state/ItemData.h"
#include "ui/LanguageManager.h"
#include "ui/UIButton.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr const char* kAdd = "Rect_CraftParent/Rect_Crafting/GameButton_CraftingAdd";
constexpr const char* kDel = "Rect_CraftParent/Rect_Crafting/GameButton_CraftingDel";

// Fixture for the forge, camp and result windows. The constructor swaps the list window in at id
// 1701 with its packaged template. Tests then set the player's stores, deliver a building message,
// open a window and run a frame before reading its rows. What the windows send is read back from
// `sent`.
class WorkshopWindows : public HomeTest {
protected:
    WorkshopWindows() {
        UITwoManager::UnRegistWindow(1701);
        UITwoManager::RegistWindow<Window_BuildCraftScript>(1701, "Window_BuildCraftScript", "Window_BuildCraft/Window_BuildCraft", false,
                                                            false, AlignType::Center, false, 1);
        for (int id : {1702, 1704}) Window(id, 2);
        // Starts the player with no items. A test whose formula takes an item has to load one
        // itself, as the confirm test does.
        ItemModel::Instance().JiaZai({}, {});
        PlayerModel::Instance().Food = 1000;  // ten units of formula 501 at 100 food
    }
    // The forge crafting formula 501 with `units` of 60 s queued.
    void Crafting(int units) {
        // The message carries no unit count, only the time left. The row works its count out from
        // that time: three units go in as 180,000 ms and come back as CurNum() == 3.
        msg::SCBuildingCraft forge;
        *forge.mutable_building() = Building(1005, kForge, 5001);
        forge.add_unlockids(501);
        forge.set_buildid(501);
        // The LL suffix makes the product 64-bit. In 32 bits it would overflow from 35,792 units
        // of 60,000 ms on.
        forge.set_lefttime(units * 60'000LL);
        Deliver(forge);
    }
    // The cast yields null when the window at 1701 is of another class, and callers dereference
    // the result at once, so OpenList has to come first.
    Window_BuildCraftScript* List() { return dynamic_cast<Window_BuildCraftScript*>(UITwoManager::GetWindow(1701)); }
    // The frame after Open belongs to opening: tests look up rows and read their counts straight
    // after this call.
    void OpenList(int level = 1) {
        Open(1701, std::any(Window_BuildCraftScriptParam{kForge, level}));
        Frame();
    }
    // Finds the row on show for a formula id. Null entries and inactive rows are skipped, so a row
    // that is merely kept around cannot match on old data. Returns null when no active row has the
    // id, which is why callers assert on it first.
    BuildCraftItemScript* RowOf(int sn) {
        for (auto* row : List()->rows())
            if (row && row->gameObject().activeSelf() && row->data().Id == sn) return row;
        return nullptr;
    }
    // Picks the count changes out of everything sent, in sending order, so that other messages do
    // not disturb the comparison. rfind with position 0 can match only at the start, which makes
    // it a prefix test.
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        for (const auto& s : sent)
            if (s.rfind("msg.CSCraftChangeCount", 0) == 0) counts.push_back(s);
        return counts;
    }
    // The text has to match the recorded message exactly. The count is the whole queue wanted, not
    // the step: one unit added to a queue of three is sent as "count: 4".
    static std::string Count(int n) { return "msg.CSCraftChangeCount buildingId: 7 count: " + std::to_string(n); }
};

TEST_F(WorkshopWindows, TheListOutlinesItsLastRowAndStartsNearTheWork) {
    struct Case {
        int level, index, count;
        bool last;
    };
    // The cases are set relative to the model's top level, so they hold when the craft tables gain
    // levels.
    const int top = CraftModel::Instance().CraftMaxLevel();
    // With four rows, index 3 is outlined at top - 3 but not at top - 2, and index 2 is not
    // outlined at either end of the list. The largest int is there for the level arithmetic:
    // adding even one to it would overflow.
    for (const Case& c : {Case{top - 3, 3, 4, true}, Case{top - 3, 2, 4, false}, Case{top - 2, 3, 4, false},
                          Case{std::numeric_limits<int>::max(), 3, 4, false}})
        EXPECT_EQ(Window_BuildCraftScript::IsLast(c.level, c.index, c.count), c.last) << c.level << " " << c.index;
    // Pairs of the working row's index and the first row shown. The values fit max(0, work - 2):
    // rows 0 to 2 start the list at the top, while row 7 starts it at 5 and so keeps two rows
    // above the work.
    for (auto [work, first] : {std::pair{0, 0}, {1, 0}, {2, 0}, {7, 5}}) EXPECT_EQ(Window_BuildCraftScript::TopIndex(work), first);

    Crafting(3);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->State(), static_cast<int>(CraftState::Crafting));
    EXPECT_EQ(row->CurNum(), 3);
    // The limit is the queue plus what the player can still pay for. With the fixture's 1000 food
    // at 100 a unit, that is 3 + 10 = 13 as long as food is what runs out first.
    EXPECT_EQ(row->MaxNum(), 3 + row->data().CanCraftNum());
}

TEST_F(WorkshopWindows, AQueuePastTheIntsUnitsCountsAtTheTop) {
    // Built by hand because Crafting takes an int and so cannot queue more units than an int
    // holds. Here the time is set directly.
    msg::SCBuildingCraft forge;
    *forge.mutable_building() = Building(1005, kForge, 5001);
    forge.add_unlockids(501);
    forge.set_buildid(501);
    forge.set_lefttime(std::int64_t{1} << 50);  // some 1.9e10 units of 60 s
    Deliver(forge);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    // 2^50 ms divided by 60,000 is about 18.8 billion units. The count has to stop at
    // 2,147,483,647; a plain narrowing would show an unrelated number.
    EXPECT_EQ(row->CurNum(), std::numeric_limits<int>::max());
    // The limit adds the affordable units to a count already at the int's top, so the sum has to
    // stop there as well instead of turning negative.
    EXPECT_EQ(row->MaxNum(), std::numeric_limits<int>::max());
}

TEST_F(WorkshopWindows, HoldingPlusSendsAtTheFirstAndEleventhStepAndAtRelease) {
    // The hold takes twelve steps, but the fixture's 1000 food pays for ten units only, and the
    // count would stop at its limit before the release.
    PlayerModel::Instance().Food = 2000;  // twenty units
    Crafting(3);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    auto* plus = row->transform().Find(kAdd)->gameObject().GetComponent<UIButton>();
    ASSERT_NE(plus, nullptr);
    const int before = row->CurNum();
    ASSERT_GE(row->MaxNum() - before, 12) << "room for twelve more";

    engine::PointerEventData press;
    Frame(0.3);
    plus->OnPointerDown(press);
    Frame(0.55);  // the first repeat after half a second
    EXPECT_TRUE(List()->m_IsLongPress);
    // Eleven frames, each long enough for one repeat. With the step already taken after the first
    // half second, that makes twelve.
    for (int i = 0; i < 11; ++i) Frame(0.11);
    plus->OnPointerUp(press);
    // The click follows the release of the same press. It must not count as a step of its own
    // after a long press, or the total would be thirteen.
    plus->OnPointerClick(press);
    EXPECT_FALSE(List()->m_IsLongPress);
    EXPECT_EQ(row->CurNum(), before + 12);
    // Twelve steps give three messages. From a queue of 3, step one sends 4, step eleven sends 14
    // and the release sends the final 15; the steps in between change only the local count.
    EXPECT_EQ(Counts(), (std::vector<std::string>{Count(before + 1), Count(before + 11), Count(before + 12)}));
}

TEST_F(WorkshopWindows, TheLimitsOpenTheCostTipAndTheStopDialog) {
    // Set before the list opens. With one unit queued and nothing affordable, CurNum and MaxNum
    // are both 1, so the same row stands at its upper limit and at its last unit.
    PlayerModel::Instance().Food = 0;  // nothing more to queue
    Crafting(1);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->CurNum(), row->MaxNum());
    // At the limit a click opens the tip with the craft's data in place of adding: the count stays
    // and nothing is sent.
    row->OnAddClick();
    EXPECT_TRUE(Opened<std::shared_ptr<CraftData>>(1704) != nullptr) << "the missing costs";
    EXPECT_EQ(row->CurNum(), 1);
    EXPECT_TRUE(Counts().empty());

    // The last unit: only the dialog's cancel side stops the production.
    row->OnDelClick();
    const auto* dialog = Opened<Window_TwiceNotarizeScript::Param>(1114);
    ASSERT_NE(dialog, nullptr);
    // The button that stops the work sits on the cancel side, so the two callbacks do the opposite
    // of what their names suggest. Confirming keeps the production going.
    EXPECT_EQ(dialog->CancelID, "stop_crafting_btn_001");
    // The harmless side runs first, while there is still a unit to lose. The other order could not
    // show that it leaves the count alone.
    dialog->NotarizeAc();
    EXPECT_EQ(row->CurNum(), 1);
    EXPECT_TRUE(Counts().empty());
    dialog->CancelAc();
    EXPECT_EQ(row->CurNum(), 0);
    // Stopping has no message of its own here; it is a count change to zero.
    EXPECT_EQ(Counts(), std::vector<std::string>{Count(0)});
}

TEST_F(WorkshopWindows, EditingHoldsBackTheRefreshes) {
    Crafting(3);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    row->OnAddClick();
    EXPECT_EQ(row->CurNum(), 4);
    EXPECT_TRUE(List()->m_IsClick);
    // The server's timer push within two seconds of the click leaves the local count.
    msg::SCBuildingTimer timer;
    timer.set_id(kForge);
    timer.set_type(2);
    // 180,000 ms is three units, one fewer than the local count of 4. If the push were taken now,
    // the row would fall back to 3 and the player's click would seem lost.
    timer.set_lefttime(180'000);
    timer.set_buildid(501);
    Deliver(timer);
    DeliverNotifications();
    EXPECT_EQ(row->CurNum(), 4);
    // Just past the two seconds for which a click holds refreshes back.
    Frame(2.1);
    EXPECT_FALSE(List()->m_IsClick);
    // The same push again. Only the elapsed time differs from the first delivery, so the changed
    // result comes from the hold having ended.
    Deliver(timer);
    DeliverNotifications();
    EXPECT_EQ(row->CurNum(), 3) << "the model's count again";
    EXPECT_TRUE(List()->m_IsRefreshToken);
}

// A craft's cost reaches the player's food before the rows that show the craft: the bar follows
// it, at once when no count is being edited, and once the edit ends when one is.
TEST_F(WorkshopWindows, TheFoodBarFollowsTheCostOfACraft) {
    Crafting(3);
    OpenList();
    const auto food = [this] {
        auto* text = List()->FindChildComponentByPath<engine::Text>("Rect_Top/Rect_Food/Text_FoodNum");
        return text ? text->text() : std::string("<none>");
    };
    // Writing the field tells nobody; the notification on the next line is what makes the bar read
    // the store again.
    PlayerModel::Instance().Food = 900;
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
    DeliverNotifications();
    EXPECT_EQ(food(), PlayerModel::Instance().GetTokText("Food"));

    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    row->OnAddClick();
    DeliverNotifications();
    // While a count is edited, the bar shows the food as the edit would leave it. That text is
    // kept to compare with after the store changes underneath.
    const std::string projected = food();
    PlayerModel::Instance().Food = 5000;
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
    DeliverNotifications();
    // Guards the next check: if the projection happened to read the same as the new store, an
    // unchanged bar would prove nothing.
    ASSERT_NE(projected, PlayerModel::Instance().GetTokText("Food"));
    EXPECT_EQ(food(), projected) << "the edit's projection stays while the player edits";
    // No second notification is sent. The refresh that was held back has to be made up by the
    // window itself once the edit's two seconds are over.
    Frame(2.1);
    EXPECT_EQ(food(), PlayerModel::Instance().GetTokText("Food"));
}

TEST_F(WorkshopWindows, TheCraftedItemsWindowNamesItemAndCountUpperCasedInsideItsColourTag) {
    // The upper-casing covers the name and the X before the count but must leave the tag alone,
    // and the trailing space is part of the text.
    EXPECT_EQ(Window_BuildCraftDone::NameText("Iron Sword", 12), "IRON SWORD <color=#a1ff9d>X12</color> ");
    UITwoManager::UnRegistWindow(1705);
    UITwoManager::RegistWindow<Window_BuildCraftDone>(1705, "Window_BuildCraftDone", "Window_BuildCraft/Window_BuildCraftDone", true, true,
                                                      AlignType::Center, false, 2);
    Open(1705, std::any(Window_BuildCraftDoneParam{1, 3}));
    Frame();
    auto* name = UITwoManager::GetWindow(1705)->FindChildComponentByPath<engine::Text>("Rect_Item/Title/Num");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), Window_BuildCraftDone::NameText(LanguageManager::Instance().GetLanguageText(ConfItem::Get(1)->name), 3));
    // An item the table lacks leaves the last opening's text.
    Open(1705, std::any(Window_BuildCraftDoneParam{999999, 1}));
    Frame();
    // The whole line stays, count included: it still reads item 1 with 3, not the 1 of the second
    // opening.
    EXPECT_EQ(name->text(), Window_BuildCraftDone::NameText(LanguageManager::Instance().GetLanguageText(ConfItem::Get(1)->name), 3));
}

TEST_F(WorkshopWindows, TheCostTipListsEachCostAndStartsAfreshEachOpening) {
    // Three held of five needed. Only the needed part lies inside the colour tag.
    EXPECT_EQ(Window_CostConsumeTip::ItemNumText(3, 5), "3<color=#f0f0f0>/5</color>");
    UITwoManager::UnRegistWindow(1604);
    UITwoManager::RegistWindow<Window_CostConsumeTip>(1604, "Window_CostConsumeTip", "Window_BuildTrain/Window_CostConsumeTip", true, true,
                                                      AlignType::Center, false, 3);
    msg::SCBuildingTrain camp;
    *camp.mutable_building() = Building(1008, 8, 8001);
    camp.add_unlockids(801);
    Deliver(camp);
    const auto formula = ConfTrainningFormula::Get(801);  // food and recruits
    // Both sides of the limit at once: food is exactly the cost and has to count as enough, while
    // recruits are one short.
    PlayerModel::Instance().Food = formula->produce1ResourceNum;
    PlayerModel::Instance().PeopleNum = formula->produce2ResourceNum - 1;
    auto data = std::make_shared<TrainData>();
    data->SetTrainData(TrainModel::Instance().GetBuildingTrain(8), 1, formula);
    // The same data is opened twice to catch rows left from the first opening. If they were not
    // cleared, the second round would find four copies beside the template, five children where
    // three are expected.
    for (int opening = 0; opening < 2; ++opening) {
        Open(1604, std::any(data));
        Frame();
        auto* tip = dynamic_cast<Window_CostConsumeTip*>(UITwoManager::GetWindow(1604));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->CostRows(), 2u) << "food and recruits";
        EXPECT_EQ(tip->ItemRows(), 0u);
        EXPECT_TRUE(tip->ViewRoot()->transform().Find("Image_Bg/Rect_Resources/Rect_Resource/NoRequired")->gameObject().activeSelf())
            << "the items' box says none is needed";
        engine::Transform* costs = tip->ViewRoot()->transform().Find("Image_Bg/Rect_Resources/Rect_Cost/Items");
        ASSERT_EQ(costs->childCount(), 3) << "the template row and two copies";
        // Child 0 is the template row, so the copies to compare are children 1 and 2.
        auto colour = [&](int i) { return costs->GetChild(i)->Find("Num")->gameObject().GetComponent<engine::Text>()->color(); };
        EXPECT_NE(colour(1), colour(2)) << "exactly the food, one recruit short";
        // Hiding is given its loads and half a second to run out, so the second round is a real
        // reopening.
        UITwoManager::HideWindow(1604);
        CompleteLoads();
        Frame(0.5);
    }
}

TEST_F(WorkshopWindows, TrainedHeroesShowEachKindOnceThenACardEach) {
    UITwoManager::UnRegistWindow(1605);
    UITwoManager::RegistWindow<Window_BuildTrainHeros>(1605, "Window_BuildTrainHeros", "Window_BuildTrain/Window_BuildTrainHeros", true, true,
                                                       AlignType::Center, false, 3);
    Window(1204, 2);
    // Three heroes of two kinds. The hero window comes up for 10004 and then 10005, while the
    // cards afterwards still number three.
    Open(1605, std::any(Window_BuildTrainHerosParam{{10004, 10004, 10005}}));
    Frame();
    auto* window = dynamic_cast<Window_BuildTrainHeros*>(UITwoManager::GetWindow(1605));
    ASSERT_NE(window, nullptr);
    // The hero now on show in window 1204, or -1 when that window has no parameters or its data is
    // incomplete.
    auto shownHero = [] {
        const auto* info = Opened<WindowParams::HeroInfo>(1204);
        return info && info->HeroData && info->HeroData->ConfHero ? info->HeroData->ConfHero->sn : -1;
    };
    EXPECT_EQ(window->heroes().size(), 3u);
    EXPECT_EQ(shownHero(), 10004);
    // The cards stay hidden while heroes are still being shown one by one.
    EXPECT_FALSE(window->ViewRoot()->transform().Find("Content")->gameObject().activeSelf());

    // The hero window's OK callback is what moves the sequence on. The parameters are fetched anew
    // for each step, since every hero opens with its own.
    Opened<WindowParams::HeroInfo>(1204)->OK();
    Frame();
    EXPECT_EQ(shownHero(), 10005) << "a repeated kind shows once";
    Opened<WindowParams::HeroInfo>(1204)->OK();
    Frame();
    EXPECT_EQ(window->waiting(), 0u);
    engine::Transform* content = window->ViewRoot()->transform().Find("Content/ScrollViewLoop/Content");
    ASSERT_TRUE(content->parent()->parent()->gameObject().activeSelf());
    int cards = 0;
    // Counts active children only, so a template or an unused card left in the list is not taken
    // for a hero.
    for (int i = 0; i < content->childCount(); ++i) cards += content->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(cards, 3) << "a card for every hero collected";
    const auto* list = content->parent()->gameObject().GetComponent<engine::RectTransform>();
    // Three cards of 320 with two gaps of 5 come to 970, less than the full width of 1040.
    EXPECT_FLOAT_EQ(list->sizeDelta().x, 3 * 320 + 2 * 5) << "three cards fit: the list narrows to them, centred";

    // More than fit keep the list at its full width, to scroll.
    Open(1605, std::any(Window_BuildTrainHerosParam{{10004, 10005, 10006, 10007}}));
    Frame();
    // One step for each of the four kinds. The bound also ends the loop if the hero window never
    // goes away.
    for (int shown = 0; shown < 4 && Opened<WindowParams::HeroInfo>(1204); ++shown) {
        Opened<WindowParams::HeroInfo>(1204)->OK();
        Frame();
    }
    EXPECT_EQ(window->waiting(), 0u);
    // Four cards would need 4 * 320 + 3 * 5 = 1295. As the same list was narrowed to 970 before,
    // this also shows that its full width is restored.
    EXPECT_FLOAT_EQ(list->sizeDelta().x, 1040);
}

TEST_F(WorkshopWindows, TheConfirmsListTheirCostsAndTestTraineesFirst) {
    // The dialogs above the confirms, at the level the client gives them.
    for (int id : {1702, 1602, 1114, 1514}) UITwoManager::UnRegistWindow(id);
    for (int id : {1114, 1514}) Window(id, 3);
    UITwoManager::RegistWindow<Window_BuildCraftConsume>(1702, "Window_BuildCraftConsume", "Window_BuildCraft/Window_BuildCraftConsume", false,
                                                         false, AlignType::Center, false, 2);
    UITwoManager::RegistWindow<Window_BuildTrainConsume>(1602, "Window_BuildTrainConsume", "Window_BuildTrain/Window_BuildTrainConsume", false,
                                                         false, AlignType::Center, false, 2);
    PlayerModel& player = PlayerModel::Instance();
    player.InitDiamondPairs();
    // No work is queued; the message is delivered so that the model has a forge to hand to the
    // confirm.
    Crafting(0);
    const auto iron = ConfCraftFormula::Get(502);  // crafted with iron
    // The shortfall of 50 is the amount the gem price is checked against further down.
    player.Mineral = iron->produceResourceNum - 50;
    Open(1702, std::any(WorkshopConsumeParam<CraftTraits>{ConsumeType::Craft, CraftModel::Instance().GetBuildingCraft(kForge), iron}));
    Frame();
    auto* forge = dynamic_cast<Window_BuildCraftConsume*>(UITwoManager::GetWindow(1702));
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(forge->CostRows(), 1u);
    const auto noItemsShown = [](auto* w, const char* path) { return w->ViewRoot()->transform().Find(path)->gameObject().activeSelf(); };
    EXPECT_FALSE(noItemsShown(forge, "Rect_Consume/Rect_Resource/NoRequired")) << "the formula takes an item";
    auto bomb = std::make_shared<ItemData>();  // the formula's one item is held
    bomb->InitDataBySn(iron->produceCostItem.at(0), 1);
    // With the item in hand, iron is the only thing that can be missing, so the confirm's outcome
    // depends on the mineral store alone.
    ItemModel::Instance().JiaZai(std::vector<std::int32_t>{iron->produceCostItem.at(0)}, std::vector<std::shared_ptr<ItemData>>{bomb});
    // A store past 2^31 pays at once, with no top-up.
    for (const std::int64_t held : {3'000'000'000LL, (1LL << 32) + 100}) {
        player.Mineral = held;
        Open(1702, std::any(WorkshopConsumeParam<CraftTraits>{ConsumeType::Craft, CraftModel::Instance().GetBuildingCraft(kForge), iron}));
        Frame();
        // Cleared for each store, so the single message counted below belongs to this confirm.
        sent.clear();
        dynamic_cast<Window_BuildCraftConsume*>(UITwoManager::GetWindow(1702))->OnConfirmClick();
        EXPECT_EQ(Opened<Window_TwiceTokenConfirmForConstrustScript::Param>(1514), nullptr) << held;
        EXPECT_EQ(sent.size(), 1u) << held;
        CompleteLoads();
    }
    // Back to fifty short, after the large stores above.
    player.Mineral = iron->produceResourceNum - 50;
    Open(1702, std::any(WorkshopConsumeParam<CraftTraits>{ConsumeType::Craft, CraftModel::Instance().GetBuildingCraft(kForge), iron}));
    Frame();
    // Looked up again because the confirms in the loop closed the window, and the earlier pointer
    // may not belong to this opening.
    forge = dynamic_cast<Window_BuildCraftConsume*>(UITwoManager::GetWindow(1702));
    ASSERT_NE(forge, nullptr);
    // Fifty iron short: the gem top-up prices the shortfall with the iron table and asks for the
    // whole amount; its action buys and crafts one unit in one exchange and closes the confirm.
    sent.clear();
    forge->OnConfirmClick();
    const auto* topUp = Opened<Window_TwiceTokenConfirmForConstrustScript::Param>(1514);
    ASSERT_NE(topUp, nullptr);
    EXPECT_EQ(topUp->ConfGameResourceSn, iron->produceResource);
    EXPECT_EQ(topUp->NeedGemNum, PlayerModel::GetLackTokForGem(50, player.TableIron));
    EXPECT_EQ(topUp->NeedTokenNum, iron->produceResourceNum);
    // Opening the top-up spends nothing; the exchange goes out only when its action runs.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(UITwoManager::IsOpen(1702)) << "the confirm stays under the top-up";
    ASSERT_TRUE(topUp->ac);
    topUp->ac();
    // The parameters are the building id, as in the count messages, then formula 502 and one unit.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSExchangeFunc wait funcType: 4 params: 7 params: 502 params: 1"});
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1702));
    UITwoManager::HideWindow(1514);
    Open(1702, std::any(WorkshopConsumeParam<CraftTraits>{ConsumeType::Craft, CraftModel::Instance().GetBuildingCraft(kForge), iron}));
    Frame();
    // The camp: trainees are tested first, and the window stays for another try.
    msg::SCBuildingTrain camp;
    *camp.mutable_building() = Building(1008, 8, 8001);
    camp.add_unlockids(801);
    Deliver(camp);
    const auto train = ConfTrainningFormula::Get(801);
    player.Food = train->produce1ResourceNum;
    // One trainee short with food exactly enough, so the dialog can come only from the trainees.
    player.PeopleNum = train->produce2ResourceNum - 1;
    Open(1602, std::any(WorkshopConsumeParam<TrainTraits>{ConsumeType::Craft, TrainModel::Instance().GetBuildingTrain(8), train}));
    Frame();
    auto* trainWindow = dynamic_cast<Window_BuildTrainConsume*>(UITwoManager::GetWindow(1602));
    ASSERT_NE(trainWindow, nullptr);
    EXPECT_EQ(trainWindow->CostRows(), 2u);
    EXPECT_TRUE(noItemsShown(trainWindow, "Rect_Consume/Rect_Resource/NoRequired")) << "the formula takes no item";
    sent.clear();
    trainWindow->OnConfirmClick();
    const auto* dialog = Opened<Window_TwiceNotarizeScript::Param>(1114);
    ASSERT_NE(dialog, nullptr);
    // TitleID holds text already translated, unlike the stop dialog's CancelID, which holds a text
    // id.
    EXPECT_EQ(dialog->TitleID, LanguageManager::Instance().GetLanguageText("not_enough_trainee_title_001"));
    EXPECT_TRUE(UITwoManager::IsOpen(1602));
    EXPECT_TRUE(sent.empty());
    player.PeopleNum = train->produce2ResourceNum;  // exactly enough of both
    // The same open window is clicked again without a refresh, so it has to read the player's
    // stores at the click and not at the opening.
    trainWindow->OnConfirmClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("msg.CSTrainTrainHero", 0), 0u) << sent[0];
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1602));
}

}  // namespace

namespace {

// Drawn offscreen: the working row shows its count box and speed-up button where a formula not at
// work shows neither; the crafted items window draws its item and its button.
TEST_F(WorkshopWindows, TheForgeListAndItsResultAreDrawnAsTheirStates) {
    Crafting(3);
    OpenList();
    BuildCraftItemScript* row = RowOf(501);
    ASSERT_NE(row, nullptr);
    BuildCraftItemScript* other = nullptr;
    // Takes the last active row other than the working one. Any of them would do, as the forge
    // works on a single formula.
    for (auto* r : List()->rows())
        if (r && r != row && r->gameObject().activeSelf()) other = r;
    ASSERT_NE(other, nullptr);
    engine::SceneObject& crafting = row->transform().Find("Rect_CraftParent/Rect_Crafting")->gameObject();
    auto picture = Draw();
    // Probe points are in the local space of the named object; this one is (300, 10) inside the
    // crafting box.
    EXPECT_TRUE(Near(picture->At(crafting, {380 - 80, -20 + 30}), 217, 173, 56)) << "the speed-up button";
    EXPECT_TRUE(Near(picture->At(crafting, {30 - 45, -50 - 22}), 20, 23, 31)) << "the count box";
    // Carries the button's point over into row space, so the same spot can be probed on the other
    // row, whose own crafting box may not be showing.
    const engine::Vector3 spot = row->transform().InverseTransformPoint(crafting.transform().TransformPoint({380 - 80, -20 + 30, 0}));
    EXPECT_FALSE(Near(picture->At(other->gameObject(), {spot.x, spot.y}), 217, 173, 56)) << "a formula at rest has no speed-up";
    UITwoManager::HideWindow(1701);

    UITwoManager::UnRegistWindow(1705);
    UITwoManager::RegistWindow<Window_BuildCraftDone>(1705, "Window_BuildCraftDone", "Window_BuildCraft/Window_BuildCraftDone", true, true,
                                                      AlignType::Center, false, 2);
    Open(1705, std::any(Window_BuildCraftDoneParam{1, 3}));
    Frame();
    engine::SceneObject* done = UITwoManager::GetWindow(1705)->ViewRoot();
    // Drawn again because the first picture still shows the list.
    picture = Draw();
    EXPECT_TRUE(Near(picture->At(done->transform().Find("GameButton_Confirm")->gameObject(), {-120, 35}), 77, 158, 77)) << "OK";
    // Only rules out one colour at the icon, so the check does not depend on which picture the
    // item has.
    EXPECT_FALSE(Near(picture->At(done->transform().Find("Rect_Item/Icon")->gameObject()), 36, 41, 56)) << "the item's picture";
}

}  // namespace
