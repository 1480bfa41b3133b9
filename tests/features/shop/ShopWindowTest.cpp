// The shop (2301) and the gift bag window (2307) on their packaged templates, the sample tables and
// the sample packages and bags: the tabs an opener chooses, the gem rows, the goods and their prices,
// the featured rows and their sold-out state, the close actions, the gift bag window's slots, end and
// buy, and both windows drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>

#include "foundation/TimeHelper.h"
#include "config/SampleGame.h"
#include "config/NamedRows.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "config/tables/ConfHero.h"
#include "engine/Canvas.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/BuyItemWindows.h"
#include "features/shop/PurchaseWindows.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/viewparts/ShopRows.h"
#include "features/shop/Window_BuyGiftBagScript.h"
#include "features/shop/Window_BuyHeadScript.h"
#include "features/gifts/GiftModel.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "features/shop/Window_ShopScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "protocol/schema/records.pb.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/UiComponentTypes.h"
#include "ui/HongDianManager.h"
#include "ui/LayerManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "protocol/schema/shop.pb.h"

namespace {

// The sample bags on sale until `endTime` (server seconds), the first bought out.
msg::SCUserShopInfo Bags(std::int32_t endTimeMs) {
    msg::SCUserShopInfo info = loginroad::ShopGiftBags();
    // All bags share one end. Bag 1 also gets one buy, which uses up its stock; the others keep
    // theirs.
    for (auto& bag : *info.mutable_diamondgiftbaglist()) {
        bag.set_lefttime(endTimeMs);
        if (bag.sn() == 1) bag.set_buynum(1);
    }
    return info;
}

}  // namespace

