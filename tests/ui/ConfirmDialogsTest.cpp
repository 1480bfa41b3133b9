/*
 * Drives the confirmation, purchase and message dialogs through their real buttons and checks
 * which action runs, which window is open afterwards and what is shown. Windows are registered
 * with the window manager per test, opened with a parameter record and clicked; the actions in
 * that record append to a shared call log, so the order of effects can be compared as a list.
 * Player balances and hooks into other services are supplied by the fixtures. The second fixture
 * adds resource tables and storage limits for purchases that may divert to the shop or to a
 * storage dialog.
 */
#include "DialogFixture.h"
#include "EventTap.h"

#include "config/tables/ConfGameResource.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/Window_Dialog.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {

using Ids = std::vector<int>;
using Calls = std::vector<std::string>;
// Several ids can share one script class: the first two open the same prefab and differ just in
// how they are registered.
constexpr int kConfirm = WindowType::Window_TwiceNotarize, kConfirmNoModal = WindowType::Window_TwiceNotarizeNoModal,
              kTok = WindowType::Window_TokTwiceNotarize, kGemPay = WindowType::Window_TwiceTokenConfirm,
              kBuy = WindowType::Window_TwiceTokenConfirmForConstrust, kLimit = WindowType::Window_TwiceResourceLimitEnough,
              kShop = WindowType::Window_Shop;

// Registers the dialogs under test and collects what their actions and the guide hooks do in one
// log, in order of occurrence.
class ConfirmDialogs : public DialogTest {
protected:
    void SetUp() override {
        player.language = "English";
        // The texts are chosen to differ from their keys, so an assertion can tell a translated
        // label from a raw one.
        Keys({{"UI_Window_TwiceNotarize_12", "Not enough gems"},
              {"UI_Window_TwiceNotarize_13", "Get more gems?"},
              {"insufficient_gems_panel_btn_001", "Go to shop"},
              {"ok", "OK"},
              {"res_food", "Food"},
              {"UI_TwiceTokenConfirmForConstrust_02", "Buy the missing {0}?"},
              {"out_or_iron_storage_desc_001", "Iron storage is full"}});
        // The last two arguments are the level and whether a background tap closes the window. The
        // plain confirm dialog sits at level 3, above the purchase dialogs at 2 and the shop at 1;
        // the tests on stacking and covering depend on this order.
        registerDialog<Window_TwiceNotarizeScript>(kConfirm, "Window_TwiceNotarize/Window_TwiceNotarize", 3, true);
        registerDialog<Window_TwiceNotarizeScript>(kConfirmNoModal, "Window_TwiceNotarize/Window_TwiceNotarize", 2, false);
        registerDialog<Window_TokTwiceNotarizeScript>(kTok, "Window_TokTwiceNotarize/Window_TokTwiceNotarize", 2, false);
        registerDialog<Window_TwiceTokenConfirmScript>(kGemPay, "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm", 2, false);
        registerDialog<Window_TwiceTokenConfirmForConstrustScript>(
            kBuy, "Window_TwiceTokenConfirmForConstrust/Window_TwiceTokenConfirmForConstrust", 2, true);
        registerDialog<Window_TwiceResourceLimitEnoughScript>(kLimit, "Window_TwiceNotarize/Window_TwiceResourceLimitEnough", 2,
                                                              true);
        Window(kShop, 1);
        // Guide registrations are logged as "guide+id" and removals as "guide-id", which puts them
        // in sequence with the button actions.
        DialogServices::GuideManagerAdd.Install([this](int id, engine::SceneObject*) { calls.push_back("guide+" + std::to_string(id)); });
        DialogServices::GuideManagerRemove.Install([this](int id) { calls.push_back("guide-" + std::to_string(id)); });
    }
    // The hooks are static and capture this fixture, so they have to be gone before it is
    // destroyed.
    void TearDown() override {
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
    }

