// The speed-up card windows on their packaged templates: the one-click choice, the count window's
// limits and hint, the confirm's completion tips, and the card window's buttons against the timers
// the models hold.
#include <map>

#include "HomeFixture.h"
#include "ui/EventTap.h"

#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/windows/SpeedCards.h"
#include "features/home/windows/Window_CardSelectScript.h"
#include "features/home/windows/Window_SpeedCard.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/ItemData.h"
#include "state/SCItemHandler.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RefusalTip.h"
#include "ui/WhiteTipsScripte.h"

namespace {

std::shared_ptr<ItemData> Card(int addNum, int num, int useType = speed_cards::kBuildingCard, int sn = 0) {
    auto card = std::make_shared<ItemData>();
    card->ConfItem = std::make_shared<ConfItem>(sn ? sn : 9000 + addNum, "", "", "", "", "", "", "", "", 0, 6, 999, 0, 0, useType,
                                                addNum, ConfListArg<std::int32_t>{}, ConfListArg<std::int32_t>{}, 0, 0, 0, 0);
    card->ID = card->ConfItem->sn;
    card->Num = num;
    return card;
}

// The choice as (seconds of the card, count), longest card first.
std::vector<std::pair<int, int>> Picks(const speed_cards::Selection& s) {
    std::vector<std::pair<int, int>> picks;
    for (const auto& [card, count] : s.cards) picks.emplace_back(card->ConfItem->addNum, count);
    return picks;
}

TEST(SpeedCardChoice, OneClickCoversTheTimeLeft) {
    struct Case {
        const char* what;
        int left;
        std::vector<std::pair<int, int>> cards;  // (seconds, held), ascending
        std::vector<std::pair<int, int>> picks;
        int reduce;
    };
    const Case cases[] = {
        {"30 min from 1, 5 and 60 min cards", 1800, {{60, 10}, {300, 10}, {3600, 10}}, {{3600, 0}, {300, 6}, {60, 0}}, 1800},
        // The rest falls 50 s short of a whole card: one more only when one more is held.
        {"9 min 10 s from one 5 min card", 550, {{300, 1}}, {{300, 1}}, 300},
        {"9 min 10 s from two 5 min cards", 550, {{300, 2}}, {{300, 2}}, 600},
        {"10 min from 60 min cards only", 600, {{3600, 5}}, {{3600, 1}}, 3600},
        // A card not held is passed over, so it no longer blocks the one shortest held card.
        {"a card not held", 600, {{300, 0}, {3600, 5}}, {{3600, 1}}, 3600},
        // A card of no time would take the rest and end the choice.
        {"a card of 0 seconds", 600, {{0, 5}, {300, 5}}, {{300, 2}}, 600},
        {"too few of the longest card", 4000, {{300, 10}, {3600, 1}}, {{3600, 1}, {300, 1}}, 3900},
        {"nothing held", 600, {{300, 0}}, {}, 0},
        // Two cards of 2^30 s cover the int's top: their total is held there, not wrapped negative.
        {"near the int's top", INT32_MAX, {{1 << 30, 3}}, {{1 << 30, 2}}, INT32_MAX},
        // A finishing card takes one for the rest the longer cards leave, and none when they leave none.
        {"a finishing card alone", 4000, {{-1, 3}}, {{-1, 1}}, 4000},
        {"a finishing card after the longer ones", 4000, {{-1, 3}, {3600, 1}}, {{3600, 1}, {-1, 1}}, 4000},
        {"a finishing card left no rest", 3600, {{-1, 3}, {3600, 1}}, {{3600, 1}, {-1, 0}}, 3600},
        // Any other figure below 0 is no time at all.
        {"a card of -5 seconds", 600, {{-5, 5}, {300, 5}}, {{300, 2}}, 600},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<ItemData>> cards;
        for (auto [seconds, held] : c.cards) cards.push_back(Card(seconds, held));
        const auto selection = speed_cards::OneClicked(cards, c.left);
        EXPECT_EQ(Picks(selection), c.picks) << c.what;
        EXPECT_EQ(selection.cardReduceTime, c.reduce) << c.what;
        EXPECT_EQ(selection.Empty(), c.picks.empty()) << c.what;
    }
}

TEST(SpeedCardChoice, CardSecondsInSixtyFourBits) {
    EXPECT_EQ(speed_cards::CardSeconds(300, 4, 100), 1200);
    EXPECT_EQ(speed_cards::CardSeconds(INT32_MAX, 3, 1), 3LL * INT32_MAX);
    EXPECT_EQ(speed_cards::CardSeconds(-1, 2, 5'000'000'000), 5'000'000'000);
    EXPECT_EQ(speed_cards::CardSeconds(-1, 1, -3), 0);
    EXPECT_EQ(speed_cards::CardSeconds(-1, 0, 100), 0);
    EXPECT_EQ(speed_cards::CardSeconds(-2, 5, 100), 0);
}

TEST(SpeedCardChoice, TheRequestNamesTheTimersOwner) {
    EXPECT_EQ(speed_cards::SpecialVal(speed_cards::kBuildingCard, 12), "12,-1");
    EXPECT_EQ(speed_cards::SpecialVal(speed_cards::kForgeCard, 12), "12");
    EXPECT_EQ(speed_cards::SpecialVal(speed_cards::kCampCard, 8), "8");
}

class SpeedCardWindows : public HomeTest {
protected:
    static constexpr int kHouse = 12, kForge = 7;

    SpeedCardWindows() {
        // The tips' routine runs on the persistent frame driver of this test.
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        for (int id : {1524, 1525, 1526}) UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<Window_SpeedCard>(1524, "Window_SpeedCard", "Window_SpeedCard/Window_SpeedCard", true, false,
                                                     AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_CardSelectScript>(1525, "Window_CardSelectScript", "Window_SpeedCard/Window_CardSelect", true,
                                                            false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_SpeedCardTwiceTokenConfirmScript>(
            1526, "Window_SpeedCardTwiceTokenConfirmScript", "Window_TwiceTokenConfirm/Window_SpeedCardTwiceTokenConfirm", true, false,
            AlignType::Center, false, 2);
        ItemModel::Instance().JiaZai({}, {});
        // The house upgrades with 600 s left of 900.
        Push(Building(2, kHouse, 2001));
        msg::SCBuildingQueue queue;
        *queue.add_workers() = Worker(1, 2, kHouse, 600'000);
        Deliver(queue);
    }
    ~SpeedCardWindows() override {
        ItemModel::Instance().JiaZai({}, {});
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }

    void Hold(int sn, int num) {
        auto item = std::make_shared<ItemData>();
        ASSERT_TRUE(item->InitDataBySn(sn, num));
        item->ID = sn;
        ItemModel::Instance().Zengjia(sn, item);
    }
    template <class W>
    W* Win(int id) { return dynamic_cast<W*>(UITwoManager::GetWindow(id)); }
    GameButton* Button(int id, const std::string& path) { return UITwoManager::GetWindow(id)->FindChildComponentByPath<GameButton>(path); }
    std::string Text(int id, const std::string& path) {
        auto* t = UITwoManager::GetWindow(id)->FindChildComponentByPath<engine::Text>(path);
        return t ? t->text() : "<none>";
    }
    void Press(int id, const std::string& path) {
        GameButton* b = Button(id, path);
        ASSERT_NE(b, nullptr) << path;
        Frame(b->ClickIntervalTime + 0.05);
        b->ExecuteClickEvent();
        CompleteLoads();
    }
    static std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
    static WhiteTipsScripte* WhiteTips() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::WhiteTips);
        return tip ? tip->GetComponent<WhiteTipsScripte>() : nullptr;
    }
    static std::size_t WhiteTipCount() {
        auto* tips = WhiteTips();
        std::size_t n = 0;
        if (tips && tips->gameObject().activeSelf())
            for (const auto& row : tips->itemList) n += row ? 1 : 0;
        return n;
    }
    void UseOver() {
        NotificationManager::Instance().Notify("ApplicationCMD_SPEED_CARD_USE_OVER");
        DeliverNotifications();
    }
    std::vector<std::string> ItemUses() const {
        std::vector<std::string> uses;
        for (const auto& s : sent)
            if (s.rfind("msg.CSItemUseNew", 0) == 0) uses.push_back(s);
        return uses;
    }
};

TEST_F(SpeedCardWindows, TheConfirmTipsFollowTheServersAnswerOnce) {
    struct Case {
        int needCardNum, infoShow, useTime;
        std::string errorTip;     // empty: white tips
        std::size_t whiteFirst, whiteLater;  // at once and 0.8 s later
    };
    const Case cases[] = {
        {2, 1, 300, "", 1, 2},
        {5, 1, 300, TimeHelper::ToTimeText4(1500), 0, 0},
        {0, 3, 7200, TimeHelper::ToTimeText4(7200), 0, 0},
        // Past 2^31 s the product of count and seconds is still the time told.
        {5, 1, INT32_MAX, TimeHelper::ToTimeText4(5LL * INT32_MAX), 0, 0},
    };
    for (const Case& c : cases) {
        TipManager::ResetRun();
        int confirmed = 0;
        Window_SpeedCardTwiceTokenConfirmScript::Param param;
        param.needCardNum = c.needCardNum;
        param.infoShow = c.infoShow;
        param.useTime = c.useTime;
        if (c.infoShow == 3) param.action_OneClickConfirm = [&] { ++confirmed; };
        else param.action_Confirm = [&](ConfItem::RowPtr) { ++confirmed; };
        Open(1526, std::any(param));
        Frame();
        auto* window = Win<Window_SpeedCardTwiceTokenConfirmScript>(1526);
        ASSERT_NE(window, nullptr);
        const auto* count = window->FindChildComponentByPath<engine::Text>("GameObject/Text_NeedTokenNum");
        EXPECT_EQ(count->gameObject().activeSelf(), c.needCardNum >= 1);
        if (c.infoShow == 3) {
            EXPECT_EQ(Text(1526, "Image_Bg/Info_Bg/Text_Info"), Lang("speedupcard_desc_09"));
        }

        Press(1526, "Image_Bg/GameButton_Confirm");
        EXPECT_EQ(confirmed, 1);
        EXPECT_FALSE(UITwoManager::IsOpen(1526));
        EXPECT_TRUE(window->TipPending());
        EXPECT_EQ(LastErrorTip(), "");

        UseOver();
        EXPECT_FALSE(window->TipPending()) << "one tip per confirm";
        EXPECT_EQ(LastErrorTip(), c.errorTip) << c.needCardNum;
        EXPECT_EQ(WhiteTipCount(), c.whiteFirst) << c.needCardNum;
        Frame(0.85);
        EXPECT_EQ(WhiteTipCount(), c.whiteLater) << c.needCardNum;
        if (c.whiteLater > 0) {
            EXPECT_EQ(WhiteTips()->Context, TimeHelper::ToTimeText4(300));
        }
    }
    // Closing without a confirm leaves nothing waiting for the next answer.
    Open(1526, std::any(Window_SpeedCardTwiceTokenConfirmScript::Param{}));
    Frame();
    Press(1526, "Image_Bg/Rect_Top/GameButton_Close");
    EXPECT_FALSE(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->TipPending());
}

// One click on 9 min 10 s with one 5 min card held asks for two, which the server refuses: the
// player is told, and a later effect of some other use does not read as this one's.
TEST_F(SpeedCardWindows, ARefusedUseIsToldAndItsTipNeverAnswersALaterEffect) {
    TipManager::ResetRun();
    Window_SpeedCardTwiceTokenConfirmScript::Param param;
    param.needCardNum = 2;
    param.infoShow = 1;
    param.useTime = 300;
    param.action_Confirm = [](ConfItem::RowPtr) {};
    Open(1526, std::any(param));
    Frame();
    auto* window = Win<Window_SpeedCardTwiceTokenConfirmScript>(1526);
    ASSERT_NE(window, nullptr);
    Press(1526, "Image_Bg/GameButton_Confirm");
    ASSERT_TRUE(window->TipPending());

    msg::SCItemUse refused;
    refused.set_result(false);
    SCItemHandler{}.OnSCItemUse(refused);
    EXPECT_FALSE(window->TipPending());
    EXPECT_EQ(LastErrorTip(), Lang(RefusalTip::kFailed));
    UseOver();
    Frame(0.85);
    EXPECT_EQ(WhiteTipCount(), 0u) << "no time was taken off";
}

TEST_F(SpeedCardWindows, TheCountStaysWithinTheBagAndTheHintSticks) {
    const auto card = ConfItem::Get(1601);  // 5 minutes on a building
    ASSERT_NE(card, nullptr);
    Open(1525, std::any(Window_CardSelectScript::Param{card, 3, kHouse, nullptr}));
    Frame();
    auto* window = Win<Window_CardSelectScript>(1525);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurSelectNum(), 1);
    EXPECT_EQ(Text(1525, "MainView/Rect_Card/numBg/text _Num"), "3/999");
    EXPECT_EQ(window->infoShowSelect, 1);
    for (int i = 0; i < 4; ++i) window->AddCardNum();
    EXPECT_EQ(window->CurSelectNum(), 3);
    EXPECT_EQ(window->infoShowSelect, 1) << "900 s of cards on 600 s left is under twice";
    // The cards cover the time left: the red "enough" text.
    EXPECT_NE(Text(1525, "MainView/Rect_BarContro/needTime").find(Lang("speedupcard_desc_07")), std::string::npos);

    UITwoManager::HideWindow(1525);
    CompleteLoads();
    Open(1525, std::any(Window_CardSelectScript::Param{ConfItem::Get(1602), 2, kHouse, nullptr}));  // an hour: twice the time left at once
    Frame();
    EXPECT_EQ(window->infoShowSelect, 2);
    for (int i = 0; i < 3; ++i) window->ReduceCardNum();
    EXPECT_EQ(window->CurSelectNum(), 0);
    EXPECT_EQ(window->infoShowSelect, 2) << "sticky until the next opening";
    window->UseCard();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1526)) << "no cards chosen, nothing to confirm";

