// The gift pop-ups on their packaged templates and the sample sell table, on the virtual clock: the
// count-down rules of each kind, the reward layouts, the real-money buy, the tick that lives only
// while shown, the empty slot of a multi-offer pop-up, the pop-up queue's order and its guide
// block; and the pop-ups drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GiftClock.h"
#include "config/SampleGame.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "features/gifts/GiftCountDown.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GiftRewards.h"
#include "features/gifts/GiftsFeature.h"
#include "features/gifts/HeroAscendedGiftAwardItem.h"
#include "engine/Sprite.h"
#include "ui/DialogServices.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfDrops.h"
#include "features/gifts/Window_AllianceShareGift.h"
#include "features/gifts/Window_ConfirmGift.h"
#include "features/hud/HudSources.h"
#include "features/gifts/Window_GiftFrame.h"
#include "features/gifts/Window_MonthlyGift.h"
#include "features/gifts/ListScroll.h"
#include "features/gifts/Window_MultiOfferGift.h"
#include "features/gifts/Window_NewbieGift.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "../heroes/HeroWindowFixture.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/AppEngine.h"
#include "ui/CommonUtil.h"
#include "ui/DialogFixture.h"
#include "ui/GameButton.h"
#include "ui/MessageQueueManager.h"
#include "ui/UIOneManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

using GiftRewards::Cell;

namespace {

// Numbers the bonus entries so that each one can be told apart: ids count up from 10 and amounts
// from 1. Drop(2, 500, 300) holds the bonuses (2, 10, 1) and (2, 11, 2), food 500, iron 300 and no
// gems. The expected cells in the reward test are spelled out from this numbering, so changing it
// here changes them too.
msg::DDropInfo Drop(int bonuses, int food, int iron, int gems = 0) {
    msg::DDropInfo d;
    for (int i = 0; i < bonuses; ++i) {
        msg::DBonus& b = *d.add_bonus();
        b.set_type(2), b.set_amounttype(10 + i), b.set_amount(i + 1);
    }
    d.set_food(food), d.set_iron(iron), d.set_diamond(gems);
    return d;
}

}  // namespace

// In seconds this is 3,156,000,000, past the int32 limit of 2,147,483,647. Cut to 32 bits it would
// wrap to -1,138,967,296, and a pack with a hundred years to go would look long expired.
constexpr std::int64_t kCentury = 3'156'000'000'000;  // 100 years in milliseconds

// The count-down of each kind: (end in ms, server seconds) → the seconds shown, or closed.
TEST(GiftCountDownTest, EachKindTruncatesClosesAndRefreshesByItsOwnRule) {
    // One row for each rule and moment. An empty `shown` means that the pop-up closes, which is
    // not the same as 0: at 0 the pop-up is still open and shows zero seconds.
    struct Case {
        const char* kind;
        GiftCountDown rule;
        std::int64_t endMs;
        std::optional<std::int32_t> shown;
    };
    // The widening comes before the multiplication, so the product in milliseconds is worked out
    // in 64 bits whatever type kNow has.
    const std::int64_t at = static_cast<std::int64_t>(kNow) * 1000;
    // The rows turn on where the milliseconds are cut. The frame rule subtracts first and then
    // truncates toward zero: -500 ms gives 0 and stays open, -1000 ms gives -1 and closes. The
    // multi-offer and confirm rules cut the end to whole seconds first: an end at -500 ms becomes
    // the second before now, so the difference is already -1 and the pop-up closes.
    const std::vector<Case> cases{
        {"frame, 1.5 s left", GiftCountDown::Frame(), at + 1500, 1},
        {"frame, 0.4 s left", GiftCountDown::Frame(), at + 400, 0},
        {"frame, 0.5 s past", GiftCountDown::Frame(), at - 500, 0},
        {"frame, 1 s past", GiftCountDown::Frame(), at - 1000, std::nullopt},
        {"newbie, 0.5 s past", GiftCountDown::Newbie(), at - 500, 0},
        // The multi-offer and confirm-style pop-ups drop the milliseconds before subtracting.
        {"multi, 999 ms in", GiftCountDown::MultiOffer(), at + 999, 0},
        {"multi, 0.5 s past", GiftCountDown::MultiOffer(), at - 500, std::nullopt},
        {"confirm, 1 ms past", GiftCountDown::ConfirmStyle(), at - 1, std::nullopt},
        {"confirm, 1 h left", GiftCountDown::ConfirmStyle(), at + 3'600'000, 3600},
        // An end a hundred years ahead passes the int32 seconds: held at the end, still open.
        {"frame, 100 years left", GiftCountDown::Frame(), at + kCentury, INT32_MAX},
        {"multi, 100 years left", GiftCountDown::MultiOffer(), at + kCentury, INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule.Shown(c.endMs, kNow), c.shown) << c.kind;
    // Due takes a frame number and says whether the count-down is looked at on that frame. The
    // frame rule takes 60 and refuses 50, in line with the step of 30 that the window tests wait
    // for. The multi-offer rule takes 50, the confirm rule refuses 55, and the newbie rule takes
    // 7, which is a multiple of neither 10 nor 30.
    EXPECT_TRUE(GiftCountDown::Frame().Due(60));
    EXPECT_FALSE(GiftCountDown::Frame().Due(50));
    EXPECT_TRUE(GiftCountDown::MultiOffer().Due(50));
    EXPECT_FALSE(GiftCountDown::ConfirmStyle().Due(55));
    EXPECT_TRUE(GiftCountDown::Newbie().Due(7));
}

TEST(GiftRewardsTest, TheFramesCellsTakeBonusesThenFoodOnceThenIronOnlyAfterFood) {
    // A cell is type, id and amount. Bonuses keep their own type and fill the cells from the
    // front, while food and iron follow as type 1 with a resource id. With two bonuses in four
    // cells, food lands in the third and iron in the fourth.
    const auto cells = GiftRewards::FrameCells(Drop(2, 500, 300), 4);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (Cell{2, 10, 1}));
    EXPECT_EQ(cells[1], (Cell{2, 11, 2}));
    EXPECT_EQ(cells[2], (Cell{1, GiftRewards::kFood, 500}));
    EXPECT_EQ(cells[3], (Cell{1, GiftRewards::kIron, 300}));
    // No food: no iron either, both cells stay empty.
    const auto noFood = GiftRewards::FrameCells(Drop(2, 0, 300), 4);
    // The result keeps its four places even when there is too little to fill them. An unfilled
    // cell tests false, so the layout can hide that widget without the others moving.
    EXPECT_FALSE(noFood[2]);
    EXPECT_FALSE(noFood[3]);
    // Five bonuses: the fifth is not shown.
    EXPECT_EQ(GiftRewards::FrameCells(Drop(5, 500, 300), 4)[3], (Cell{2, 13, 4}));
    // The scrolling list puts the gems first; the multi-offer slot shows at most its count.
    EXPECT_EQ(GiftRewards::ListRewards(Drop(2, 500, 0, 0)).size(), 2u);
    EXPECT_EQ(GiftRewards::ListRewards(Drop(2, 500, 0, 300)).front(), (Cell{1, GiftRewards::kGems, 300}));
    // Gems come first, then food, then the bonuses, and the limit cuts from the back. With a limit
    // of 2 the gems and the food take both places, and none of the three bonuses is shown.
    EXPECT_EQ(GiftRewards::SlotRewards(Drop(3, 500, 0, 300), 2),
              (std::vector<Cell>{{1, GiftRewards::kGems, 300}, {1, GiftRewards::kFood, 500}}));
}