    // The path serves as both string arguments of the registration. Tests vary just the level and
    // the background-tap rule; the other flags stay fixed.
    template <class T>
    void registerDialog(int id, const std::string& path, int level, bool tapCloses) {
        UITwoManager::RegistWindow<T>(id, path, path, true, tapCloses, AlignType::Center, false, level);
    }
    // The returned action holds its own copy of the text and a pointer to the fixture, so it can
    // run long after this call but not after the test.
    DialogAction note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Gives the record the confirm dialog currently holds. It dereferences the window and the cast
    // result unchecked, so kConfirm must have been created first.
    static const Window_TwiceNotarizeScript::Param& ConfirmParam() {
        return dynamic_cast<Window_TwiceNotarizeScript*>(UITwoManager::GetWindow(kConfirm))->param();
    }

    Calls calls;
};

TEST_F(ConfirmDialogs, ConfirmLayoutsShowTheirButtonsAndPositions) {
    // The expected visibility of the four buttons, then the horizontal positions of the red cancel
    // and the confirm button.
    struct Case {
        OpenTwiceNotarizeType type;
        bool red, blue, confirm, ok;
        float redX, confirmX;
    };
    using T = OpenTwiceNotarizeType;
    // The normal layouts put cancel at -185 and confirm at 185; TwoButton_Ok_Cancel swaps them.
    // Positions are checked even where a button is hidden, as the red cancel is in the blue
    // layout. The same window is reopened for the next case, so a layout must also undo what the
    // previous one showed.
    for (const Case& c : {Case{T::TwoButtonNormal, true, false, true, false, -185, 185},
                          Case{T::TwoButtonNormal_Blue, false, true, true, false, -185, 185},
                          Case{T::TwoButton_Ok_Cancel, true, false, true, false, 185, -185},
                          Case{T::OneOK, false, false, false, true, 185, -185}}) {
        Window_TwiceNotarizeScript::Param p;
        p.OpenType = c.type;
        p.TitleID = "ok";
        p.OKID = "ok";
        Open(kConfirm, p);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Shown(kConfirm, "Image_Bg/GameButton_Cancel"), c.red) << type;
        EXPECT_EQ(Shown(kConfirm, "Image_Bg/GameButtonBlue_Cancel"), c.blue) << type;
        EXPECT_EQ(Shown(kConfirm, "Image_Bg/GameButton_Notarize"), c.confirm) << type;
        EXPECT_EQ(Shown(kConfirm, "Image_Bg/GameButton_OK"), c.ok) << type;
        EXPECT_TRUE(Shown(kConfirm, "Image_Bg/GameButton_Close"));
        auto x = [](const char* path) { return Find<engine::RectTransform>(kConfirm, path)->anchoredPosition().x; };
        EXPECT_EQ(x("Image_Bg/GameButton_Cancel"), c.redX) << type;
        EXPECT_EQ(x("Image_Bg/GameButton_Notarize"), c.confirmX) << type;
        // Title and OK caption are both given "ok": the title stays "ok", while the caption is
        // looked up and becomes "OK".
        EXPECT_EQ(TextAt(kConfirm, "Image_Bg/Text_Title"), "ok") << "the title is shown as it stands";
        EXPECT_EQ(TextAt(kConfirm, "Image_Bg/GameButton_OK/Text_OK"), "OK") << "captions are keys";
        UITwoManager::HideWindow(kConfirm);
    }
}