    window->AddCardNum();
    window->UseCard();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1525));
    ASSERT_TRUE(UITwoManager::IsOpen(1526));
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().infoShow, 2);
    Press(1526, "Image_Bg/GameButton_Confirm");
    ASSERT_EQ(ItemUses().size(), 1u);
    EXPECT_EQ(ItemUses()[0], "msg.CSItemUseNew wait sn: 1602 count: 1 specialType: 1 specialVal: \"12,-1\"");

    // None held: the count starts at 0 and there is nothing to use.
    Open(1525, std::any(Window_CardSelectScript::Param{card, 0, kHouse, nullptr}));
    Frame();
    EXPECT_EQ(window->CurSelectNum(), 0);
    window->AddCardNum();
    window->UseCard();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1526));
}

// A card of -1 finishes the timer at once: one is all the count offers, it covers the 600 s left,
// and the confirm's tip tells those seconds.
TEST_F(SpeedCardWindows, AFinishingCardTakesTheWholeTimer) {
    Open(1525, std::any(Window_CardSelectScript::Param{Card(speed_cards::kFinishesTimer, 3)->ConfItem, 3, kHouse, nullptr}));
    Frame();
    auto* window = Win<Window_CardSelectScript>(1525);
    ASSERT_NE(window, nullptr);
    window->AddCardNum();
    EXPECT_EQ(window->CurSelectNum(), 1);
    EXPECT_EQ(Text(1525, "MainView/Rect_BarContro/allTime"),
              LanguageManager::Instance().GetLanguageText("speedupcard_desc_05", TimeHelper::ToTimeText4(600)));
    EXPECT_NE(Text(1525, "MainView/Rect_BarContro/needTime").find(Lang("speedupcard_desc_07")), std::string::npos);
    window->UseCard();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1526));
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().needCardNum, 1);
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().useTime, 600);
}