// These tests open the real windows without a loopback server. The models are filled by handing
// them server messages directly, and what a window sends is caught by onSend and noted by type
// name, so a buy is proved by the message that went out. Where a reply matters, the test hands it
// to the model itself. Shop and gift models are cleared before and after, since they outlive the
// fixture.
class ShopWindow : public DialogTest {
protected:
    // Runs once before the first test of the suite, so the tables are loaded a single time. Being
    // a static void function it may use ASSERT.
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    ShopWindow() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // The row scripts are registered before any window opens, because the templates' rows are
        // made of them.
        GeneralShopItemScript::Register();
        AwardItemScript1::Register();
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        // The featured tab's rows are the bags alone here, whatever switches an earlier test left on.
        google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
        msg::DGameSwitch& avatars = *switches.Add();
        avatars.set_switchkey("avatar_shop_func_open");
        avatars.set_switchvalue("0");
        ApplicationModel::Instance().SetSwitch(switches);
        ShopModel::Instance().SCRechargePackageList(loginroad::ShopPackages());
        // An end far enough away that the bags stay on sale; the test of an ended bag replaces
        // this with 0.
        const msg::SCUserShopInfo bags = Bags(3'600'000);
        ShopGiftModel::Instance().OnSCUserShopInfo(&bags);
        UITwoManager::RegistWindow<Window_ShopScript>(2301, "Window_Shop/Window_Shop", "Window_Shop/Window_Shop", false, false,
                                                      AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_BuyGiftBagScript>(2307, "Window_Shop/Window_BuyGiftBag", "Window_Shop/Window_BuyGiftBag",
                                                            false, false, AlignType::Center, false, 2);
        // These are known by id alone: the tests look at whether they were opened and with what
        // data, not at their contents.
        for (int id : {1114, 2304, 2306, 2308}) Window(id, 2);
        UITwoManager::RegistWindow<Window_BuyBattleItemScript>(2302, "Window_Shop/Window_BuyBattleItem", "Window_Shop/Window_BuyBattleItem",
                                                               true, true, AlignType::Center, false, 3);
        UITwoManager::RegistWindow<Window_BuyHeadScript>(2311, "Window_Shop/Window_BuyHead", "Window_Shop/Window_BuyHead", false, false,
                                                        AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_BuyResItemScript>(2303, "Window_Shop/Window_BuyResItem", "Window_Shop/Window_BuyResItem", true,
                                                            true, AlignType::Center, false, 2);
        Functions::Net::SendWait.Add(onSend);
        // Less than the 680 gems of bag 2, so a first try at that bag meets the dialog for too few
        // gems.
        PlayerModel::Instance().Gem = 500;
        Keys({{"sell_panel_in_stock_txt_001", "Stock: {0}"}});
    }
    ~ShopWindow() override {
        // The delegate points into this fixture and must not hear sends made after it is gone.
        Functions::Net::SendWait.Remove(onSend);
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    // The type argument wins over whatever the record held. Pending loads are finished between two
    // frames, so that the rows built from them stand when this returns.
    void OpenShop(OpenShopType type, Window_ShopScriptParam record = {}) {
        record.OpenShopType = type;
        Open(2301, std::any(record));
        Frame();
        CompleteLoads();
        Frame();
    }
    // Null when the window is missing or of another type; tests assert on it before they go
    // through it.
    static Window_ShopScript* Shop() { return dynamic_cast<Window_ShopScript*>(UITwoManager::GetWindow(2301)); }
    static Window_BuyGiftBagScript* Bag() { return dynamic_cast<Window_BuyGiftBagScript*>(UITwoManager::GetWindow(2307)); }
    // Needs the shop to exist, as Shop() is used without a check. A toggle that is missing reads
    // as off.
    static bool On(Window_ShopScript::Tab tab) { return Shop()->TabToggle(tab) && Shop()->TabToggle(tab)->isOn(); }
    static engine::SceneObject* Part(engine::SceneObject* row, const char* name) { return shop_view::Part(*row, name); }
    // A missing window, view or path gives null instead of a crash, and Visible takes that null as
    // hidden.
    static engine::SceneObject* Node(UIWindow* w, const char* path) {
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Looks at the parents as well: an object that is active under a hidden parent counts as not
    // visible, unlike with activeSelf.
    static bool Visible(engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    static std::string TextOf(engine::SceneObject* row, const char* name) {
        engine::SceneObject* o = Part(row, name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // The canvases are brought up to date first; otherwise layout changed since the last frame
    // would be missing from the picture.
    static void Draw(engine::RenderTexture& picture) {
        engine::Canvas::ForceUpdateCanvases();
        engine::SceneRenderer::RenderScreen(picture);
    }
    // Takes a point in the object's own space through world space and the UI camera to a pixel,
    // cutting fractions. Sample points thus move with the object when the layout shifts it.
    static engine::Color32 At(const engine::RenderTexture& picture, engine::SceneObject& o, engine::Vector2 local) {
        const engine::Vector3 world = o.transform().TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Full protobuf names with their package in front, such as "msg.CSRequestOrderId", in the
    // order of sending.
    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

// One row for the VIP item plus the packages divided by three, rounded up: seven packages need 1 +
// 3 = 4 rows, and none still leaves the VIP row.
TEST(ShopWindowRows, TheGemListHasTheVipRowAndARowPerThreePackages) {
    struct Case {
        int packages;
        int rows;
    };
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{6, 3}, Case{7, 4}})
        EXPECT_EQ(Window_ShopScript::GemRowCount(c.packages), c.rows) << c.packages << " packages";
}

TEST(ShopWindowRows, AwardCountsChooseTheirContainerAndScale) {
    struct Case {
        int awards;
        std::string container;
        float scale;
    };
    for (const Case& c : {Case{0, "Rect_AwardThreeContent", 0.8f}, Case{3, "Rect_AwardThreeContent", 0.8f}, Case{5, "Rect_FiveContent", 0.7f},
                          Case{6, "Rect_SixContent", 0.55f}, Case{8, "Rect_EightContent", 0.5f}, Case{9, "Rect_EightContent", 0.45f}}) {
        const auto layout = ShopGiftItemScript::AwardLayoutFor(c.awards);
        EXPECT_EQ(layout.container, c.container) << c.awards;
        EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.awards;
    }
    // The gift bag window's slots: four columns, more in two rows past eight slots.
    EXPECT_EQ(Window_BuyGiftBagScript::GridFor(8).columns, 4);
    // Five columns have to fit where four did, so the gap falls from 74 to 40 at the ninth slot.
    EXPECT_FLOAT_EQ(Window_BuyGiftBagScript::GridFor(8).spacingX, 74);
    EXPECT_EQ(Window_BuyGiftBagScript::GridFor(9).columns, 5);
    EXPECT_FLOAT_EQ(Window_BuyGiftBagScript::GridFor(9).spacingX, 40);
}

TEST_F(ShopWindow, TheGemTabShowsTheVipRowThenThePackagesWithTheirStorePrices) {
    OpenShop(OpenShopType::Gems);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_TRUE(On(Window_ShopScript::Gems));
    EXPECT_FALSE(On(Window_ShopScript::Featured));
    const auto rows = Shop()->GemList().ShownRows();
    // Two packages fit into one row, which together with the VIP row makes two.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->GetComponent<ShopVipItemScript>(), nullptr);
    auto* cells = rows[1]->GetComponent<ShopGemsRowScript>();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(TextOf(&cells->Cell(0)->gameObject(), "price"), "$0.99");
    EXPECT_EQ(TextOf(&cells->Cell(1)->gameObject(), "price"), "$4.99");
    EXPECT_FALSE(cells->Cell(2)->gameObject().activeSelf()) << "two packages leave the third cell empty";
    // A pay press asks for that package's order.
    GameButton* pay = Part(&cells->Cell(1)->gameObject(), "payBtn")->GetComponent<GameButton>();
    Press(pay);
    EXPECT_TRUE(ShopModel::Instance().HasPendingOrder(102));
    // A second press while that order is asked for starts no second one; once the wait is over it does.
    CompleteLoads();
    Frame();
    // This window is what holds the second press back. No reply comes in this test, so closing it
    // is what changes between the press that is ignored and the one that sends again.
    ASSERT_TRUE(UITwoManager::IsOpen(2308));
    Press(pay);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSRequestOrderId"), 1);
    UITwoManager::HideWindow(2308);
    Frame();
    Press(pay);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSRequestOrderId"), 2);
}

TEST_F(ShopWindow, TheFeaturedAndGemListsGiveUpTheNotchOnceForTheWindow) {
    // Set before the shop opens, since the lists take the notch off while opening. The value lives
    // in the shared layer manager and is put back at the end.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(80.F);
    const auto height = [](const char* path) { return Node(Shop(), path)->GetComponent<engine::RectTransform>()->sizeDelta().y; };
    // The second opening is the point: taking the notch off again would leave 1360 where 1440 is
    // right.
    for (int opening = 0; opening < 2; ++opening) {
        OpenShop(OpenShopType::Featured);
        ASSERT_NE(Shop(), nullptr);
        // The template's lists are 1520 high; the goods grids keep their height.
        EXPECT_FLOAT_EQ(height("scrollViewLoop_FeaturedList"), 1520.F - 80.F) << "opening " << opening;
        EXPECT_FLOAT_EQ(height("scrollViewLoop_ShopList"), 1520.F - 80.F) << "opening " << opening;
        EXPECT_FLOAT_EQ(height("scrollViewLoop_ResList"), 1520.F) << "opening " << opening;
        UITwoManager::HideWindow(2301);
        Frame();
    }
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(0.F);
}

TEST_F(ShopWindow, OpenedForGemsOnlyTheOtherTabsAreGreyedAndIgnorePresses) {
    OpenShop(OpenShopType::Gems1);
    EXPECT_TRUE(On(Window_ShopScript::Gems));
    // The click goes to a greyed tab, so both the tab pressed and the one that was on are checked
    // afterwards.
    Click(2301, "Toggle_Group_Top/Toggle_RES/Background");
    EXPECT_FALSE(On(Window_ShopScript::Resources));
    EXPECT_TRUE(On(Window_ShopScript::Gems));
    auto* label = Find<engine::Text>(2301, "Toggle_Group_Top/Toggle_ITEM/Label");
    ASSERT_NE(label, nullptr);
    // Colour channels run from 0 to 1, so 241 of 255 is about 0.945, compared with a small
    // tolerance.
    EXPECT_NEAR(label->color().r, 241 / 255.0f, 1e-4);
    // A type outside the five opens with no tab on.
    UITwoManager::HideWindow(2301);
    Frame();
    OpenShop(static_cast<OpenShopType>(7));
    // Goes through all four tabs, so a fallback to some default tab would show up here.
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(On(static_cast<Window_ShopScript::Tab>(t))) << t;
}

TEST_F(ShopWindow, TheGoodsGridsHoldTheGoodsOnSaleWithTheirPricesAndFullStock) {
    PlayerModel& p = PlayerModel::Instance();
    // Filled up before the shop opens, so the food cell is built for a full store: price 0 and the
    // stop mark shown.
    p.Food = p.Max_Food();
    OpenShop(OpenShopType::Resources);
    EXPECT_TRUE(On(Window_ShopScript::Resources));
    // Goods not on sale and goods past type 20 are left out; battle items have their own tab.
    ASSERT_EQ(Shop()->ResGoods().size(), 5u);
    // Fatal because the first battle good is indexed further down.
    ASSERT_EQ(Shop()->BattleGoods().size(), 3u);
    ScrollViewLoop* grid = Shop()->Grid(Window_ShopScript::Resources);
    ASSERT_TRUE(grid && grid->content());
    engine::SceneObject* food = grid->content()->transform().GetChild(0) ? &grid->content()->transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(food, nullptr);
    auto* cell = food->GetComponent<GeneralShopItemScript>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextOf(food, "Text_Buy"), "0") << "a full store costs nothing more";
    EXPECT_TRUE(Part(food, "Rect_Stop")->activeSelf());
    // The same cell filled with a battle item keeps nothing of the food good.
    cell->InitUI(Shop()->BattleGoods()[0], {});
    // InitUI has to undo what an earlier good left in the cell. The stop mark must go and the
    // price change from 0 to 50, or a battle item would look as if it could not be bought.
    EXPECT_FALSE(Part(food, "Rect_Stop")->activeSelf());
    EXPECT_EQ(TextOf(food, "Text_Buy"), "50");
    Press(Part(food, "GameButton_Buy")->GetComponent<GameButton>());
    // The cell buys nothing by itself: it opens window 2302 with the item and its price, and the
    // purchase is confirmed there.
    const std::any data = UITwoManager::GetWindowData(2302)->Data;
    const auto* buy = std::any_cast<shop_param::BuyBattleItem>(&data);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->Sn, 2001);
    EXPECT_EQ(buy->NeedGem, 50);
}

TEST_F(ShopWindow, TheFeaturedTabShowsTheBagsAndASoldOutBagOpensNothing) {
    OpenShop(OpenShopType::Featured);
    EXPECT_TRUE(On(Window_ShopScript::Featured));
    const auto rows = Shop()->FeaturedList().ShownRows();
    // Two rows for the two bags; the avatar switch set to "0" in the fixture keeps another row
    // from joining them.
    ASSERT_EQ(rows.size(), 2u);
    auto* soldOut = rows[0]->GetComponent<ShopGiftItemScript>();
    auto* onSale = rows[1]->GetComponent<ShopGiftItemScript>();
    ASSERT_TRUE(soldOut && onSale);
    // Fixes which row is which before the looks are compared: bag 1 is the one that Bags sold out.
    ASSERT_EQ(soldOut->Bag()->Id, 1);
    EXPECT_TRUE(Visible(Part(rows[0], "Text_SoldOut")));
    EXPECT_FALSE(Visible(Part(rows[0], "GameButton_Buy")));
    EXPECT_FALSE(Visible(Part(rows[1], "Text_SoldOut")));
    EXPECT_EQ(TextOf(rows[1], "Text_Gems"), "680");
    EXPECT_EQ(TextOf(rows[1], "Text_BuyNum"), "Stock: 3");
    // The handler is called directly, so the refusal has to lie in the handler itself and not in a
    // hidden button. The same call on the other bag then opens the window, which shows that the
    // first check was not empty.
    soldOut->OnItemIconClick();
    EXPECT_FALSE(UITwoManager::IsActive(2307));
    onSale->OnItemIconClick();
    EXPECT_TRUE(UITwoManager::IsActive(2307));
}

TEST_F(ShopWindow, CloseRunsBothActionsInOrderAndClearsTheBadges) {
    std::vector<std::string> ran;
    Window_ShopScriptParam record;
    // Notes whether the shop is still open while the action runs: the first action must come
    // before the window goes.
    record.CloseCallBack = [&] { ran.push_back(UITwoManager::IsOpen(2301) ? "first, open" : "first, closed"); };
    record.CloseCallBack2 = [&] { ran.push_back("second"); };
    // Both badges start above zero, so reading 0 afterwards proves that they were cleared.
    HongDianManager::Instance().SetDianShu(701, 2, 0);
    HongDianManager::Instance().SetDianShu(702, 2, 0);
    OpenShop(OpenShopType::Featured, record);
    Click(2301, "Rect_Top/gameButton_Close");
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first, open", "second"}));
    EXPECT_FALSE(UITwoManager::IsOpen(2301));
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(701), 0);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(702), 0);
}

TEST_F(ShopWindow, CollectedGemsFlyIntoTheOpenShopsCounter) {
    UITwoManager::RegistWindow<Window_GetDiamondScript>(2305, "Window_Shop/Window_GetAward", "Window_Shop/Window_GetAward", false,
                                                        false, AlignType::Center, false, 2);
    OpenShop(OpenShopType::Gems);
    auto* counter = Find<engine::Text>(2301, "Rect_Top/ResourceGroup/GameButton_Gem/Text_GemNum");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), "500");
    // 100 / 15 is 6.67, cut to 6, and 500 + 6 = 506.
    Shop()->UpdateTokenText(15, 100);
    EXPECT_EQ(counter->text(), "506") << "a fifteenth of the gain per gem, cut to whole gems";
    // The model holds the new amount before the award opens, while the counter on screen still has
    // to catch up as the gems arrive.
    PlayerModel::Instance().Gem = 600;
    Open(2305, std::any(shop_param::GetAward{"Purchase completed", IconType::Token, "icon_resource_gem", "100", {}}));
    Frame();
    auto* gems = dynamic_cast<Window_GetDiamondScript*>(UITwoManager::GetWindow(2305));
    ASSERT_NE(gems, nullptr);
    gems->OnClickClamEvent();
    // Up to 60 frames of 0.05, three seconds in all, for the flight; the loop ends early once the
    // window has closed itself.
    for (int i = 0; i < 60 && UITwoManager::IsOpen(2305); ++i) Frame(0.05);
    EXPECT_FALSE(UITwoManager::IsOpen(2305));
    // Fifteen steps of 6 add up to 90 and would leave the counter at 590, so the last step cannot
    // be one more addition: it takes the amount from the model.
    EXPECT_EQ(counter->text(), "600") << "the last gem sets the exact amount";
}