TEST_F(ConfirmDialogs, ButtonsRunTheirActionsOrCloseAndConfirmLeavesTheDialogOpen) {
    Window_TwiceNotarizeScript::Param p;
    p.OpenType = OpenTwiceNotarizeType::OneOK;
    Open(kConfirm, p);
    EXPECT_EQ(calls, Calls{"guide+1051006"});
    Click(kConfirm, "Image_Bg/GameButton_OK");
    EXPECT_FALSE(UITwoManager::IsOpen(kConfirm)) << "OK without an action closes";
    // The guide entry is removed by the OK click, not by closing as such: the back key and the
    // background tap, tested further down, close the dialog without a "guide-" entry.
    EXPECT_EQ(calls, (Calls{"guide+1051006", "guide-1051006"}));

    calls.clear();
    p.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    p.NotarizeAc = note("confirm");
    // The exception must stay within the click handling. If it escaped, it would end this test
    // before the log is compared.
    p.CancelAc = [] { throw std::runtime_error("cancel failed"); };
    Open(kConfirm, p);
    Click(kConfirm, "Image_Bg/GameButton_Notarize");
    Click(kConfirm, "Image_Bg/GameButton_Cancel");
    // Confirm ran once, and the failing cancel left neither an entry nor a closed dialog.
    EXPECT_EQ(calls, (Calls{"guide+1051006", "confirm"}));
    EXPECT_TRUE(UITwoManager::IsOpen(kConfirm)) << "confirm and a present cancel leave closing to the caller";
}

// A step of a chain of questions: its action asks the next one in the same dialog, which takes a
// new record while the action still runs.
TEST_F(ConfirmDialogs, AnActionThatAsksTheNextQuestionInTheSameDialogRunsToItsEnd) {
    Window_TwiceNotarizeScript::Param second;
    second.TitleID = "second";
    second.NotarizeAc = note("second confirmed");
    Window_TwiceNotarizeScript::Param first;
    first.TitleID = "first";
    // Forty characters exceed the small-string buffers of the common standard libraries, so the
    // captured text lives on the heap. If taking the new record destroyed the running action,
    // reading it afterwards would touch freed memory.
    const std::string step(40, 'a');  // held by the action, read after it reopened the dialog
    // Captures are by value, so the action carries the whole second question. The log entry comes
    // after ShowWindow on purpose: it proves that the action continued once its own record had
    // been replaced.
    first.NotarizeAc = [this, second, step] {
        UITwoManager::ShowWindow(kConfirm, std::any(second));
        calls.push_back("first confirmed " + std::to_string(step.size()));
    };
    Open(kConfirm, first);
    calls.clear();
    Click(kConfirm, "Image_Bg/GameButton_Notarize");
    // The dialog holds the second record as soon as the first click returns, so the next click has
    // to run the second action.
    EXPECT_EQ(ConfirmParam().TitleID, "second");
    Frame(0.5f);
    Click(kConfirm, "Image_Bg/GameButton_Notarize");
    EXPECT_EQ(calls, (Calls{"first confirmed 40", "second confirmed"}));
}

TEST_F(ConfirmDialogs, ADisabledCancelIsGreyAndItsClickDoesNothing) {
    constexpr int kConfirm2 = WindowType::Window_TwiceNotarize2;
    registerDialog<Window_TwiceNotarize2Script>(kConfirm2, "Window_TwiceNotarize2/Window_TwiceNotarize2", 2, true);
    Window_TwiceNotarize2Script::Param p;
    p.CancelAc = note("cancel");
    p.IsCancelEnable = false;
    Open(kConfirm2, p);
    // The flag on the button and the effect of a click are checked separately: a button could look
    // disabled and still run its action.
    EXPECT_FALSE(Find<GameButton>(kConfirm2, "GameButton_Cancel")->IsButtonEnable);
    Click(kConfirm2, "GameButton_Cancel");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(UITwoManager::IsOpen(kConfirm2));

    UITwoManager::HideWindow(kConfirm2);
    // The same window opens again with the flag reversed, so a disabled state left over from the
    // first opening would show here.
    p.IsCancelEnable = true;
    Open(kConfirm2, p);
    Click(kConfirm2, "GameButton_Cancel");
    EXPECT_EQ(calls, Calls{"cancel"}) << "each opening sets the button again";
}