// Taps reach 1526's buttons through the event system over 1524, as in play: the shared modal
// blocker lies under the window it guards, not over it.
TEST_F(SpeedCardWindows, TheConfirmOverTheCardWindowTakesItsTaps) {
    Hold(1601, 2);
    Open(1524, std::any(Window_SpeedCardParam{eBuildingType::None, kHouse, eBuildSelect::BuildingSpeedUp, home.GetBuildingByBId(kHouse)}));
    Frame();
    const auto tap = [this](const std::string& path) {
        GameButton* button = Button(1526, path);
        ASSERT_NE(button, nullptr) << path;
        Frame(button->ClickIntervalTime + 0.05);
        const engine::Vector2 at = event_tap::CentreOf(*button);
        engine::SceneObject* top = event_tap::TopHit(at);
        ASSERT_NE(top, nullptr) << path;
        EXPECT_TRUE(event_tap::IsPartOf(top, *button)) << path << " is under " << top->name();
        event_tap::Tap(at, [this] { Frame(0.05); });
        CompleteLoads();
    };
    for (const char* path : {"Image_Bg/GameButton_Confirm", "Image_Bg/Rect_Top/GameButton_Close"}) {
        Press(1524, "MainView/barBg/gameButton_OneClick");
        ASSERT_TRUE(UITwoManager::IsOpen(1526));
        Frame();
        Frame();
        tap(path);
        Frame(0.5);
        EXPECT_FALSE(UITwoManager::IsOpen(1526)) << path;
    }
    EXPECT_EQ(ItemUses().size(), 1u) << "Confirm sent the use; Close sent nothing";
}