// The help lines of a bag: one per reward and chance, a run of one reward at one chance making one
// line; another reward at the same chance keeps its own line. A short weight list reads 100%.
TEST_F(ShopWindow, TheGiftBagHelpListsEachRewardAndChanceOnceARun) {
    const auto bag = ShopGiftModel::Instance().Get(2);
    ASSERT_NE(bag, nullptr);
    const auto sn = std::to_string(bag->ConfGiftDrop()->sn);
    // The row carries the bag's own drop number, so the window finds it in place of the sample
    // one. It has four rewards but three weights, which leaves the last reward without one.
    table_fixture::LoadNamed<ConfGiftDrop>({{{"sn", sn}, {"outputType", "2"}, {"dropID", "10002|10002|10006|10006"},
                                             {"dropType", "3|3|3|3"}, {"dropNumber", "1|1|1|1"}, {"dropWeight", "500|500|500"}}});
    Open(2307, std::any(shop_param::BuyGiftBag{bag}));
    Frame();
    // Put back as soon as the window has built its text, and ahead of the assertion that could end
    // the test, so later tests find the sample table.
    table_fixture::LoadSample<ConfGiftDrop>();
    ASSERT_TRUE(UITwoManager::IsOpen(2307));
    const auto name = [](int hero) { return Lang().GetLanguageText(ConfHero::Get(hero)->name); };
    // The two 10002 entries at weight 500 become one line of 50.0%. The third entry, 10006, has
    // the same chance but is another reward, so it gets its own line. The fourth is 10006 again,
    // yet without a weight it reads 100.0%, and the changed chance breaks the run.
    EXPECT_EQ(Bag()->DropTipText(), name(10002) + " : <color=#6ecffe>50.0%</color>\n" + name(10006) +
                                        " : <color=#6ecffe>50.0%</color>\n" + name(10006) + " : <color=#6ecffe>100.0%</color>\n");
}