TEST_F(ConfirmDialogs, BackKeyRunsCloseThenCancelAndBackgroundTapRunsNothing) {
    Window_TwiceNotarizeScript::Param p;
    p.CloseAc = note("close");
    p.CancelAc = note("cancel");
    Open(kConfirm, p);
    // One back key press runs both actions, close before cancel, and then the window is gone. A
    // caller that supplies both must expect both to run.
    EXPECT_TRUE(UITwoManager::HidePopWindow());
    EXPECT_EQ(calls, (Calls{"guide+1051006", "close", "cancel"}));
    EXPECT_FALSE(UITwoManager::IsOpen(kConfirm));
    EXPECT_EQ(log.Messages().back(), "OnBack");

    calls.clear();
    Open(kConfirm, p);
    // The same script and record are used for both ids, so the different outcome comes from the
    // tap rule given at registration.
    UITwoManager::Navigator->OnModalClick();
    EXPECT_FALSE(UITwoManager::IsOpen(kConfirm)) << "a tap on the background of 1114 closes it";
    Open(kConfirmNoModal, p);
    UITwoManager::Navigator->OnModalClick();
    EXPECT_TRUE(UITwoManager::IsOpen(kConfirmNoModal)) << "1210 ignores the tap";
    // One guide entry per opening and nothing else: the tap skipped the close and cancel actions
    // that the back key runs.
    EXPECT_EQ(calls, (Calls{"guide+1051006", "guide+1051006"}));
}

// A purchase with too few gems: the price shows red, confirm gives way to the not-enough-gems
// dialog, whose OK leads to the shop and whose close button comes back to the caller's close.
TEST_F(ConfirmDialogs, PurchaseWithTooFewGemsLeadsToTheNotEnoughGemsDialogAndBack) {
    // One gem short of the price of 100; the second half of the test has exactly 100, which is
    // enough.
    player.tok["Gem"] = 99;
    Window_TokTwiceNotarizeScript::Param p;
    p.TokenNum = 100;
    p.NotarizeAc = note("bought");
    p.CloseAc = note("purchase closed");
    p.ShopAc = [] { UITwoManager::ShowWindow(kShop, Window_ShopScriptParam{OpenShopType::Gems, {}, {}}); };
    Open(kTok, p);
    EXPECT_EQ(TextAt(kTok, "GameButton_Notarize/Text_NeedNum"), "100");
    EXPECT_EQ(Find<engine::Text>(kTok, "GameButton_Notarize/Text_NeedNum")->color(), DialogWindow::PriceColor(false));

    Click(kTok, "GameButton_Notarize");
    // The click just starts opening the next window; pending loads have to finish before its
    // content can be checked.
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(kTok));
    ASSERT_TRUE(UITwoManager::IsOpen(kConfirm));
    EXPECT_EQ(TextAt(kConfirm, "Image_Bg/Text_Title"), "Not enough gems");
    EXPECT_EQ(TextAt(kConfirm, "Image_Bg/InfoBg/Text_Info"), "Get more gems?");
    EXPECT_EQ(TextAt(kConfirm, "Image_Bg/GameButton_OK/Text_OK"), "Go to shop");
    EXPECT_TRUE(Shown(kConfirm, "Image_Bg/GameButton_OK"));
    EXPECT_FALSE(Shown(kConfirm, "Image_Bg/GameButton_Notarize"));

    Click(kConfirm, "Image_Bg/GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(kConfirm));
    // The purchase's own close action runs from the second dialog's close button, having been
    // handed on when the purchase gave way. The single guide entry belongs to that second dialog.
    EXPECT_EQ(calls, (Calls{"guide+1051006", "purchase closed"})) << "nothing was bought";

    // With the gems topped up the same purchase goes through and stays open for the caller.
    player.tok["Gem"] = 100;
    // The same record is used again, so the first attempt must not have altered it.
    Open(kTok, p);
    EXPECT_EQ(Find<engine::Text>(kTok, "GameButton_Notarize/Text_NeedNum")->color(), DialogWindow::PriceColor(true));
    Click(kTok, "GameButton_Notarize");
    EXPECT_EQ(calls.back(), "bought");
    EXPECT_TRUE(UITwoManager::IsOpen(kTok));

    // The OK of the not-enough-gems dialog is the purchase's way to the shop.
    player.tok["Gem"] = 0;
    // The purchase window is still open from when the balance was 100. Diverting now shows that
    // the gems are counted at the click, not remembered from the opening.
    Click(kTok, "GameButton_Notarize");
    CompleteLoads();
    Click(kConfirm, "Image_Bg/GameButton_OK");
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(kShop));
}