// Sets up the pop-ups against models, queues and hooks that are shared by the whole process. The
// constructor therefore clears whatever an earlier test left before it registers windows and
// installs its hooks, and the destructor takes the hooks out again. Several hooks capture this
// fixture, so none of those may stay installed after it is gone. Anything a test installs beyond
// this has to be undone by that test or in the destructor.
class GiftPopups : public DialogTest {
protected:
    // Runs once for the suite before the first fixture is built, so missing sample tables are
    // reported here and not as a string of odd failures in the tests.
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    GiftPopups() {
        RunTimer::ResetRun();
        RunTimer::Instance();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        AwardItemScript1::Register();
        // Swallows the request without ever calling its callback, so a pop-up that asks for a hero
        // model simply stays without one. A test that wants the figure has to bring its own
        // assets.
        HeroDisplayLoads::Load = [](const std::string&, AssetItemCallback) {};
        // Holding the real-time clock at zero keeps elapsed real time out of the server time. A
        // test that needs time to pass loads a later server time itself; drawing more frames does
        // not bring a pack closer to its end.
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(kNowMs);
        PlayerModel::Instance().ID = 42;
        PlayerModel::Instance().Level = 5;
        GiftModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        ShopModel::Instance().Clear();
        // Loaded after the clear, because the price checks dereference what GetShopGemsItem
        // returns and so need these packages to be present.
        ShopModel::Instance().SCRechargePackageList(loginroad::ShopPackages());
        GiftsFeature::Start();
        // The factory keeps a reference to the member row and runs when the window is first
        // opened, long after this loop has ended. Members() must therefore hand out a list that
        // outlives the loop; a list returned by value would leave the factory with a dangling
        // reference. The two loops below rely on the same thing.
        for (const auto& m : Window_GiftFrame::Members())
            UITwoManager::RegistWindow(m.id, [&m] { return std::make_shared<Window_GiftFrame>(m); }, m.templatePath,
                                       m.templatePath, true, false, AlignType::Center, false, 2);
        for (const auto& m : Window_MultiOfferGift::Members())
            UITwoManager::RegistWindow(m.id, [&m] { return std::make_shared<Window_MultiOfferGift>(m); }, m.templatePath,
                                       m.templatePath, true, false, AlignType::Center, false, 2);
        for (const auto& m : Window_ConfirmGift::Members())
            UITwoManager::RegistWindow(m.id, [&m] { return std::make_shared<Window_ConfirmGift>(m); }, m.templatePath,
                                       m.templatePath, true, false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_NewbieGift>(2501, "Window_Gift/Window_NewDoublebieGift", "Window_Gift/Window_NewDoublebieGift",
                                                      true, false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_MonthlyGift>(2517, "Window_Gift/Window_MonthlyGift", "Window_Gift/Window_MonthlyGift", true,
                                                       false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_AllianceShareGift>(2523, "Window_Gift/Window_AllianceShareGift",
                                                             "Window_Gift/Window_AllianceShareGift", true, false, AlignType::Center,
                                                             false, 2);
        // 1114 is the dialog that the gem check and the alliance check ask for, so it has to be
        // registered here before a test can see it opened.
        for (int id : {1114, 2301}) Window(id, 2);
        Template("Home");
        UIOneManager::RegistScreen<RecordingScreen>(3, "Home", "Home", AlignType::None);
        UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
        CompleteLoads();
        // The hook reads the member each time it is asked, so a test switches the guide on or off
        // by plain assignment, even while a pop-up is open.
        AppEngine::GuideManagerIsGuide.Install([this] { return guide; });
        MessageQueueManager::Models().SpecialSellShowCollection.Install(
            [this](int sn, bool push, bool, bool close, bool buy, bool) {
                // Reduces each report to the pack number and a single word. The flags are tested
                // in the order push, close, buy, so a report with several flags set takes the
                // first of these, and one with none of them counts as an icon show. A pack 30101
                // shown by the queue is noted as "30101 push".
                shows.push_back(std::to_string(sn) + (push ? " push" : close ? " close" : buy ? " buy" : " icon"));
            });
        Functions::Net::SendWait.Add(onSend);
    }
    // Runs before the members are destroyed, which matters for the guide hook, the show recorder
    // and the send delegate: they reach into this object and must be detached while it is still
    // whole.
    ~GiftPopups() override {
        HudSources::Reset();
        Functions::Net::SendWait.Remove(onSend);
        AppEngine::GuideManagerIsGuide.Install({});
        MessageQueueManager::Models().SpecialSellShowCollection.Install({});
        MessageQueueManager::Models().GiftModelGetGift.Install({});
        MessageQueueManager::Models().GiftModelGetGiftInfoList.Install({});
        HeroDisplayLoads::Load = nullptr;
        PlayerInfoModel::RealtimeClock = nullptr;
        GiftModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        ShopModel::Instance().Clear();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }

    // Feeds the model as the server would, with pairs of pack number and amount bought, all ending
    // at the same time, by default one hour from now. The packs carry no drop of their own, so a
    // test that needs particular rewards builds its own message.
    void Hold(std::vector<std::pair<std::int32_t, std::int32_t>> packs, std::int64_t endMs = kNowMs + 3'600'000) {
        msg::SCGiftInit init;
        for (const auto& [sn, bought] : packs) {
            msg::DGiftInfo& g = *init.add_giftinfos();
            g.set_sn(sn), g.set_buyedamount(bought), g.set_dispeartime(endMs);
        }
        GiftModel::Instance().OnSCGiftInit(init);
        // Receiving the packs also queues their pop-ups. The queue is emptied so that none of them
        // opens by itself over the one under test; a test of the queue must therefore not go
        // through this helper.
        MessageQueueManager::Instance().Clear();
    }
    // Opens the pop-up as its opener does and lets it grow in.
    void Show(int id, std::any data = {}) {
        Open(id, std::move(data));
        Frame(0.05);
        CompleteLoads();
        // The view exists only once its template has loaded, so the loads are completed first and
        // the growing animation is jumped to its end after that. The window or its view may be
        // missing, so both are checked. The frame that follows lets the finished opening take
        // effect.
        if (UIWindow* w = UITwoManager::GetWindow(id); w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
        Frame(0.05);
    }
    // Hides the pop-up as the back key does and lets its closing run through.
    void Close(int id) {
        UITwoManager::HideWindow(id);
        Settle();
    }
    // Long enough for a hide effect, the queue's two frames and a template load.
    void Settle() {
        // Eight steps of 0.1 s give 0.8 s of virtual time. Loads are completed after each frame
        // and not once at the end, because a frame can ask for a template whose arrival starts the
        // next step.
        for (int i = 0; i < 8; ++i) {
            Frame(0.1);
            CompleteLoads();
        }
    }
    // Frames until the engine's frame number is a multiple of `step`, that frame included.
    void ToFrameMultipleOf(int step) {
        // The body runs before the test, so at least one frame always passes. Called on frame 60
        // with a step of 30 it goes on to frame 90. Stopping on the due frame itself means that
        // the tick of that frame has already run.
        do Frame(1.0 / 60);
        while (engine::Time::frameCount() % step != 0);
    }
    // Gives null both when there is no such window and when the window is of another class. The
    // queue test uses that to find out which kind of pop-up is open; other callers dereference the
    // result and so need the window to exist and be of this class.
    Window_GiftFrame* FrameWindow(int id) { return dynamic_cast<Window_GiftFrame*>(UITwoManager::GetWindow(id)); }
    Window_ConfirmGift* Dynamic(int id) { return dynamic_cast<Window_ConfirmGift*>(UITwoManager::GetWindow(id)); }
    Window_MultiOfferGift* Multi(int id) { return dynamic_cast<Window_MultiOfferGift*>(UITwoManager::GetWindow(id)); }
    // Counts real-money orders only. A purchase paid in gems goes out as a different message and
    // does not show up here.
    int Orders() const { return static_cast<int>(std::count(sent.begin(), sent.end(), "msg.CSRequestOrderId")); }

    bool guide = false;
    std::vector<std::string> shows;
    std::vector<std::string> sent;
    // Notes just the type name of each outgoing message, in sending order. Being a member it
    // exists before the constructor body hooks it up, and the destructor unhooks it before it is
    // destroyed.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

TEST_F(GiftPopups, TheFrameShowsItsPackAndClosesAtTheFirstDueFrameAWholeSecondPastTheEnd) {
    // With 1500 ms left the count-down truncates to 1. The shop price and the stock line are read
    // from the same opening; one of the pack's stock of 2 is already bought, so 1 is left.
    Hold({{30101, 1}}, kNowMs + 1500);
    Show(2502, std::any(Window_GiftFrame::Param{30101}));
    ASSERT_TRUE(UITwoManager::IsOpen(2502));
    EXPECT_EQ(TextAt(2502, "title"), Lang().GetLanguageText("gift_diamond_name"));
    EXPECT_EQ(TextAt(2502, "stock_text"), Lang().GetLanguageText("sell_panel_in_stock_txt_001", 1));
    EXPECT_EQ(TextAt(2502, "time_bg/time_cd"), TimeHelper::ToTimeText4(1));
    EXPECT_EQ(TextAt(2502, "GameButton_Ok/price"), ShopModel::Instance().GetShopGemsItem(30101)->uiPrice);
    // A second and a half later the pack is past its end, but 0 s still shows until a whole second.
    PlayerInfoModel::Instance().LoadServerTime(kNowMs + 2000);
    ToFrameMultipleOf(30);
    EXPECT_TRUE(UITwoManager::IsOpen(2502));
    EXPECT_EQ(TextAt(2502, "time_bg/time_cd"), TimeHelper::ToTimeText4(0));
    // Now 1500 ms past the end, which truncates to -1, so the rule says close. The window still
    // waits for its next due frame before it acts on that.
    PlayerInfoModel::Instance().LoadServerTime(kNowMs + 3000);
    // The previous wait ended on a multiple of 30, so this single frame is one past it and the
    // count-down is not looked at.
    Frame(1.0 / 60);
    EXPECT_TRUE(UITwoManager::IsOpen(2502)) << "closed on a frame that is not due";
    ToFrameMultipleOf(30);
    EXPECT_FALSE(UITwoManager::IsOpen(2502));
}

TEST_F(GiftPopups, APackEndingACenturyAheadStaysOpen) {
    // The two windows cover both ways of cutting the milliseconds, the frame rule in 2502 and the
    // confirm rule in 2520. If the remaining seconds were narrowed without being held at the int32
    // limit, both would read a negative number and close on the first due frame.
    Hold({{30101, 1}, {30801, 0}}, kNowMs + kCentury);
    for (int id : {2502, 2520}) {
        SCOPED_TRACE(id);
        if (id == 2502) Show(id, std::any(Window_GiftFrame::Param{30101}));
        else Show(id);
        ToFrameMultipleOf(30);
        EXPECT_TRUE(UITwoManager::IsOpen(id));
        UITwoManager::HideWindow(id);
    }
}

TEST_F(GiftPopups, ATickLivesOnlyWhileShownAndAPastPackClosesInItsOpening) {
    Hold({{30101, 0}, {30201, 0}});
    // The second round opens the same window again after it has been hidden, so it also shows that
    // the tick is started by each opening and not just by the first.
    for (int round = 0; round < 2; ++round) {
        Show(2502, std::any(Window_GiftFrame::Param{30101}));
        EXPECT_TRUE(FrameWindow(2502)->Ticking());
        UITwoManager::HideWindow(2502);  // as the back key does
        // Checked before any further frame runs: the tick ends with the hide call itself and does
        // not wait for the hide effect to finish.
        EXPECT_FALSE(FrameWindow(2502)->Ticking());
        Settle();
    }
    // The close a pop-up asks for in its own opening takes as the opening completes, and a hide of
    // every window during the opening leaves nothing behind: a pack 5 s past its end, or for the
    // alliance share also no pack at all.
    struct Case {
        int id;
        std::int32_t sn;
        std::any data;
    };
    const std::vector<Case> cases{{2502, 30101, Window_GiftFrame::Param{30101}},
                                  {2506, 50101, Window_GiftFrame::Param{50101}},
                                  {2517, 30701, {}},
                                  {2523, 100201, {}},
                                  {2523, 0, {}}};
    for (const Case& c : cases)
        for (bool hideAll : {false, true}) {
            // Five seconds past the end is negative under the rules of all these windows, so no
            // case hangs on how the milliseconds are cut.
            if (c.sn) Hold({{c.sn, 0}}, kNowMs - 5000);
            else GiftModel::Instance().Clear();
            // Opened step by step and not through Show, because the test needs the moment when the
            // template has arrived but the growing animation has not yet ended. The hide of all
            // windows is slipped in exactly there.
            Open(c.id, c.data);
            Frame(0.05);
            CompleteLoads();
            if (hideAll) UITwoManager::HideAllWindow();
            if (UIWindow* w = UITwoManager::GetWindow(c.id); w && w->ViewRoot())
                engine::Tweens::Complete(&w->ViewRoot()->transform());
            Settle();
            EXPECT_FALSE(UITwoManager::IsActive(c.id)) << c.id << (hideAll ? " hidden with all" : "");
            // A missing window or view counts as nothing left on screen. The pointer is read again
            // after the second hide, so the check relies on hiding a window without destroying the
            // object.
            UIWindow* w = UITwoManager::GetWindow(c.id);
            EXPECT_FALSE(w && w->ViewRoot() && w->ViewRoot()->activeInHierarchy()) << c.id;
            UITwoManager::HideAllWindow();
            Settle();
            EXPECT_FALSE(w && w->ViewRoot() && w->ViewRoot()->activeInHierarchy()) << c.id << " after hiding all";
            // For the monthly and alliance windows this cast gives null, so the tick is checked
            // only for the windows of the frame class.
            if (auto* frame = FrameWindow(c.id)) {
                EXPECT_FALSE(frame->Ticking()) << c.id;
            }
        }
}

TEST_F(GiftPopups, ASoldOutPackIsStillOrderedAndTheCellsFollowTheRecord) {
    Hold({{30101, 2}, {30201, 0}});  // 30101's stock is 2: none left
    Show(2502, std::any(Window_GiftFrame::Param{30101}));
    EXPECT_EQ(TextAt(2502, "stock_text"), Lang().GetLanguageText("sell_panel_in_stock_txt_001", 0));
    Click(2502, "GameButton_Ok");
    // The stock line reads 0, yet the button of this layout still sends the order and the pop-up
    // stays open. The stock shown here is information only; it does not gate the purchase.
    EXPECT_EQ(Orders(), 1);
    EXPECT_TRUE(UITwoManager::IsOpen(2502));
    // 30101's drop has gems only: every cell hidden; the gem line carries the count.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Shown(2502, "Rect_Reward/Item" + std::to_string(i))) << i;
    EXPECT_EQ(TextAt(2502, "diamond/text"), Lang().GetLanguageText("gift_diamond_line1", 980));
    Close(2502);
    // The third gem pack shows its bonus entries only, in three cells.
    Hold({{30301, 0}});
    Show(2504, std::any(Window_GiftFrame::Param{30301}));
    EXPECT_TRUE(Shown(2504, "Rect_Reward/Item1"));
    EXPECT_TRUE(Shown(2504, "Rect_Reward/Item2"));
    EXPECT_FALSE(Shown(2504, "Rect_Reward/Item3"));
}

TEST_F(GiftPopups, TheFirstGemPopUpDropsItsQueuedTwinAndTheSecondLetsItShowAfter) {
    Hold({{30101, 0}, {30201, 0}});
    Show(2502, std::any(Window_GiftFrame::Param{30101}));
    // Puts into the queue the very pop-up that is already open. Its close button has to take that
    // entry out, or the same offer would come up again at once. The list is checked before any
    // frame runs, so the entry was removed by the close and not shown by the queue.
    MessageQueueManager::Instance().AddMessage(MessageQueueType::Diamond1Gift, false);
    Click(2502, "GameButton_Close");
    EXPECT_TRUE(MessageQueueManager::Instance().MessageList().empty());
    Settle();
    Show(2503, std::any(Window_GiftFrame::Param{30201}));
    MessageQueueManager::Instance().AddMessage(MessageQueueType::Diamond2Gift, false);
    guide = true;  // the queue would show the queued twin as soon as the pop-up closes
    Click(2503, "GameButton_Close");
    EXPECT_EQ(MessageQueueManager::Instance().MessageList(), std::vector<MessageQueueType>{MessageQueueType::Diamond2Gift});
}

// Each single-offer member tints, fills and pictures its own widgets from the row, and lacks the
// widgets its layout has none of.
TEST_F(GiftPopups, EachSingleOfferPopUpSetsItsOwnWidgetsFromTheRow) {
    // Every icon is a sprite named "set:name", so a widget tells which icon set it drew from.
    DialogServices::GetIconSprite.Install([](IconType set, const std::string& name) {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, std::to_string(static_cast<int>(set)) + ":" + name));
    });
    Hold({{30201, 0}, {30301, 0}, {30401, 0}, {50101, 0}});
    // The row's own #FFD36B works out to about 1, 0.827, 0.420, nearly the same as this template
    // colour, so the two can hardly be told apart by eye in a drawn picture.
    const engine::Color templateFrame{1, 0.83f, 0.42f, 1};  // the frame's colour in every template
    struct Look {
        const char* path;
        std::string icon;  // empty: not checked; "-": no sprite
        std::optional<engine::Color> colour;
    };
    const auto html = [](const char* c) { return std::optional(CommonUtil::GetColorFromHtml(c)); };
    // The number in front of each sprite name is the integer value of the icon set, so inserting
    // or reordering values in IconType changes these strings. A frame expected as "-" must have no
    // sprite at all and be drawn by its tint alone.
    const std::vector<std::tuple<int, std::int32_t, std::vector<Look>>> cases{
        {2503, 30201, {{"bg2", "", html("#1F7A4D")}, {"diamond/image", "24:icon_shop_gem", {}}, {"time_bg", "", html("#3A2A66")},
                       {"BgKuangImage", "-", html("#FFD36B")}, {"BgKuangImage/BgFlower", "", html("#FFD36B")}}},
        {2504, 30301, {{"bg1", "36:gift_bg_stars", {}}, {"BgKuangImage", "32:gift_frame_gold", templateFrame},
                       {"time_bg", "", html("#3A2A66")}, {"diamond", "24:icon_shop_gem", {}}}},
        {2505, 30401, {{"bg1", "36:gift_bg_stars", {}}, {"middle_bg", "", html("#2B5FD9")},
                       {"BgKuangImage", "36:gift_frame_gold", html("#FFD36B")},
                       {"describe_bg/desc_icon1", "25:ui_reward_title_deco", {}}, {"describe_bg/desc_icon2", "25:ui_reward_title_deco", {}},
                       {"time_bg", "", html("#3A2A66")}}},
        {2506, 50101, {{"bg1", "", html("#5B3FA8")}, {"describe_bg", "", html("#5B3FA8")}, {"HeroBodyMask/hero_bg", "", html("#2B5FD9")},
                       {"image_effect", "", html("#FFFFFF55")}, {"name_bg", "", html("#5B3FA8")},
                       {"BgKuangImage", "36:gift_frame_gold", templateFrame}}},
    };
    for (const auto& [id, sn, looks] : cases) {
        Show(id, std::any(Window_GiftFrame::Param{sn}));
        ASSERT_TRUE(UITwoManager::IsOpen(id)) << id;
        for (const Look& look : looks) {
            auto* g = Find<engine::Image>(id, look.path);
            ASSERT_NE(g, nullptr) << id << " " << look.path;
            if (!look.icon.empty()) {
                EXPECT_EQ(g->sprite() ? g->sprite()->texture->name() : "-", look.icon) << id << " " << look.path;
            }
            if (look.colour) {
                EXPECT_EQ(g->color(), *look.colour) << id << " " << look.path;
            }
        }
        Close(id);
    }
    DialogServices::GetIconSprite.Install(nullptr);
    // These texts are read after their windows were closed. That works because a hidden window
    // keeps its view and the content it last showed.
    EXPECT_EQ(TextAt(2504, "Reward_Desc"), Lang().GetLanguageText("gift_reward_desc"));
    std::string desc = Lang().GetLanguageText("gift_gems4_desc");
    // The character goes to toupper as unsigned char, because passing a negative char is
    // undefined, and the bytes of accented text are negative where char is signed.
    std::transform(desc.begin(), desc.end(), desc.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(TextAt(2505, "describe_bg/desc"), desc);
    EXPECT_EQ(TextAt(2506, "describe_bg/desc"), Lang().GetLanguageText("gift_ascend_desc"));
    EXPECT_EQ(TextAt(2506, "flag/tip"), Lang().GetLanguageText("gift_ribbon"));
    EXPECT_EQ(TextAt(2506, "off_percent"), Lang().GetLanguageText("gift_discount", 50));
    EXPECT_EQ(TextAt(2506, "name_bg/name"), Lang().GetLanguageText("gift_ascend_name"));
    // These layouts simply have no such widgets, so the shared code that fills a frame has to cope
    // with a path that finds nothing.
    const std::vector<std::pair<int, std::vector<const char*>>> lacking{{2505, {"diamond", "hot_sale", "title"}},
                                                                        {2506, {"diamond", "hot_sale", "title", "stock_text"}}};
    for (const auto& [id, paths] : lacking)
        for (const char* path : paths) EXPECT_EQ(UITwoManager::GetWindow(id)->ViewRoot()->transform().Find(path), nullptr) << id << " " << path;
}

TEST_F(GiftPopups, AnEmptySlotHidesItsBuyButtonSoAStaleOfferCannotBeBought) {
    Hold({{60101, 0}, {60102, 0}});
    Show(2507);
    ASSERT_TRUE(UITwoManager::IsOpen(2507));
    EXPECT_TRUE(Shown(2507, "Items/Item2/GameButton"));
    EXPECT_FALSE(Shown(2507, "Items/Item3/GameButton"));
    // The second pack goes: its slot empties and its button can no longer order it.
    msg::SCGiftUpdate update;
    update.add_dels(60102);
    GiftModel::Instance().OnSCGiftUpdate(update);
    // The model announces its change as a notification, and the open window refreshes only when
    // that is delivered. No frame runs here, so the delivery is made by hand.
    NotificationManager::Instance().Update();
    EXPECT_FALSE(Shown(2507, "Items/Item2/GameButton"));
    // BuySlot counts from 0 while the widgets count from 1, so slot 1 is Items/Item2, the one just
    // emptied. Calling it directly goes past the hidden button and shows that the slot itself no
    // longer holds an offer to order. Slot 0 still orders, so the missing order is not a general
    // refusal.
    Multi(2507)->BuySlot(1);
    EXPECT_EQ(Orders(), 0);
    Multi(2507)->BuySlot(0);
    EXPECT_EQ(Orders(), 1);
    // The last pack going closes the window, reported with slot 1's earlier row.
    update.Clear();
    update.add_dels(60101);
    std::vector<std::string> closes;
    // The report names the offer's store product; without the shop's lookup it is not made.
    auto& productId = DataCollectionManager::Instance().hooks.GetShopGemsItemProductId;
    // The lookup may or may not be installed at this point. A simple one is put in only when none
    // is there, and only then taken out again, so an existing one is left as it was.
    const bool hadLookup = productId.IsInstalled();
    if (!hadLookup) productId.Install([](std::int32_t) { return std::optional<std::string>("pack"); });
    // Keeps only the events whose text carries the close flag set to 1; other events fired by the
    // same update are ignored. The observer writes into a local list, so it is cleared as soon as
    // the update has been delivered.
    SDKManager::DefinedEventObserver = [&closes](const SDKManager::DefinedEvent& e) {
        if (e.eventAction.find(R"("clickClose":"1")") != std::string::npos) closes.push_back(e.eventAction);
    };
    GiftModel::Instance().OnSCGiftUpdate(update);
    NotificationManager::Instance().Update();
    SDKManager::DefinedEventObserver = nullptr;
    if (!hadLookup) productId.Install(nullptr);
    EXPECT_FALSE(UITwoManager::IsOpen(2507));
    // The window object can still be asked after closing. Its tick must have stopped even though
    // it closed because its last pack went and not through a button.
    EXPECT_FALSE(Multi(2507)->Ticking());
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(GiftPopups, TheMultiOfferTitlesTakeTheirUnderlayOnTheirOwnMaterialAndTheArtContainerKeepsItsPlace) {
    Hold({{60101, 0}});
    Show(2507);
    engine::Transform* model = UITwoManager::GetWindow(2507)->ViewRoot()->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const auto row = ConfSell::Get(60101);
    const engine::Color outline = CommonUtil::GetColorFromHtml(row->nameColor5);
    for (const char* path : {"Title/TitleDiText", "Title/TitleUpText"}) {
        auto* title = Find<engine::Text>(2507, path);
        ASSERT_TRUE(title && title->hasCustomMaterial()) << path;
        EXPECT_EQ(title->material()->GetColor(GiftPopup::UnderlayColor), outline) << path;
    }
    // Each title needs a material instance of its own. Setting the underlay colour on a shared one
    // would recolour all other text drawn with it, which is what the next check on the default
    // material looks for.
    EXPECT_NE(Find<engine::Text>(2507, "Title/TitleDiText")->material(), Find<engine::Text>(2507, "Title/TitleUpText")->material());
    EXPECT_FALSE(engine::Graphic::defaultMaterial()->HasProperty(GiftPopup::UnderlayColor)) << "the shared font material changed";
    // Opening again keeps the title's material rather than copying it again.
    const engine::MaterialPtr before = Find<engine::Text>(2507, "Title/TitleDiText")->material();
    Close(2507);
    Show(2507);
    EXPECT_EQ(Find<engine::Text>(2507, "Title/TitleDiText")->material(), before);
    // The figure, not the container, takes the row's scale and place.
    EXPECT_EQ(model->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(model->childCount(), 0) << "the template's own art is cleared, and no figure arrives without assets";
    Close(2507);
}

// The collection pop-up as a development run reads it: the slot-1 row's hero model under the art
// container at the row's scale and place, drawn on the pop-up's canvas; each slot's reward cells
// at the slot's scale, side by side only as far as the column is wide, none over its neighbour.
TEST_F(GiftPopups, TheCollectionShowsItsHeroAtTheRowsPlaceAndKeepsEachRewardCellInsideItsColumn) {
    SampleAssets assets;
    Hold({{60101, 0}, {60102, 0}});
    Show(2507);
    // The hero figure is a load of its own that starts after the pop-up's template has arrived, so
    // the frames of Show alone are not counted on to deliver it.
    Settle();
    engine::Transform* model = UITwoManager::GetWindow(2507)->ViewRoot()->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const auto row = ConfSell::Get(60101);
    // Exactly one child: none would mean that the figure never arrived, two that a figure was
    // added without clearing what stood there.
    ASSERT_EQ(model->childCount(), 1);
    engine::Transform* figure = model->GetChild(0);
    EXPECT_TRUE(figure->gameObject().name().starts_with(std::string(ConfHero::Get(row->bgHumanId)->model))) << figure->gameObject().name();
    EXPECT_EQ(figure->localScale(), (engine::Vector3{row->bgHumanScaleX, row->bgHumanScaleY, 1}));
    EXPECT_EQ(figure->localPosition(), (engine::Vector3{row->bgHumanPosX, row->bgHumanPosY, 0}));
    EXPECT_NE(figure->gameObject().GetComponent<engine::SkeletonGraphic>(), nullptr) << "the model draws nothing on a canvas";

    const auto corners = [](engine::Transform* t) { return t->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    for (int k = 1; k <= 2; ++k) {
        const std::string list = "Items/Item" + std::to_string(k) + "/Scroll View/Viewport";
        engine::Transform* viewport = UITwoManager::GetWindow(2507)->ViewRoot()->transform().Find(list);
        ASSERT_NE(viewport, nullptr) << list;
        engine::Transform* content = viewport->Find("Content");
        const auto drop = GiftModel::Instance().GetGiftDrop(k == 1 ? 60101 : 60102);
        // SIZE_MAX lifts the slot's limit, so the count is that of all rewards in the drop. The
        // scrolling list must hold a cell for each of them, in contrast to a slot that cuts its
        // list short.
        ASSERT_EQ(content->childCount(), static_cast<int>(GiftRewards::SlotRewards(*drop, SIZE_MAX).size())) << list;
        ASSERT_GE(content->childCount(), 2) << list;
        const auto view = corners(viewport);  // lower left, upper left, upper right, lower right
        // Half a percent of the column's width: in a column 200 pixels wide that is one pixel,
        // enough to absorb rounding but not a visible overlap.
        const float eps = (view[2].x - view[0].x) * 0.005f;  // about a pixel
        std::optional<std::array<engine::Vector3, 4>> before;
        for (int i = 0; i < content->childCount(); ++i) {
            engine::Transform* cell = content->GetChild(i);
            engine::Transform* box = cell->Find("Rect_Item");
            ASSERT_NE(box, nullptr);
            const auto c = corners(box);
            // The cell is the rectangle that the layout spaces out, Rect_Item the box that is
            // drawn. If the slot's scale reached only one of them, the cells would overlap or
            // leave gaps.
            EXPECT_NEAR(c[2].x - c[0].x, corners(cell)[2].x - corners(cell)[0].x, eps)
                << list << " cell " << i << " is laid out at another size than it draws";
            EXPECT_GE(c[0].x, view[0].x - eps) << list << " cell " << i;
            EXPECT_LE(c[2].x, view[2].x + eps) << list << " cell " << i << " runs past its column";
            // On the same line a cell stands right of the one before; a new line starts below it.
            if (before && std::abs(c[1].y - (*before)[1].y) < eps) {
                // Compares this cell's left edge with the right edge of the one before, so
                // touching is allowed and overlapping is not.
                EXPECT_GE(c[0].x, (*before)[2].x - eps) << list << " cell " << i;
            } else if (before) {
                // World y grows upward: the top of the new line must be at or below the bottom of
                // the previous cell.
                EXPECT_LE(c[1].y, (*before)[0].y + eps) << list << " cell " << i;
            }
            before = c;
        }
    }
    Close(2507);
}

// The spring pop-up's slots draw their rewards at 0.7, 0.65 and 0.6 while a reward's stars keep
// their reading size: a hero's full star row still stands inside its cell in every slot.
TEST_F(GiftPopups, TheSpringSlotsKeepAHerosStarRowInsideItsCell) {
    Hold({{60201, 0}, {60202, 0}, {60203, 0}});
    Show(2515);
    ASSERT_TRUE(UITwoManager::IsOpen(2515));
    const auto corners = [](engine::Transform* t) { return t->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    // Cells without a visible star row are skipped below, so the loop could pass without checking
    // anything. The count makes sure that at least two star rows really were measured.
    int rows = 0;
    for (int k = 1; k <= 3; ++k) {
        const std::string list = "Items/Item" + std::to_string(k) + "/Scroll View/Viewport/Content";
        engine::Transform* content = UITwoManager::GetWindow(2515)->ViewRoot()->transform().Find(list);
        ASSERT_NE(content, nullptr) << list;
        for (int i = 0; i < content->childCount(); ++i) {
            engine::Transform* cell = content->GetChild(i);
            engine::Transform* stars = cell->Find("Rect_Star");
            if (!stars || !stars->gameObject().activeInHierarchy()) continue;
            ++rows;
            // Sets six stars whatever the hero really has, so the widest row is measured in each
            // slot. The layout is then forced, because the corners would otherwise still be those
            // from before the change.
            cell->gameObject().GetComponent<AwardItemScript1>()->SetItemStars(6);
            engine::Canvas::ForceUpdateCanvases();
            const auto box = corners(cell->Find("Rect_Item"));  // lower left, upper left, upper right, lower right
            const float eps = (box[2].x - box[0].x) * 0.001f;
            for (int s = 0; s < stars->childCount(); ++s) {
                const auto star = corners(stars->GetChild(s));
                EXPECT_TRUE(star[0].x >= box[0].x - eps && star[2].x <= box[2].x + eps && star[0].y >= box[0].y - eps &&
                            star[2].y <= box[2].y + eps)
                    << list << " cell " << i << " star " << s + 1 << " stands outside its cell";
            }
        }
    }
    EXPECT_GE(rows, 2) << "the third spring pack's two heroes show their stars";
    Close(2515);
}

TEST_F(GiftPopups, ASoldOutSlotShowsItsLabelWithoutStockOrAnEnabledButton) {
    GameButton::ResetRun();
    // The grey material comes from this hook, so the test supplies one for the sold-out button to
    // draw with. The button's shared state is reset before and after, so that neither an earlier
    // material nor this one carries over to another test.
    GameButton::GrayMaterial.Install([] { return std::make_shared<engine::Material>(std::make_shared<engine::Shader>("UGUI/ImageGray", std::vector<std::string>{})); });
    Hold({{60101, 1}, {60102, 1}});  // stocks 2 and 1: one left, none left
    Show(2507);
    EXPECT_TRUE(Shown(2507, "Items/Item1/StockText"));
    EXPECT_EQ(TextAt(2507, "Items/Item1/StockText"), Lang().GetLanguageText("sell_panel_in_stock_txt_001", 1));
    EXPECT_EQ(TextAt(2507, "Items/Item1/GameButton/Text"), ShopModel::Instance().GetShopGemsItem(60101)->uiPrice);
    // A sold-out slot hides its stock line and puts the sold-out text where the price would stand.
    // The slot that has one left keeps both its stock line and its price.
    EXPECT_FALSE(Shown(2507, "Items/Item2/StockText"));
    EXPECT_EQ(TextAt(2507, "Items/Item2/GameButton/Text"), Lang().GetLanguageText("hero_summon_sold_out_txt"));
    EXPECT_FALSE(Find<GameButton>(2507, "Items/Item2/GameButton")->IsButtonEnable);
    // The sold-out button draws grey, the one still for sale in its colour.
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(picture);
    // Takes the pixel 90 units left of the button's origin, going from the button's own space to
    // the world and through the UI camera to the screen, so the sample follows the button if the
    // layout moves.
    const auto at = [&picture](engine::SceneObject& o) {
        const engine::Vector3 world = o.transform().TransformPoint({-90, 0, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const engine::Color32 forSale = at(Find<GameButton>(2507, "Items/Item1/GameButton")->gameObject());
    const engine::Color32 soldOut = at(Find<GameButton>(2507, "Items/Item2/GameButton")->gameObject());
    // Green is recognised by its green channel standing more than 40 above red, grey by the two
    // lying within 12 of each other. Comparing channels and not exact colours leaves room for
    // shading in the button's picture.
    EXPECT_GT(forSale.g, forSale.r + 40);
    EXPECT_LT(std::abs(soldOut.g - soldOut.r), 12) << int(soldOut.r) << "," << int(soldOut.g) << "," << int(soldOut.b);
    Close(2507);
    GameButton::GrayMaterial.Install(nullptr);
    GameButton::ResetRun();
}

TEST_F(GiftPopups, TheQueueShowsThreePopUpsInTypeOrderAndNoneDuringTheGuide) {
    // Queued by the login's packs: Diamond2 (80), Collection (150), Diamond1 (70).
    msg::SCGiftInit init;
    // Sent in neither rising nor falling type order, so the result cannot come from arrival order
    // or its reverse. The message is built here because Hold would empty the queue that this test
    // is about.
    for (std::int32_t sn : {30201, 60101, 30101}) {
        msg::DGiftInfo& g = *init.add_giftinfos();
        g.set_sn(sn), g.set_buyedamount(0), g.set_dispeartime(kNowMs + 3'600'000);
    }
    GiftModel::Instance().OnSCGiftInit(init);
    guide = true;
    MessageQueueManager::Instance().CheckMessageQueue(0);
    for (int i = 0; i < 3; ++i) Frame(0.05);
    // -1 means that no window is open. The three entries must survive the guide untouched, because
    // the same queue is asked again once the guide is over.
    EXPECT_EQ(UITwoManager::CurrentWindow(), -1) << "a pop-up over the guide";
    guide = false;
    MessageQueueManager::Instance().CheckMessageQueue(0);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        Settle();
        const int open = UITwoManager::CurrentWindow();
        shown.push_back(open);
        // Each closing asks the queue for the next.
        if (auto* w = FrameWindow(open)) w->CloseUI();
        else if (auto* m = Multi(open)) m->HideWindow();
    }
    // Types 70, 80 and 150 in rising order, which are the windows 2502, 2503 and 2507.
    EXPECT_EQ(shown, (std::vector<int>{2502, 2503, 2507}));
    // The show is reported once for the pack, so the check made during the guide did not already
    // count as a show.
    EXPECT_EQ(std::count(shows.begin(), shows.end(), "30101 push"), 1);
}

TEST_F(GiftPopups, ThePopUpsDrawTheirPackOnScreen) {
    Hold({{30101, 0}, {30401, 0}, {60101, 0}, {60102, 0}});
    // Samples the picture at a point given in the widget's own space. A missing widget is reported
    // with EXPECT, since ASSERT can only be used in a function that returns nothing, and an empty
    // colour is returned so that the test goes on.
    const auto at = [](int id, const std::string& path, engine::Vector2 local, const engine::RenderTexture& picture) {
        engine::Transform* o = UITwoManager::GetWindow(id)->ViewRoot()->transform().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return engine::Color32{};
        const engine::Vector3 world = o->TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto draw = [](engine::RenderTexture& picture) {
        engine::Canvas::ForceUpdateCanvases();
        engine::SceneRenderer::RenderScreen(picture);
    };
    // Every icon is a sprite named "set:name".
    DialogServices::GetIconSprite.Install([](IconType set, const std::string& name) {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, std::to_string(static_cast<int>(set)) + ":" + name));
    });
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    Show(2505, std::any(Window_GiftFrame::Param{30401}));
    draw(picture);
    // The middle panel takes the pack's blue (#2B5FD9), above the list; the buy button is green.
    const engine::Color32 bg = at(2505, "middle_bg", {0, 120}, picture);
    // Red and blue are compared with a tolerance of 12 out of 255, so small differences from
    // blending do not fail the test while another tint would.
    EXPECT_LT(std::abs(bg.r - 0x2B), 12);
    EXPECT_LT(std::abs(bg.b - 0xD9), 12);
    const engine::Color32 buy = at(2505, "GameButton_Ok", {-150, 40}, picture);
    EXPECT_GT(buy.g, buy.r + 40);
    // The reward list: a row a reward in the record's order, each with its table name and count,
    // drawn side by side.
    engine::Transform* content = UITwoManager::GetWindow(2505)->ViewRoot()->transform().Find("Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const auto rewards = GiftRewards::ListRewards(*GiftModel::Instance().GetGiftDrop(30401));
    ASSERT_GE(rewards.size(), 2u);
    ASSERT_EQ(content->childCount(), static_cast<int>(rewards.size()));
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::SceneObject& row = content->GetChild(static_cast<int>(i))->gameObject();
        const auto* item = row.GetComponent<HeroAscendedGiftAwardItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::vector<int>({item->type, item->itemId, item->itemNum}), std::vector<int>({rewards[i].type, rewards[i].id, rewards[i].num}));
        EXPECT_EQ(row.transform().Find("Text_Num")->gameObject().GetComponent<engine::Text>()->text(),
                  "<color=#BBD7EE>x</color> " + std::to_string(rewards[i].num));
        // Type 1 ids belong to the resource table and the others here to the item table. The same
        // number can stand in both, so the type has to pick the table before the id is looked up.
        const std::string key = rewards[i].type == 1 ? std::string(ConfGameResource::Get(rewards[i].id)->name)
                                                     : std::string(ConfItem::Get(rewards[i].id)->name);
        EXPECT_EQ(row.transform().Find("Text_Name")->gameObject().GetComponent<engine::Text>()->text(), Lang().GetLanguageText(key));
        // The cell draws the reward's picture from its table row, not only its box.
        const std::string icon = rewards[i].type == 1 ? std::string(ConfGameResource::Get(rewards[i].id)->resIcon)
                                                      : std::string(ConfItem::Get(rewards[i].id)->icon);
        // Only active images that carry a sprite are gathered, so a plain tinted box is left out
        // and exactly one picture must remain for each reward.
        std::vector<std::string> pictures;
        for (const engine::Image* image : row.GetComponentsInChildren<engine::Image>(false))
            if (image->sprite()) pictures.push_back(image->sprite()->texture->name());
        ASSERT_EQ(pictures.size(), 1u) << "row " << i;
        // The icon set in front of the colon is left open and only the name is checked. Including
        // the colon keeps a longer name that merely ends the same way from matching.
        EXPECT_TRUE(pictures[0].ends_with(":" + icon)) << pictures[0];
    }
    draw(picture);
    const std::string firstRow = "Scroll View/Viewport/Content/" + content->GetChild(0)->gameObject().name();
    const engine::Color32 left = at(2505, firstRow, {-78, 0}, picture);
    const engine::Color32 right = at(2505, firstRow, {-78 + 180, 0}, picture);
    // Two colours count as the same when their channel differences add up to less than 12.
    // Matching left and right points alone would also hold if both hit bare background, so the
    // second check requires them to differ from it.
    const auto near = [](engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12; };
    EXPECT_TRUE(near(left, right)) << "the second row stands one row and a gap to the right";
    EXPECT_FALSE(near(left, bg)) << "the row draws over the background";
    Close(2505);
    DialogServices::GetIconSprite.Install(nullptr);

    Show(2507);
    draw(picture);
    // Slot 3 is empty: its panel shows, but no green button stands on it.
    const engine::Color32 slot2 = at(2507, "Items/Item2/GameButton", {0, 0}, picture);
    const engine::Color32 slot3 = at(2507, "Items/Item3/GameButton", {0, 0}, picture);
    // The same point is sampled in both slots: slot 2 must be clearly green, and slot 3, with its
    // button hidden, must not be.
    EXPECT_GT(slot2.g, slot2.r + 40);
    EXPECT_LT(slot3.g, slot3.r + 40);
}

TEST_F(GiftPopups, TheElementPackChecksTheGemsAndOffersTheShopWhenTheyFallShort) {
    Hold({{30601, 0}});
    // One gem short of the price, and later exactly at it, so the two halves of the test pin the
    // comparison: a balance equal to the price is enough.
    PlayerModel::Instance().Gem = 149;  // the price is 150
    Show(2514);
    ASSERT_TRUE(UITwoManager::IsOpen(2514));
    EXPECT_EQ(TextAt(2514, "GameButton_Confirm/LayoutGroup/Text_Buy"), "150");
    Click(2514, "GameButton_Confirm");
    Settle();
    EXPECT_TRUE(sent.empty());
    // The not-enough-gems dialog was asked for.
    ASSERT_NE(UITwoManager::GetWindowData(1114), nullptr);
    // The pointer form of any_cast gives null when the stored type differs, so this checks that
    // the dialog was given its own kind of parameter and not just that it was asked for.
    EXPECT_NE(std::any_cast<Window_TwiceNotarizeScript::Param>(&UITwoManager::GetWindowData(1114)->Data), nullptr);
    Close(1114);
    PlayerModel::Instance().Gem = 150;  // exactly the price
    Dynamic(2514)->OnConfirmClick();
    // The list has never been cleared, so this is the only message of the whole test: the short
    // balance sent nothing, and the gem purchase uses its own request and not a real-money order.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSBuyNoRechargeGift"});
}

TEST_F(GiftPopups, AConfirmStylePopUpClosesHalfASecondPastItsEndWhereTheFrameStillShowsZero) {
    // The confirm rule cuts the 500 ms off the end, so 0 s are left from the start. That still
    // counts as open, which is why the pop-up can be shown at all.
    Hold({{30801, 0}}, kNowMs + 500);
    Show(2520);
    ASSERT_TRUE(UITwoManager::IsOpen(2520));
    std::string title = Lang().GetLanguageText("gift_carnival_name");
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(TextAt(2520, "Text_Title"), title);
    // The five rewards (gems, food, iron, two items) each fill their own copied cell.
    engine::Transform* content = UITwoManager::GetWindow(2520)->ViewRoot()->transform().Find("Rect_Reward/Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 5);
    // A cell holds a separate group of widgets for each kind of reward and shows the one that
    // fits. Cell 0 is the gems and uses the token group; cell 3 is the first item, after food and
    // iron, and uses the item group.
    for (const auto& [i, group] : std::vector<std::pair<int, const char*>>{{0, "Rect_TokenItem"}, {3, "Rect_MatetialItem"}}) {
        engine::Transform* shown = content->GetChild(i)->Find(std::string("Rect_Content/") + group);
        ASSERT_NE(shown, nullptr) << i;
        EXPECT_TRUE(shown->gameObject().activeInHierarchy()) << "cell " << i << " shows its picture";
    }
    PlayerInfoModel::Instance().LoadServerTime(kNowMs + 1000);  // 0.5 s past: −1 after the cut
    ToFrameMultipleOf(10);
    EXPECT_FALSE(UITwoManager::IsOpen(2520));
    EXPECT_FALSE(Dynamic(2520)->Ticking());
}

TEST(NewbieCountDownTest, LongTextsTakeTheSmallerFont) {
    // The size follows the formatted text, not the duration: 104400 s, which is one day and five
    // hours, keeps size 40, while the far shorter 750 s drops to 30. The pairs differ mainly by a
    // digit, 12 minutes against 5 and 15 hours against 5.
    const std::vector<std::pair<int, int>> cases{{750, 30}, {140400, 30}, {330, 40}, {104400, 40}, {45, 40}};
    for (const auto& [seconds, size] : cases)
        EXPECT_EQ(Window_NewbieGift::CountDownFontSize(TimeHelper::ToTimeText4(seconds)), size) << TimeHelper::ToTimeText4(seconds);
}

TEST_F(GiftPopups, TheNewbiePopUpsBoughtMainOfferCannotBeBoughtAndTheSecondBuysItsOwnPack) {
    Hold({{10101, 1}, {10102, 0}}, kNowMs + 750'000);
    // The parameter carries the main pack with its bought amount and then the second pack with its
    // own, the same figures that the model was just given.
    Show(2501, std::any(Window_NewbieGift::Param{10101, 1, 10102, 0}));
    ASSERT_TRUE(UITwoManager::IsOpen(2501));
    EXPECT_FALSE(Find<GameButton>(2501, "GameButton_Ok")->IsButtonEnable);
    // Fires the click on the button itself although it is disabled, to show that no order goes out
    // even when a click event gets through.
    Find<GameButton>(2501, "GameButton_Ok")->ExecuteClickEvent();
    EXPECT_EQ(Orders(), 0);
    EXPECT_EQ(Find<engine::Text>(2501, "time_bg/time_cd")->fontSize(), 30);  // "12m 30s"
    // Four keys: the headline, lines 2 and 3 with the first plus sign, the tip from the last key.
    EXPECT_EQ(TextAt(2501, "des1"), Lang().GetLanguageText("gift_newbie_line1"));
    EXPECT_TRUE(Shown(2501, "DesParent/des3"));
    EXPECT_TRUE(Shown(2501, "DesParent/plus1"));
    EXPECT_FALSE(Shown(2501, "DesParent/des4"));
    EXPECT_FALSE(Shown(2501, "DesParent/plus2"));
    // The plus sign joins lines 2 and 3: it stands between them, on their middle.
    const auto rectOf = [](const char* path) { return Find<engine::RectTransform>(2501, path)->worldRect(); };
    const engine::Rect plus = rectOf("DesParent/plus1"), above = rectOf("DesParent/des2"), below = rectOf("DesParent/des3");
    EXPECT_LE(plus.yMax(), above.y + 0.01f);
    EXPECT_GE(plus.y, below.yMax() - 0.01f);
    EXPECT_NEAR(plus.center().x, above.center().x, 1.0f);
    EXPECT_EQ(TextAt(2501, "gift3_tip/tip"), Lang().GetLanguageText("gift_newbie_tip"));
    // The row 10101 shows the floor.
    EXPECT_TRUE(Shown(2501, "floor"));
    Click(2501, "Rect_SecondGift/GameButton_Ok1");
    EXPECT_EQ(Orders(), 1);
}

TEST_F(GiftPopups, TheHeroPopUpFillsAtMostTenHeroRowsAndFourItemRows) {
    msg::SCGiftInit init;
    msg::DGiftInfo& pack = *init.add_giftinfos();
    pack.set_sn(70201), pack.set_buyedamount(0), pack.set_dispeartime(kNowMs + 3'600'000);
    // Eleven heroes are one more than the layout has rows for. The remainder keeps the ids within
    // 10001 to 10010, so the eleventh entry repeats the first hero and does not ask for an id
    // beyond that range.
    for (int i = 0; i < 11; ++i) {
        msg::DBonus& hero = *pack.mutable_dropinfo()->add_bonus();
        hero.set_type(3), hero.set_amounttype(10001 + i % 10), hero.set_amount(1);
    }
    for (int i = 0; i < 5; ++i) {
        msg::DBonus& item = *pack.mutable_dropinfo()->add_bonus();
        // The amounts run from 1 to 5, so the number in a row tells which entry filled it. The
        // fourth row reading 4 shows that the order was kept and that the fifth entry was left
        // out.
        item.set_type(2), item.set_amounttype(1), item.set_amount(i + 1);
    }
    GiftModel::Instance().OnSCGiftInit(init);
    Show(2510, std::any(Window_GiftFrame::Param{70201}));
    ASSERT_TRUE(UITwoManager::IsOpen(2510));
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(Shown(2510, "RewardBg/LayoutHeroList/HeroItem" + std::to_string(k))) << k;
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Shown(2510, "RewardBg/LayoutItemList/PropItem" + std::to_string(k))) << k;
    EXPECT_EQ(TextAt(2510, "RewardBg/LayoutItemList/PropItem4/Text_Num"), "<color=#A1CAEC>x</color> 4");
    EXPECT_EQ(TextAt(2510, "Text_Title"), Lang().GetLanguageText("gift_hero_name"));
    EXPECT_EQ(TextAt(2510, "RewardBg/Stock_text"), Lang().GetLanguageText("sell_panel_in_stock_txt_001", 2));
}

TEST_F(GiftPopups, AHeroTrainPackOfHeroesOnlyHidesItsRewardBlock) {
    msg::SCGiftInit init;
    msg::DGiftInfo& pack = *init.add_giftinfos();
    pack.set_sn(70101), pack.set_buyedamount(0), pack.set_dispeartime(kNowMs + 3'600'000);
    // The drop also holds gems, so this checks that gems alone do not bring up the equipment and
    // item lists. Only the hero list has something to show.
    pack.mutable_dropinfo()->set_diamond(50);
    msg::DBonus& hero = *pack.mutable_dropinfo()->add_bonus();
    hero.set_type(3), hero.set_amounttype(10002), hero.set_amount(1);
    GiftModel::Instance().OnSCGiftInit(init);
    Show(2509, std::any(Window_GiftFrame::Param{70101}));
    ASSERT_TRUE(UITwoManager::IsOpen(2509));
    EXPECT_TRUE(Shown(2509, "RewardBg/RewardPanel/LayoutHeroList"));
    EXPECT_FALSE(Shown(2509, "RewardBg/RewardPanel/LayoutEquipLists"));
    EXPECT_FALSE(Shown(2509, "RewardBg/RewardPanel/LayoutItemList"));
}

// The monthly card's second background comes from an icon set its row names: only a set the
// client knows, never a path into the archives.
TEST(MonthlyGiftTest, TheSecondBackgroundTakesOnlyAKnownIconSet) {
    // The name must match a known set as a whole. "../Gift" and "Gift/../../x" both contain a
    // valid name, so a search for a part of the string would let them through. An empty name gives
    // no set either.
    const std::vector<std::pair<std::string, std::optional<IconType>>> cases{
        {"Gift", IconType::Gift}, {"Shop", IconType::Shop}, {"NoSuchSet", std::nullopt},
        {"../Gift", std::nullopt}, {"Gift/../../x", std::nullopt}, {"Gift\\x", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, set] : cases) EXPECT_EQ(Window_MonthlyGift::KnownIconSet(name), set) << name;
}

// The second background arrives with its icon set; a report for a set another row named (the
// row changed in between) leaves the picture alone.
TEST_F(GiftPopups, TheMonthlySecondBackgroundTakesOnlyTheLoadOfItsOwnRowsSet) {
    Hold({{30701, 0}});
    Show(2517);
    auto* monthly = dynamic_cast<Window_MonthlyGift*>(UITwoManager::GetWindow(2517));
    ASSERT_NE(monthly, nullptr);
    auto* bg = monthly->ViewRoot()->transform().Find("Bg1")->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(bg, nullptr);
    const engine::SpritePtr before = bg->sprite();
    // The load report is handed over directly, as if a load asked for by an earlier row had
    // finished late. The null that follows is a load that brought nothing; both must leave the
    // current sprite in place.
    monthly->OnSecondBgLoaded(LoadedIconSet("Shop"));
    EXPECT_EQ(bg->sprite(), before) << "another row's set";
    monthly->OnSecondBgLoaded(nullptr);
    EXPECT_EQ(bg->sprite(), before);
    const auto stars = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, "gift_bg_stars"));
    // Answers only when both the set and the picture name are those of the sample row. The final
    // comparison therefore also proves that the window asked for the right pair.
    DialogServices::GetIconSprite.Install([stars](IconType set, const std::string& name) {
        return set == IconType::Gift && name == "gift_bg_stars" ? stars : nullptr;
    });
    monthly->OnSecondBgLoaded(LoadedIconSet("Gift"));  // the sample row's set
    DialogServices::GetIconSprite.Install(nullptr);
    EXPECT_EQ(bg->sprite(), stars);
}

TEST_F(GiftPopups, TheMonthlyPopUpShowsItsBonusCellsAndKeepsItsQueuedTwin) {
    Hold({{30701, 0}});
    Show(2517);
    ASSERT_TRUE(UITwoManager::IsOpen(2517));
    EXPECT_EQ(TextAt(2517, "Diamond/num"), "300");
    auto* rewards = UITwoManager::GetWindow(2517)->ViewRoot()->transform().Find("Rect_Reward");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->childCount(), 2);  // the two items; food and iron are not shown
    // Unlike the first gem pop-up, this one leaves its queued entry alone when it closes. The
    // guide is switched on so that the queue cannot open the entry before the list is read.
    MessageQueueManager::Instance().AddMessage(MessageQueueType::MonthlyGift, false);
    guide = true;
    Click(2517, "GameButton_Close");
    EXPECT_EQ(MessageQueueManager::Instance().MessageList(), std::vector<MessageQueueType>{MessageQueueType::MonthlyGift});
}

// Eight bonus cells are twice what the reward strip holds: they scroll sideways. Refilled with
// two, the strip stands still again, its cells back in the middle where a scroll left them aside.
TEST_F(GiftPopups, TheMonthlyPopUpsBonusCellsPastItsStripScrollSideways) {
    const auto hold = [this](int bonuses) {
        msg::SCGiftInit init;
        msg::DGiftInfo& pack = *init.add_giftinfos();
        pack.set_sn(30701), pack.set_buyedamount(0), pack.set_dispeartime(kNowMs + 3'600'000);
        for (int i = 0; i < bonuses; ++i) {
            msg::DBonus& item = *pack.mutable_dropinfo()->add_bonus();
            item.set_type(2), item.set_amounttype(1), item.set_amount(i + 1);
        }
        GiftModel::Instance().OnSCGiftInit(init);
        // Receiving the pack queues its pop-up too, so the queue is emptied before the window is
        // opened by hand.
        MessageQueueManager::Instance().Clear();
        Show(2517);
    };
    hold(8);
    ASSERT_TRUE(UITwoManager::IsOpen(2517));
    // These references are used again after the window has been closed and reopened with another
    // pack. That relies on the second opening refilling the same view and not building a new one.
    engine::SceneObject& strip = UITwoManager::GetWindow(2517)->ViewRoot()->transform().Find("Rect_Reward")->gameObject();
    const engine::SceneObject& view = UITwoManager::GetWindow(2517)->ViewRoot()->transform().Find("Rect_RewardView")->gameObject();
    ASSERT_EQ(strip.childCount(), 8);
    // Scrolling needs time to pass, so the helper is handed a way to run frames of this fixture's
    // clock.
    list_scroll::ExpectScrollsToItsLastRow(strip, view, [this] { Frame(0.05); });

    Click(2517, "GameButton_Close");
    Frame(0.5);
    hold(2);
    ASSERT_EQ(strip.childCount(), 2);
    // Two cells fit into the strip, so scrolling is switched off. The position must be put back as
    // well, because the first opening left the cells scrolled to one side.
    EXPECT_FALSE(strip.GetComponent<engine::ScrollRect>()->enabled());
    // Only the horizontal middle of the two cells matters here, so the vertical range is just
    // filled in with 0 and 1.
    const engine::Rect cells = engine::Rect::MinMax(list_scroll::WorldRect(*strip.GetChild(0)).xMin(), 0,
                                                    list_scroll::WorldRect(*strip.GetChild(1)).xMax(), 1);
    EXPECT_NEAR(cells.center().x, list_scroll::WorldRect(view).center().x, 0.5f);
}

TEST_F(GiftPopups, TheAllianceSharesIronCountsAsGemsOnlyInTheRicherLayout) {
    const auto& share = ConfDrops::Get(4020);  // iron 300, items 1 x5 and 3 x1
    ASSERT_TRUE(share);
    using S = Window_AllianceShareGift::GiftStyle;
    const msg::DDropInfo rich = Window_AllianceShareGift::GetDropsBouns(*share, S::StyleMoreAward);
    // In the richer layout the iron is turned into a bonus entry of type 1 placed before the two
    // items, which makes three. The gems-only layout leaves it out and keeps two.
    ASSERT_EQ(rich.bonus_size(), 3);
    EXPECT_EQ(rich.bonus(0).type(), 1);
    EXPECT_EQ(rich.bonus(0).amount(), 300);
    EXPECT_EQ(Window_AllianceShareGift::GetDropsBouns(*share, S::StyleOnlyDiamond).bonus_size(), 2);
}

TEST_F(GiftPopups, TheAllianceSharePopUpPicksItsLayoutAndSellsOnlyToAllianceMembers) {
    msg::SCGiftInit init;
    msg::DGiftInfo& pack = *init.add_giftinfos();
    pack.set_sn(100201), pack.set_buyedamount(0), pack.set_dispeartime(kNowMs + 3'600'000);
    pack.mutable_dropinfo()->set_diamond(500);  // gems only: the first layout
    GiftModel::Instance().OnSCGiftInit(init);
    bool member = false;
    // The source reads the local flag on each call, so membership can change between two clicks
    // without opening the pop-up again.
    HudSources::HasLeague = [&member] { return member; };
    Show(2523);
    ASSERT_TRUE(UITwoManager::IsOpen(2523));
    EXPECT_TRUE(Shown(2523, "Items/Style1"));
    EXPECT_FALSE(Shown(2523, "Items/Style2"));
    Click(2523, "GameButton_Buy");
    Settle();
    // A click from someone outside an alliance leads to the dialog and sends no order. After the
    // flag changes, the same button in the same window sends exactly one.
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(Orders(), 0);
    Close(1114);
    member = true;
    Click(2523, "GameButton_Buy");
    EXPECT_EQ(Orders(), 1);
    Close(2523);
    // One bonus entry of its own: the richer layout.
    msg::SCGiftUpdate update;
    // Copies the first pack with its number, end and 500 gems and adds one bonus, so that bonus is
    // the only thing that can change the layout.
    msg::DGiftInfo richer = pack;
    msg::DBonus& bonus = *richer.mutable_dropinfo()->add_bonus();
    bonus.set_type(2), bonus.set_amounttype(1), bonus.set_amount(3);
    *update.add_mods() = richer;
    // The pop-up is closed when this arrives, so nothing has to be delivered to an open window;
    // the layout is chosen afresh at the next opening.
    GiftModel::Instance().OnSCGiftUpdate(update);
    Show(2523);
    EXPECT_TRUE(Shown(2523, "Items/Style2"));
    EXPECT_FALSE(Shown(2523, "Items/Style1"));
}