TEST_F(SpeedCardWindows, TheCardWindowFollowsItsTimer) {
    Hold(1601, 2);
    Hold(1602, 0);
    Hold(1603, 4);  // a forge card: not listed for a building
    Open(1524, std::any(Window_SpeedCardParam{eBuildingType::None, kHouse, eBuildSelect::BuildingSpeedUp, home.GetBuildingByBId(kHouse)}));
    Frame();
    auto* window = Win<Window_SpeedCard>(1524);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Cards().size(), 2u);
    EXPECT_EQ(window->Cards()[0]->ID, 1601) << "shortest first";
    EXPECT_EQ(Text(1524, "MainView/barBg/buidingTime/CoolTime"), TimeHelper::ToTimeText4(600));
    EXPECT_TRUE(Button(1524, "MainView/barBg/gameButton_OneClick")->IsButtonEnable);
    // A row's Use works only for a card held.
    std::map<int, bool> usable;
    for (SpeedCardItem* row : UITwoManager::GetWindow(1524)->ViewRoot()->GetComponentsInChildren<SpeedCardItem>())
        if (row->confItem()) usable[row->confItem()->sn] = row->gameObject().GetComponent<GameButton>()->IsButtonEnable;
    EXPECT_EQ(usable, (std::map<int, bool>{{1601, true}, {1602, false}}));

    // 600 s: two 5-minute cards, the hour card not being held.
    Press(1524, "MainView/barBg/gameButton_OneClick");
    ASSERT_TRUE(UITwoManager::IsOpen(1526));
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().useTime, 600);
    Press(1526, "Image_Bg/GameButton_Confirm");
    EXPECT_EQ(ItemUses(), (std::vector<std::string>{"msg.CSItemUseNew wait sn: 1601 count: 2 specialType: 1 specialVal: \"12,-1\""}));

    // The builder released: the timer is gone, which reads as finished.
    msg::SCRemoveBuildingWorker released;
    released.add_ids(1);
    Deliver(released);
    UseOver();
    EXPECT_EQ(Text(1524, "MainView/barBg/buidingTime/CoolTime"), Lang("completed_txt"));
    EXPECT_FALSE(Button(1524, "MainView/barBg/gameButton_OneClick")->IsButtonEnable);
    EXPECT_FALSE(Button(1524, "MainView/gemBg/gameButton_Use")->IsButtonEnable);
}