// The cost button shares its fixed width between caption, price and a 40-wide gem icon: the font
// shrinks with the text, and the icon with it down to its floor.
TEST_F(ConfirmDialogs, PriceButtonsFitCaptionAndPriceIntoTheirWidth) {
    struct Case {
        std::string caption;
        int price;
        int fontSize;
        float iconScale;
    };
    // Caption and price count together. "Buy" with 100 has 6 characters and "Buy 9" with 50 has 7,
    // and both keep the full size of 53. The long caption has 20, which with the price makes 23
    // and brings the size down to 22. The icon would shrink to 22/53, about 0.42, but stops at its
    // floor of 0.7.
    for (const Case& c : {Case{"Buy", 100, 53, 1.0f}, Case{"Buy 9", 50, 53, 1.0f}, Case{"Confirm the purchase", 100, 22, 0.7f}}) {
        Window_TokTwiceNotarizeScript::Param p;
        p.NotarizeID = c.caption;
        p.TokenNum = c.price;
        Open(kTok, p);
        // Both labels must end up with the same size, since they are fitted as one line.
        for (const char* label : {"GameButton_Notarize/Text_Notarize", "GameButton_Notarize/Text_NeedNum"})
            EXPECT_EQ(Find<engine::Text>(kTok, label)->fontSize(), c.fontSize) << c.caption << " " << label;
        EXPECT_EQ(TextAt(kTok, "GameButton_Notarize/Text_Notarize"), c.caption);
        EXPECT_FLOAT_EQ(Find<engine::Image>(kTok, "GameButton_Notarize/Image_Token")->transform().localScale().x, c.iconScale)
            << c.caption;
        UITwoManager::HideWindow(kTok);
    }
}

TEST_F(ConfirmDialogs, GemPaymentRunsConfirmEvenWhenGemsFallShort) {
    player.tok["Gem"] = 99;
    // The record holds the close action, the confirm action and the price, in this order.
    Open(kGemPay, Window_TwiceTokenConfirmScript::Param{note("closed"), note("paid"), 100});
    // This label shows the gems the player owns, 99, and not the price of 100.
    EXPECT_EQ(TextAt(kGemPay, "Image_Bg/Info_Bg/Rect_Tok/Text_TokenNum"), "99");
    EXPECT_EQ(Find<engine::Text>(kGemPay, "Image_Bg/GameButton_Confirm/Rect_Cost/Text_NeedTokenNum")->color(),
              DialogWindow::PriceColor(false));
    Click(kGemPay, "Image_Bg/GameButton_Confirm");
    EXPECT_EQ(calls, Calls{"paid"}) << "the callers check the gems";
    // Unlike the purchase dialog above, this one closes itself after running its action.
    EXPECT_FALSE(UITwoManager::IsOpen(kGemPay));
}