TEST_F(ShopWindow, TheGiftBagWindowShowsTheBagsSlotsAndBuysWithEnoughGems) {
    const auto bag = ShopGiftModel::Instance().Get(2);
    ASSERT_NE(bag, nullptr);
    Open(2307, std::any(shop_param::BuyGiftBag{bag}));
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(2307));
    // The price on the button is the bag's 680, which the fixture's 500 gems do not reach.
    EXPECT_EQ(TextAt(2307, "GameButton_Buy/RectRoot/Num"), "680");
    engine::SceneObject* slots = Node(Bag(), "Rect_Rewards/Scroll View/Viewport/Content");
    EXPECT_EQ(slots->transform().childCount(), 3);
    // The content the window puts back at its place stands over the strip from the first frame: the
    // scroll has nothing to pull back, and the three slots stand centred in it without sliding.
    const auto xs = [](engine::SceneObject* o) {
        // Corners 0 and 2 lie opposite each other, so their x values are the left and the right
        // edge in world space.
        const auto c = dynamic_cast<engine::RectTransform&>(o->transform()).GetWorldCorners();
        return std::pair{c[0].x, c[2].x};
    };
    const auto strip = xs(Node(Bag(), "Rect_Rewards/Scroll View"));
    const auto first = xs(&slots->transform().GetChild(0)->gameObject()), last = xs(&slots->transform().GetChild(2)->gameObject());
    // Centred means that the gap left of the first slot equals the gap right of the last. This is
    // read without further frames, so a content still sliding into place would fail.
    EXPECT_NEAR(first.first - strip.first, strip.second - last.second, 0.01f);
    // Three slots of three chances: one help line each.
    EXPECT_EQ(std::count(Bag()->DropTipText().begin(), Bag()->DropTipText().end(), '\n'), 3);
    EXPECT_TRUE(Shown(2307, "GameButton_Help"));
    // Not enough gems: the window closes and the dialog leads to the gem tab.
    Click(2307, "GameButton_Buy");
    // The closing and the dialog are looked at one frame after the press.
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2307));
    EXPECT_TRUE(UITwoManager::IsActive(1114));
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), "msg.CSBuyDiamondGiftbag") == sent.end());
    // Exactly the price buys.
    UITwoManager::HideWindow(1114);
    // The edge case: the check must let a balance equal to the price through, not just a larger
    // one.
    PlayerModel::Instance().Gem = 680;
    Open(2307, std::any(shop_param::BuyGiftBag{bag}));
    Frame();
    Click(2307, "GameButton_Buy");
    // Nothing had been sent up to the refused try, so finding the message now ties it to this
    // press.
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), "msg.CSBuyDiamondGiftbag") != sent.end());
}