TEST_F(SpeedCardWindows, ATimerPast2To32SecondsAheadTakesEveryCardHeld) {
    // 2^32 + 100 s left: cut to 32 bits it would read as 100 s, for which one card is plenty.
    msg::SCBuildingQueue queue;
    *queue.add_workers() = Worker(1, 2, kHouse, ((std::int64_t{1} << 32) + 100) * 1000);
    Deliver(queue);
    Hold(1601, 2);
    Open(1524, std::any(Window_SpeedCardParam{eBuildingType::None, kHouse, eBuildSelect::BuildingSpeedUp, home.GetBuildingByBId(kHouse)}));
    Frame();
    Press(1524, "MainView/barBg/gameButton_OneClick");
    ASSERT_TRUE(UITwoManager::IsOpen(1526));
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().useTime, 600);
}

TEST_F(SpeedCardWindows, TheForgesCardsAndAnEmptyChoice) {
    msg::SCBuildingCraft forge;
    *forge.mutable_building() = Building(5, kForge, 5001);
    forge.add_unlockids(501);
    forge.set_lefttime(240'000);
    forge.set_buildid(501);
    Deliver(forge);
    Hold(1603, 0);
    Open(1524, std::any(Window_SpeedCardParam{eBuildingType::Forge, kForge, eBuildSelect::FunctionSpeedUp, nullptr}));
    Frame();
    auto* window = Win<Window_SpeedCard>(1524);
    ASSERT_EQ(window->Cards().size(), 1u);
    // The forge's cards count as the building's do, so its one-click button works.
    EXPECT_TRUE(Button(1524, "MainView/barBg/gameButton_OneClick")->IsButtonEnable);
    Press(1524, "MainView/barBg/gameButton_OneClick");
    EXPECT_FALSE(UITwoManager::IsOpen(1526)) << "no card held: nothing to confirm";
    EXPECT_TRUE(ItemUses().empty());

    Hold(1604, 1);
    UseOver();
    Press(1524, "MainView/barBg/gameButton_OneClick");
    ASSERT_TRUE(UITwoManager::IsOpen(1526));
    EXPECT_EQ(Win<Window_SpeedCardTwiceTokenConfirmScript>(1526)->param().isShowDefault, "speed_card_02");
    Press(1526, "Image_Bg/GameButton_Confirm");
    EXPECT_EQ(ItemUses(), (std::vector<std::string>{"msg.CSItemUseNew wait sn: 1604 count: 1 specialType: 1 specialVal: \"7\""}));
}

}  // namespace