// A dialog that lifts the shared modal blocker over a lower window keeps the blocker under itself:
// a tap at the centre of its button reaches the button through the event system.
TEST_F(ConfirmDialogs, ALiftedDialogOverALowerWindowTakesTheTapOnItsButton) {
    // Enough for the price of 100, so the purchase dialog runs its action instead of diverting to
    // the not-enough-gems dialog.
    player.tok["Gem"] = 500;
    // The actions log the numeric window id, which lets the loop compare the log with the id of
    // the case.
    Window_TwiceNotarizeScript::Param confirm;
    confirm.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    confirm.NotarizeAc = note("1114");
    Window_TokTwiceNotarizeScript::Param tok;
    tok.NotarizeAc = note("1117");
    tok.TokenNum = 100;
    struct Case {
        int id;
        std::any param;
        const char* button;
    };
    const std::vector<Case> cases{{kConfirm, confirm, "Image_Bg/GameButton_Notarize"},
                                  {kTok, tok, "GameButton_Notarize"},
                                  {kGemPay, Window_TwiceTokenConfirmScript::Param{nullptr, note("1118"), 100}, "Image_Bg/GameButton_Confirm"}};
    for (const Case& c : cases) {
        // The shop lies at level 1, below the dialogs at 2 and 3, so the shared blocker has a
        // window to cover before the dialog lifts it.
        Open(kShop);
        Open(c.id, c.param);
        Frame(0.5);
        Frame(0.5);
        // Opening can log guide entries; they are dropped here so that the log holds the effect of
        // the tap alone.
        calls.clear();
        auto* button = Find<GameButton>(c.id, c.button);
        ASSERT_NE(button, nullptr) << c.id;
        const engine::Vector2 at = event_tap::CentreOf(*button);
        // Asks what lies topmost at the button's centre. If the blocker were above the dialog, it
        // would be the hit, and the tap would miss the button.
        engine::SceneObject* top = event_tap::TopHit(at);
        ASSERT_NE(top, nullptr) << c.id;
        EXPECT_TRUE(event_tap::IsPartOf(top, *button)) << c.id << " is under " << top->name();
        event_tap::Tap(at, [this] { Frame(0.05); });
        EXPECT_EQ(calls, Calls{std::to_string(c.id)});
        // The next case starts from an empty screen; a dialog left open could take the tap meant
        // for the next one.
        UITwoManager::HideAllWindow();
        Frame(0.5);
    }
}

// Adds two resources, a storage limit for food and logging hooks for the currency report and the
// building jump.
class ResourcePurchase : public ConfirmDialogs {
protected:
    void SetUp() override {
        // The base set-up comes first because it registers the windows and texts used here.
        ConfirmDialogs::SetUp();
        table_fixture::LoadNamed<ConfGameResource>({{{"sn", "2"}, {"resType", "Food"}, {"name", "res_food"}, {"resIcon", "icon_food"}},
                                                    {{"sn", "3"}, {"resType", "Mineral"}, {"name", "res_iron"}}});
        // The hook receives two name and value pairs, which are logged as one entry, "name=value
        // name=value".
        DialogServices::SDKManagerCurrencyChange.Install(
            [this](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
                calls.push_back(a + "=" + b + " " + c + "=" + d);
            });
        DialogServices::HomeModelJumpUpgradableBuildingOrGrid.Install(
            [this](int building, int grid) { calls.push_back("jump " + std::to_string(building) + "/" + std::to_string(grid)); });
        player.tokMax["Food"] = 1000;
    }
    // Besides the hooks, the resource table is cleared, since it is static and would carry these
    // rows into later tests.
    void TearDown() override {
        ConfirmDialogs::TearDown();
        DialogServices::SDKManagerCurrencyChange.Install(nullptr);
        DialogServices::HomeModelJumpUpgradableBuildingOrGrid.Install(nullptr);
        ConfGameResource::Clear();
    }
    // Builds a purchase of the resource with this row number: the price in gems, the amount to
    // receive, and logging actions for the purchase and for the shop's closing.
    Window_TwiceTokenConfirmForConstrustScript::Param Buy(int sn, int gems, int amount) {
        return {sn, gems, note("bought"), amount, note("shop closed")};
    }
};