TEST_F(ShopWindow, ABagWhoseTimeIsUpClosesItsWindowOncePerOpening) {
    const msg::SCUserShopInfo ended = Bags(0);
    // Replaces the fixture's bags with ones whose end has already passed, before the window is
    // opened.
    ShopGiftModel::Instance().OnSCUserShopInfo(&ended);
    const auto bag = ShopGiftModel::Instance().Get(2);
    ASSERT_NE(bag, nullptr);
    Open(2307, std::any(shop_param::BuyGiftBag{bag}));
    // Twelve frames of 0.05, 0.6 seconds in all, give the countdown time to notice the end and
    // close the window.
    for (int i = 0; i < 12; ++i) Frame(0.05);
    EXPECT_FALSE(UITwoManager::IsOpen(2307));
    EXPECT_FALSE(Shown(2307, "Rect_Content/Time"));
    // Opened again on the same bag, it closes again.
    Open(2307, std::any(shop_param::BuyGiftBag{bag}));
    // A mark "already closed" kept from the first opening would leave the window standing this
    // time, so whatever guards the closing has to start anew with the opening.
    Frame(0.05);
    for (int i = 0; i < 12; ++i) Frame(0.05);
    EXPECT_FALSE(UITwoManager::IsOpen(2307));
}

TEST_F(ShopWindow, TheShopAndTheGiftBagWindowDrawTheirRowsOnScreen) {
    OpenShop(OpenShopType::Gems);
    // The opening animation is run to its end, since a window still moving or fading would put
    // other colours at the sample points.
    engine::Tweens::Complete(&Shop()->ViewRoot()->transform());
    // The picture has the size of the screen because At reads it with screen coordinates.
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    Draw(picture);
    const auto rows = Shop()->GemList().ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    // The VIP row's brown plate, and a package cell's blue plate beside its picture.
    const engine::Color32 vip = At(picture, *rows[0], {-480, 130});
    // Twelve steps either way per channel leave room for filtering and blending while still
    // telling the plates apart.
    EXPECT_LT(std::abs(vip.r - 107), 12);
    EXPECT_LT(std::abs(vip.g - 77), 12);
    engine::SceneObject& cell = rows[1]->GetComponent<ShopGemsRowScript>()->Cell(0)->gameObject();
    const engine::Color32 plate = At(picture, cell, {-150, 60});
    EXPECT_LT(std::abs(plate.b - 97), 12);
    EXPECT_LT(std::abs(plate.r - 46), 12);
    // The gem tab is lit and the featured one is not.
    const engine::Color32 lit = At(picture, *Node(Shop(), "Toggle_Group_Top/Toggle_GEM"), {-110, -30});
    const engine::Color32 off = At(picture, *Node(Shop(), "Toggle_Group_Top/Toggle_FEATURED"), {-110, -30});
    // Compares the two tabs with each other rather than with fixed colours: the lit one must be
    // clearly bluer at the same local point.
    EXPECT_GT(lit.b, off.b + 60);

    // Closed first, so the second picture shows the gift bag window without the shop.
    UITwoManager::HideWindow(2301);
    Frame();
    Open(2307, std::any(shop_param::BuyGiftBag{ShopGiftModel::Instance().Get(2)}));
    Frame();
    engine::Tweens::Complete(&Bag()->ViewRoot()->transform());
    // One more frame after the animation is finished, so its end state is what gets drawn.
    Frame();
    Draw(picture);
    // The green buy button, left of its price.
    const engine::Color32 buy = At(picture, *Node(Bag(), "GameButton_Buy"), {-150, 40});
    EXPECT_LT(std::abs(buy.g - 158), 12);
    EXPECT_LT(std::abs(buy.r - 69), 12);
}

