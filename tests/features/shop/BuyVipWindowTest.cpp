// The VIP purchase window (2306) on its packaged template and the sample VIP packages: the most-days
// guard, the rows with their prices and reward lines, the success step, and the window drawn offscreen.
#include <gtest/gtest.h>

#include <any>

#include "config/SampleGame.h"
#include "engine/Tweens.h"
#include "features/shop/ShopModel.h"
#include "features/shop/Window_BuyVipScript.h"
#include "foundation/RunTimer.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "state/AccountSwitch.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "features/PixelCheck.h"
#include "features/heroes/HeroWindowFixture.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/WindowData.h"

TEST(BuyVipRules, APackageMayNotTakeTheHeldDaysPastTheMost) {
    struct Case {
        std::int64_t most;
        std::int32_t remaining, days;
        bool refused;
    };
    // 80 days held: 30 more pass 90, 7 more do not; with no VIP running (-1 days left) nothing is
    // held, so the most itself still passes and one day over does not.
    for (const Case& c : {Case{90, 80, 30, true}, Case{90, 80, 7, false}, Case{90, 80, 10, false}, Case{365, -1, 366, true},
                          Case{365, -1, 365, false}, Case{365, 0, 366, true}})
        EXPECT_EQ(ConfVIP::OverMaxDays(c.most, c.remaining, c.days), c.refused) << c.remaining << "+" << c.days;
}

TEST(BuyVipRules, TheInviteGroupShowsFromLevelTenUnlessTheSwitchClosesIt) {
    EXPECT_TRUE(Window_BuyVipScript::InviteShown(10, "0"));
    EXPECT_TRUE(Window_BuyVipScript::InviteShown(10, ""));
    EXPECT_FALSE(Window_BuyVipScript::InviteShown(10, "1"));
    EXPECT_FALSE(Window_BuyVipScript::InviteShown(9, "0"));
}

class BuyVipWindow : public PixelTest<DialogTest> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    BuyVipWindow() {
        RunTimer::ResetRun();
        // A player with no VIP running, whatever account an earlier login left: the most-days guard
        // counts the days still held.
        AccountSwitch::Reset();
        ShopModel::Instance().Clear();
        // The server's list holds the 7-day package only: the 30-day one shows its table price.
        msg::SCRechargePackageList packages = loginroad::ShopPackages();
        for (int i = packages.packagelist_size() - 1; i >= 0; --i)
            if (packages.packagelist(i).sn() == 302) packages.mutable_packagelist()->DeleteSubrange(i, 1);
        ShopModel::Instance().SCRechargePackageList(packages);
        UITwoManager::RegistWindow<Window_BuyVipScript>(2306, "Window_Shop/Window_BuyVip", "Window_Shop/Window_BuyVip", false, false,
                                                       AlignType::Center, false, 2);
        Window(1114, 3);
        Functions::Net::SendWait.Add(onSend);
    }
    ~BuyVipWindow() override {
        Functions::Net::SendWait.Remove(onSend);
        ShopModel::Instance().Clear();
        RunTimer::ResetRun();
    }
    void OpenVip() {
        Open(2306);
        Frame();
        CompleteLoads();
        Frame();
        if (Vip() && Vip()->ViewRoot()) engine::Tweens::Complete(&Vip()->ViewRoot()->transform());
        Frame();
    }
    static Window_BuyVipScript* Vip() { return dynamic_cast<Window_BuyVipScript*>(UITwoManager::GetWindow(2306)); }
    static std::string TextIn(engine::SceneObject* row, const char* path) {
        engine::Transform* t = row ? row->transform().Find(path) : nullptr;
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    std::vector<engine::SceneObject*> Rows() { return Vip()->List().ShownRows(); }

    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

TEST_F(BuyVipWindow, EachPackageShowsItsDaysPriceAndOneLinePerReward) {
    Keys({{"vip_shop_title_txt", "days of VIP"}});
    OpenVip();
    ASSERT_TRUE(Vip());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextIn(rows[0], "Text_Title"), "7 days of VIP");
    EXPECT_NE(TextIn(rows[0], "GameButton_Get/Text_Price"), "$6.99");
    EXPECT_EQ(TextIn(rows[1], "GameButton_Get/Text_Price"), "$6.99") << "a package the server does not list shows its table price";
    engine::Transform* lines = rows[1]->transform().Find("LoopListView/Viewport/Content");
    ASSERT_TRUE(lines);
    int shown = 0;
    for (int i = 0; i < lines->childCount(); ++i) shown += lines->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
}

TEST_F(BuyVipWindow, ABuyWithinTheMostDaysAsksForAnOrderAndTheServersExpiryClosesTheWindow) {
    OpenVip();
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    rows[0]->GetComponent<ShopBuyVipItemScript>()->OnBuy();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSRequestOrderId"}));
    EXPECT_FALSE(UITwoManager::IsOpen(1114));
    // The account update that brings the expiry: renewed, as the player was VIP before it.
    Keys({{"buy_vip_success_desc_txt_2", "Extended"}});
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_VIPSUCCESS", true);
    Frame();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2306));
    WindowData* data = UITwoManager::GetWindowData(1114);
    ASSERT_TRUE(data);
    const auto* dialog = std::any_cast<Window_TwiceNotarizeScript::Param>(&data->Data);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->InfoID, "Extended");
    EXPECT_EQ(dialog->OpenType, OpenTwiceNotarizeType::OneOK);
}

TEST_F(BuyVipWindow, TheRowsAreDrawnWithTheirBuyButtons) {
    OpenVip();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    for (engine::SceneObject* row : rows) {
        Check("the buy button", &row->transform().Find("GameButton_Get")->gameObject(), {-130, 0}, {0.85f, 0.55f, 0.15f, 1});
        Check("the package's plate", row, {-430, 0}, {0.2f, 0.16f, 0.32f, 1});
    }
}

// The title's star effect is placed on its holder once loaded, and a new opening replaces it.
TEST_F(BuyVipWindow, TheTitleStarsArePlacedOnceLoadedAndReplacedAtEachOpening) {
    SampleAssets assets;
    for (int opening = 0; opening < 2; ++opening) {
        OpenVip();
        for (int i = 0; i < 3; ++i) {
            CompleteLoads();
            Frame();
        }
        engine::Transform* holder = Vip()->ViewRoot()->transform().Find("Title/Image/EffectParent");
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->childCount(), 1) << "opening " << opening;
        UITwoManager::HideWindow(2306);
        Frame();
    }
    OpenVip();
    for (int i = 0; i < 3; ++i) {
        CompleteLoads();
        Frame();
    }
    engine::Transform* star = Vip()->ViewRoot()->transform().Find("Title/Image/EffectParent");
    ASSERT_TRUE(star && star->childCount() == 1);
    star = star->GetChild(0)->Find("Star1");
    Check("a title star", star ? &star->gameObject() : nullptr, {0, 0}, {1, 0.92f, 0.55f, 1});
}