TEST_F(ResourcePurchase, BuysWhenGemsAndStorageAllowElseTheMatchingDialog) {
    // Price and amount both sit exactly on their limits, 50 of 50 gems and 1000 of a storage of
    // 1000, and the purchase still goes through.
    player.tok["Gem"] = 50;
    Open(kBuy, Buy(2, 50, 1000));
    EXPECT_EQ(TextAt(kBuy, "Image_Bg/InfoBg/Text_Tok"), "Buy the missing Food?");
    Click(kBuy, "Image_Bg/GameButton_GetWith");
    // The purchase action runs before the currency report. The report gives the spent gems as a
    // negative number and names the resource by its text key, not by the translated "Food".
    EXPECT_EQ(calls, (Calls{"bought", "changeValue=-50 goodsName=res_food"}));
    EXPECT_FALSE(UITwoManager::IsOpen(kBuy));

    calls.clear();
    // One unit above the storage limit, with the gems still sufficient, so the storage check alone
    // decides.
    Open(kBuy, Buy(2, 50, 1001));
    Click(kBuy, "Image_Bg/GameButton_GetWith");
    CompleteLoads();
    EXPECT_TRUE(calls.empty()) << "a storage too small buys nothing";
    // The purchase window has given way: the storage dialog is the sole active window.
    EXPECT_EQ(Active(), Ids{kLimit});

    // Now the price is one gem too high and the amount of 10 fits easily, which isolates the gem
    // check. The storage dialog from the previous step is still open and must give way as well.
    Open(kBuy, Buy(2, 51, 10));
    Click(kBuy, "Image_Bg/GameButton_GetWith");
    CompleteLoads();
    EXPECT_EQ(Active(), Ids{kConfirm}) << "too few gems";
    EXPECT_EQ(ConfirmParam().OKID, "insufficient_gems_panel_btn_001");
    Click(kConfirm, "Image_Bg/GameButton_OK");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(kShop));
    const auto& shop = std::any_cast<const Window_ShopScriptParam&>(UITwoManager::GetWindow(kShop)->Data());
    EXPECT_EQ(shop.OpenShopType, OpenShopType::Gems);
    // The second callback is what reopens the purchase when the shop is entered through the add
    // button, as tested below; on this route it stays empty.
    EXPECT_FALSE(shop.CloseCallBack2) << "the dialog's OK does not bring the purchase back";
}

TEST_F(ResourcePurchase, TheBuyButtonFitsItsCaptionAndPrice) {
    Keys({{"UI_TwiceTokenConfirmForConstrust_05", "Buy with"}});
    Open(kBuy, Buy(2, 50, 10));
    EXPECT_EQ(TextAt(kBuy, "Image_Bg/GameButton_GetWith/Text_GetWith"), "Buy with");
    EXPECT_EQ(TextAt(kBuy, "Image_Bg/GameButton_GetWith/Text_NeedGemNum"), "50");
    // Ten characters in 260 units at two units of size per character.
    EXPECT_EQ(Find<engine::Text>(kBuy, "Image_Bg/GameButton_GetWith/Text_NeedGemNum")->fontSize(), 52);
    // The icon follows the font in proportion, 52/53 or about 0.98, well above the floor that the
    // longer caption reaches on the other dialog.
    EXPECT_FLOAT_EQ(Find<engine::Image>(kBuy, "Image_Bg/GameButton_GetWith/Image_Gem")->transform().localScale().x, 52.0f / 53.0f);
}

TEST_F(ResourcePurchase, TheAddButtonGoesToTheShopAndComesBackWithTheSameRecord) {
    player.tok["Gem"] = 10;
    Open(kBuy, Buy(2, 40, 10));
    Click(kBuy, "Image_Bg/Rect_Tok/GameButton_Add");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(kShop));
    EXPECT_FALSE(UITwoManager::IsOpen(kBuy)) << "the shop at level 1 covers the purchase";
    // The record is copied out because its callbacks open another window; the copy stays valid
    // whatever happens to the shop's data.
    auto shop = std::any_cast<Window_ShopScriptParam>(UITwoManager::GetWindow(kShop)->Data());
    // Stands in for the shop closing: the caller's close action is logged and the purchase is
    // asked for again. The reopened window then has to load before it can be checked.
    shop.CloseCallBack();
    shop.CloseCallBack2();
    CompleteLoads();
    EXPECT_EQ(calls, Calls{"shop closed"});
    ASSERT_TRUE(UITwoManager::IsOpen(kBuy));
    using Param = Window_TwiceTokenConfirmForConstrustScript::Param;
    // The price of 40 shows that the original record came back, not a fresh one with default
    // values.
    EXPECT_EQ(std::any_cast<const Param&>(UITwoManager::GetWindow(kBuy)->Data()).NeedGemNum, 40);
}