TEST_F(ShopWindow, TheBattleItemCountGoesAsFarAsTheGemsReachAndNoFurther) {
    // At 100 gems apiece 250 gems reach for two, with 50 left over that must not count as a third.
    PlayerModel::Instance().Gem = 250;
    Open(2302, std::any(shop_param::BuyBattleItem{2001, 1, 100, {}}));
    Frame();
    auto* w = dynamic_cast<Window_BuyBattleItemScript*>(UITwoManager::GetWindow(2302));
    ASSERT_NE(w, nullptr);
    const char* add = "Image_Bg/Rect_Choose/GameButton_AddNum";
    const char* remove = "Image_Bg/Rect_Choose/GameButton_RemoveNum";
    EXPECT_TRUE(Shown(2302, add));
    // The count starts at one, its lowest value, so the remove button is hidden.
    EXPECT_FALSE(Shown(2302, remove));
    EXPECT_EQ(TextAt(2302, "Image_Bg/GameButton_Buy/Obj/Text_Token"), "100");
    w->OnAddNum();
    w->OnAddNum();  // 300 gems would be needed: refused
    EXPECT_EQ(w->PitchNum(), 2);
    EXPECT_EQ(TextAt(2302, "Image_Bg/GameButton_Buy/Obj/Text_Token"), "200");
    // At the highest count the add button gives way to its disabled twin, and remove appears now
    // that the count is above one.
    EXPECT_FALSE(Shown(2302, add));
    EXPECT_TRUE(Shown(2302, "Image_Bg/Rect_Choose/GameButton_AddNumUnEnable"));
    EXPECT_TRUE(Shown(2302, remove));
    w->OnBuy();
    // The buy is pending from the press until an answer comes; the window stays open meanwhile, so
    // the pending mark has to stop a second press.
    EXPECT_TRUE(ShopModel::Instance().HasPendingBuy(2001));
    EXPECT_TRUE(UITwoManager::IsOpen(2302)) << "the completed window's opening closes it";
    w->OnBuy();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSBuyShopItem"), 1) << "a second press while the buy is out";
    // Refused, the buy may be asked for again from the same window.
    msg::SCBuyShopItemResult refused;
    // The reply is handed to the model directly. A refusal must clear the pending mark of 2001, or
    // the next press would be swallowed like the one before.
    refused.set_sn(2001);
    refused.set_result(false);
    ShopModel::Instance().SCBuyShopItemResult(refused);
    w->OnBuy();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSBuyShopItem"), 2);
    // Opened again, the count starts at one on the gems read anew; too few gems lead to the dialog.
    UITwoManager::HideWindow(2302);
    Frame();
    // Less than the price of a single item, so even the starting count of one cannot be paid.
    PlayerModel::Instance().Gem = 50;
    bool toShop = false;
    // The last field is the action for going to the shop; it should run from the dialog's OK and
    // not from the press on buy.
    Open(2302, std::any(shop_param::BuyBattleItem{2001, 1, 100, [&] { toShop = true; }}));
    Frame();
    // The same window object is used as before the closing, so the count of one comes from opening
    // it again and not from a new object.
    EXPECT_EQ(w->PitchNum(), 1);
    EXPECT_FALSE(Shown(2302, add));
    w->OnBuy();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2302));
    const std::any dialog = UITwoManager::GetWindowData(1114)->Data;
    const auto* notEnough = std::any_cast<Window_TwiceNotarizeScript::Param>(&dialog);
    ASSERT_TRUE(notEnough && notEnough->OK);
    // Runs the dialog's action as a press on OK would, which proves that the opener's callback was
    // passed on.
    notEnough->OK();
    EXPECT_TRUE(toShop);
    // Three of a good of a billion gems cost past 2^31, counted whole up to the buy.
    PlayerModel::Instance().Gem = 3'000'000'000;
    // 3 * 1,000,000,000 is 3,000,000,000, above the 2,147,483,647 a signed 32-bit number can hold.
    // A total kept in 32 bits would show a negative price and could pass as affordable.
    Open(2302, std::any(shop_param::BuyBattleItem{2001, 1, 1'000'000'000, {}}));
    Frame();
    w->OnAddNum();
    w->OnAddNum();
    EXPECT_EQ(TextAt(2302, "Image_Bg/GameButton_Buy/Obj/Text_Token"), "3000000000");
    w->OnBuy();
    EXPECT_TRUE(ShopModel::Instance().HasPendingBuy(2001));
}

TEST_F(ShopWindow, AResourceRefillShowsItsAmountsAndBuysTheDifferenceOnce) {
    Open(2303, std::any(shop_param::BuyResItem{IconType::Token, "icon_token_food", "shop_food_full", "Fills the store", 1200, 250000, 1001,
                                               120, {}}));
    Frame();
    EXPECT_EQ(TextAt(2303, "Image_Bg/InfoBg/Rect_Add/Text_Now"), "1200");
    // 250000 is shortened to "250K" while 1200 is written out.
    EXPECT_EQ(TextAt(2303, "Image_Bg/InfoBg/Rect_Add/Text_Add"), "250K");
    std::vector<std::int32_t> counts;
    // The fixture's list keeps type names only, so a second delegate reads the count. The cast
    // gives null for other messages, which are skipped.
    engine::Delegate<void(Utils::msg_base&, bool)> onBuy{this, 2, [&](Utils::msg_base& m, bool) {
        if (const auto* buy = dynamic_cast<msg::CSBuyShopItem*>(&m)) counts.push_back(buy->count());
    }};
    Functions::Net::SendWait.Add(onBuy);
    Click(2303, "Image_Bg/GameButton_Buy");
    Functions::Net::SendWait.Remove(onBuy);
    // One message with a count of one: the refill is bought as a single good, whatever amount it
    // adds.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1}));
    // Unlike the battle item window, this one closes on the press without waiting for the reply.
    EXPECT_FALSE(UITwoManager::IsOpen(2303));
    EXPECT_TRUE(ShopModel::Instance().HasPendingBuy(1001));
}

TEST_F(ShopWindow, TheGiftBagButtonShowsThePushedBagAndLeadsToTheFeaturedTab) {
    GiftBagButton::Register();
    UiComponentTypes::RegisterWidgets();  // the tap goes through the button itself
    // A small template written out here with the child names that the test looks up. The content
    // starts inactive, so the button is hidden until the script shows it.
    const auto button = engine::ViewTemplate::FromText(R"({"name": "GiftBagButton", "components": [{"type": "RectTransform"},
        {"type": "GiftBagButton"}], "children": [{"name": "Rect_Content", "components": [{"type": "RectTransform"}], "active": false,
        "children": [{"name": "GameButton_Item", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "GameButton"}]},
        {"name": "Image_ItemIcon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Rect_ItemModel", "components": [{"type": "RectTransform"}]},
        {"name": "Rect_Stars", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Star1", "components": [{"type": "RectTransform"}]}, {"name": "Star2", "components": [{"type": "RectTransform"}]},
            {"name": "Star3", "components": [{"type": "RectTransform"}]}, {"name": "Star4", "components": [{"type": "RectTransform"}]},
            {"name": "Star5", "components": [{"type": "RectTransform"}]}]},
        {"name": "Text_Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Text_Time", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})",
                                                       "GiftBagButtonFixture");
    ASSERT_NE(button, nullptr);
    engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::FaceLayer);
    // Put under the face layer when there is one and at the root otherwise.
    engine::SceneObject* root = button->Instantiate(layer ? &layer->gameObject() : nullptr);
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 3; ++i) Frame(0.05);
    auto* script = root->GetComponent<GiftBagButton>();
    ASSERT_NE(script, nullptr);
    script->Init();
    // The model was cleared by the fixture and holds no pushed bag, so Init has to leave the
    // content hidden.
    EXPECT_FALSE(script->Shown()) << "nothing pushed yet";
    // A new bag pushed: the button shows it with its stars.
    msg::SCUserShopDiamondGiftbagUpdate added;
    *added.add_adds() = loginroad::ShopGiftBags().diamondgiftbaglist(0);
    added.mutable_adds(0)->set_lefttime(3'600'000);
    // Updates the model; what makes the button look at the model is the notice on the bus that
    // follows.
    ShopGiftModel::Instance().OnSCUserShopDiamondGiftbagUpdate(&added);
    // The button hears of it on the bus, as the gift bag model tells it.
    auto& bus = NotificationManager::Instance();
    bus.NotifyImmediate("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", 0);
    Frame();
    ASSERT_TRUE(script->Shown());
    EXPECT_TRUE(shop_view::Part(*root, "Star1")->activeSelf());
    EXPECT_FALSE(shop_view::Part(*root, "Star5")->activeSelf()) << "a four-star bag";
    // An end past 2^31 s ahead still counts down, as far ahead as it is.
    auto* endText = shop_view::Part(*root, "Text_Time")->GetComponent<engine::Text>();
    // 2^32 seconds cut down to 32 bits is 0, so a narrower difference would show an ended bag.
    // With 64 bits the text is that of the full span.
    ShopGiftModel::Instance().PushDiamondGiftBagInfo->EndTime = PlayerInfoModel::Instance().CurrentTimestamp64() + (std::int64_t{1} << 32);
    script->SetEndTime();
    EXPECT_EQ(endText->text(), TimeHelper::ToTimeText4(std::int64_t{1} << 32));
    // Hidden by the notice while the model still holds the bag, so the next notice can show it
    // again.
    bus.NotifyImmediate("ApplicationCMD_SHOP_GIFTBAG_CLOSE");
    Frame();
    EXPECT_FALSE(script->Shown());
    bus.NotifyImmediate("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", 0);
    Frame();
    ASSERT_TRUE(script->Shown());
    // A tap clears the push and opens the shop on its featured tab; the next look at the model hides
    // the button.
    shop_view::Part(*root, "GameButton_Item")->GetComponent<GameButton>()->onEnableClick().Invoke();
    Frame();
    CompleteLoads();
    Frame();
    // The push is gone from the model, yet the button itself changes at its next SetData, which is
    // why that is called further down.
    EXPECT_EQ(ShopGiftModel::Instance().PushDiamondGiftBagInfo, nullptr);
    ASSERT_TRUE(UITwoManager::IsActive(2301));
    EXPECT_TRUE(On(Window_ShopScript::Featured));
    script->SetData();
    EXPECT_FALSE(script->Shown());
    // Destroyed at once rather than at the end of the frame, so the notices that follow find the
    // button already gone.
    engine::Object::DestroyImmediate(root);
    // A button taken down hears nothing more.
    bus.NotifyImmediate("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", 0);
    // No value is left to compare: the step passes when neither notice reaches the destroyed
    // script.
    bus.NotifyImmediate("ApplicationCMD_SHOP_GIFTBAG_CLOSE");
    Frame();
}