namespace {

// Drawn offscreen: the timer's bar filled over the half already worked, and one card row with its
// use button for each card held, none below them.
TEST_F(SpeedCardWindows, TheCardWindowIsDrawnWithItsBarAndRows) {
    Hold(1601, 2);
    Hold(1602, 1);
    Pass(480);  // 120 s left of the 240 s upgrade
    Open(1524, std::any(Window_SpeedCardParam{eBuildingType::None, kHouse, eBuildSelect::BuildingSpeedUp, home.GetBuildingByBId(kHouse)}));
    Frame();
    engine::SceneObject* root = UITwoManager::GetWindow(1524)->ViewRoot();
    engine::SceneObject& fore = root->transform().Find("MainView/barBg/buidingTime/Fore")->gameObject();
    engine::Transform* content = root->transform().Find("MainView/scroll_SpeedList/Content");
    ASSERT_NE(content, nullptr);
    std::vector<engine::SceneObject*> rows;
    for (int i = 0; i < content->childCount(); ++i)
        if (engine::SceneObject& row = content->GetChild(i)->gameObject(); row.activeSelf()) rows.push_back(&row);
    ASSERT_EQ(rows.size(), 2u);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->transform().position().y > b->transform().position().y; });
    const auto picture = Draw();
    EXPECT_TRUE(Near(picture->At(fore, {-200, 0}), 41, 107, 184)) << "half the timer worked";
    EXPECT_FALSE(Near(picture->At(fore, {100, 0}), 41, 107, 184)) << "the rest to come";
    for (engine::SceneObject* row : rows)
        EXPECT_TRUE(Near(picture->At(*row, {320 - 50, 25}), 77, 158, 77)) << "a row's use button";
    const float step = rows[0]->transform().position().y - rows[1]->transform().position().y;
    EXPECT_GT(step, 0.0f) << "the rows stand one below the other";
    EXPECT_FALSE(Near(picture->At(*rows[1], {320 - 50, 25 - step / rows[1]->transform().lossyScale().y}), 77, 158, 77))
        << "no third row";
}

// The action may open this window again for the next card, which hands the window a record of its
// own while the action still runs: the action's own captures stay whole.
TEST_F(SpeedCardWindows, AConfirmMayOpenItsWindowAgain) {
    for (const bool oneClick : {false, true}) {
        Window_SpeedCardTwiceTokenConfirmScript::Param param;
        param.needCardNum = 1;
        param.infoShow = oneClick ? 3 : 1;
        param.useTime = 300;
        std::string seen;
        const auto reopen = [this, words = std::string(64, 'w'), &seen] {
            Window_SpeedCardTwiceTokenConfirmScript::Param next;
            next.action_Confirm = [](ConfItem::RowPtr) {};
            next.action_OneClickConfirm = [] {};
            UITwoManager::ShowWindow(1526, std::any(next));
            CompleteLoads();
            seen = words;
        };
        if (oneClick) param.action_OneClickConfirm = reopen;
        else param.action_Confirm = [reopen](ConfItem::RowPtr) { reopen(); };
        Open(1526, std::any(param));
        Frame();
        Press(1526, "Image_Bg/GameButton_Confirm");
        EXPECT_EQ(seen, std::string(64, 'w')) << oneClick;
        UITwoManager::HideWindow(1526);
        Frame(1);
    }
}

}  // namespace