TEST_F(ResourcePurchase, StorageDialogJumpsToTheStorageOfItsResource) {
    // The order matters: "Mineral" comes first and fills in the iron texts, which "Gem" then
    // leaves standing.
    for (auto [type, jump] : {std::pair{"Mineral", "jump 4/2"}, std::pair{"Gem", "jump 3/2"}}) {
        Open(kLimit, Window_TwiceResourceLimitEnoughScript::Param{type});
        Click(kLimit, "GameButton_Goto");
        EXPECT_EQ(calls.back(), jump);
        EXPECT_TRUE(UITwoManager::IsOpen(kLimit)) << "the jump decides what stays open";
    }
    EXPECT_EQ(TextAt(kLimit, "Image/Text_Info"), "Iron storage is full") << "\"Gem\" keeps the last texts";
}

TEST_F(ConfirmDialogs, MessageBoxesCloseByTheirRules) {
    // Hiding goes through a separate hook for each kind of box, so two counters tell which one
    // asked to be closed.
    int hideDialog = 0, hideSystem = 0;
    DialogServices::TipManagerHideDialog.Install([&] { ++hideDialog; });
    DialogServices::TipManagerHideSystemDialog.Install([&] { ++hideSystem; });
    for (const char* path : {"Window_Dialog/Window_Dialog", "Window_SystemDialog/Window_SystemDialog"}) {
        auto tmpl = ViewTemplateLoader::Load("Assets/TavoskAssets/GameUIPrefab/" + std::string(path));
        ASSERT_TRUE(tmpl) << path;
        // The box is built straight from its template without the window manager, so hiding is
        // merely counted and the object stays usable for the next presses.
        engine::SceneObject* box = tmpl->Instantiate();
        auto* dialog = box->GetComponent<Window_Dialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->OnOpen("ok", "Get more gems?", "ok", note("confirmed"), false);
        // Here the title is looked up as a key, "ok" becoming "OK", whereas the confirm dialog
        // shows its title unchanged.
        EXPECT_EQ(box->transform().Find("Text_Title")->gameObject().GetComponent<engine::Text>()->text(), "OK");
        // The background is a plain button; the others are the windows' own buttons.
        auto press = [this, box](const char* name) {
            engine::SceneObject& o = box->transform().Find(name)->gameObject();
            if (auto* b = o.GetComponent<GameButton>()) Press(b);
            else o.GetComponent<engine::Button>()->Press();
        };
        // Opened as not closeable. The confirm button runs its action without hiding the box, and
        // the background does nothing; the close button hides the system box but not the plain
        // one.
        press("GameButton_Notarize");
        press("GameButton_Close");
        press("Bg");
        dialog->OnOpen("ok", "", "ok", nullptr, true);
        // Opened as closeable, so the background tap hides either box and adds one to its counter.
        press("Bg");
        // A notice that names nothing to run closes at its button, closeable or not.
        dialog->OnOpen("ok", "", "ok", nullptr, false);
        // With no action to run, the confirm button itself hides the box even though it was opened
        // as not closeable.
        press("GameButton_Notarize");
        engine::Object::DestroyImmediate(box);
    }
    EXPECT_EQ(calls, (Calls{"confirmed", "confirmed"}));
    // Two hides for the plain box: the background when closeable, and the button of the notice.
    // The system box adds a third through its close button in the first round.
    EXPECT_EQ(hideDialog, 2) << "a box opened not closeable stays; closeable, its background closes it; a notice its button";
    EXPECT_EQ(hideSystem, 3) << "the system box's close button always closes it";
    // Both hooks refer to local counters, so they are removed before the test returns.
    DialogServices::TipManagerHideDialog.Install(nullptr);
    DialogServices::TipManagerHideSystemDialog.Install(nullptr);
}

}  // namespace