TEST_F(ShopWindow, TheAvatarShopShowsTheFeaturedOfferThenFourToARow) {
    struct Case {
        int offers, rows;
    };
    // One row for the featured offer, then the rest divided by four and rounded up: seven offers
    // give 1 + 2 = 3 rows, five give 1 + 1 = 2, and none gives no row at all.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 2}, Case{7, 3}})
        EXPECT_EQ(Window_BuyHeadScript::RowCount(c.offers), c.rows) << c.offers;
    Keys({{"avater_shop_title_002", "Offer {0}"}});
    const msg::SCAvatarGiftUpdate offers = loginroad::ShopAvatarOffers(0);
    // The offers go into the gift model first, as the window is opened without data of its own.
    GiftModel::Instance().OnSCAvatarGiftUpdate(&offers);
    Open(2311);
    Frame();
    auto* w = dynamic_cast<Window_BuyHeadScript*>(UITwoManager::GetWindow(2311));
    ASSERT_NE(w, nullptr);
    const auto rows = w->List().ShownRows();
    ASSERT_EQ(rows.size(), 3u) << "six offers: the featured one, then four and one";
    auto* featured = Part(rows[0], "Cell")->GetComponent<BuyHeadItemScript1>();
    ASSERT_TRUE(featured && featured->Offer());
    // The first row holds the offer whose stall is 1.
    EXPECT_EQ(featured->Offer()->stall(), 1);
    EXPECT_TRUE(Visible(Part(rows[0], "Image_HeadBg2"))) << "a head frame";
    auto* second = rows[1]->GetComponent<BuyHeadItemsScript>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TextOf(&second->Cell(0)->gameObject(), "Text_Title"), "Offer 1");
    EXPECT_TRUE(Visible(Part(&second->Cell(0)->gameObject(), "Image_HeadIcon"))) << "an avatar picture";
    auto* last = rows[2]->GetComponent<BuyHeadItemsScript>();
    EXPECT_TRUE(Visible(&last->Cell(0)->gameObject()));
    // The cells exist even where no offer fills them; it is their inner View that gets hidden.
    EXPECT_FALSE(Visible(Part(&last->Cell(1)->gameObject(), "View"))) << "the last row's empty cells stay hidden";
    // A buy asks the gem confirmation for the price; confirming with enough gems sends it.
    Window(1118, 2);
    // Exactly the price, so confirming must also work when the purchase takes the last gem.
    PlayerModel::Instance().Gem = 200;
    second->Cell(0)->OnBuy();
    const std::any data = UITwoManager::GetWindowData(1118)->Data;
    const auto* confirm = std::any_cast<Window_TwiceTokenConfirmScript::Param>(&data);
    // The buy message belongs to this action: the window hands it to the confirmation along with
    // the price.
    ASSERT_TRUE(confirm && confirm->Action_Confirm);
    EXPECT_EQ(confirm->NeedGemNum, 200);
    confirm->Action_Confirm();
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), "msg.CSBuyAvatarGift") != sent.end());
    // A place at the bottom of the range is numbered one below it, not wrapped to the top.
    msg::DAvatarGiftInfo far = offers.gifts(1);
    // The label is the place less one. For -2147483648 that is -2147483649, which fits only when
    // the subtraction is done in 64 bits.
    far.set_location(INT32_MIN);
    second->Cell(0)->SetData(&far);
    EXPECT_EQ(TextOf(&second->Cell(0)->gameObject(), "Text_Title"), "Offer -2147483649");
    const msg::SCAvatarGiftUpdate none;
    // An empty update takes the offers out of the gift model again, because the fixture's
    // destructor clears the shop models but not this one.
    GiftModel::Instance().OnSCAvatarGiftUpdate(&none);
}
