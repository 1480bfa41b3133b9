/*
 * Wires the shop into the client. Start registers the window classes, hands three message handlers
 * to the message manager, routes replies that arrive through other features' handlers into
 * ShopModel and PointsStoreModel, and installs the sources that the HUD and the data collection
 * read. Last it adds the tour stops, whose lambdas read the models and open the windows when they
 * are run, not when they are added. Stops that need a second step chain it through WhenOpen.
 */
#include "features/shop/ShopFeature.h"

#include <any>
#include <memory>

#include "features/viewparts/AwardItemScript1.h"
#include "features/FeatureForwards.h"
#include "features/ViewTour.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/shop/BuyItemWindows.h"
#include "features/shop/PurchaseWindows.h"
#include "features/shop/SCRechargeHandler.h"
#include "features/shop/SCResourceHandler.h"
#include "features/shop/SCShopHandler.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/viewparts/ShopRows.h"
#include "features/shop/Window_BuyGiftBagScript.h"
#include "features/shop/Window_BuyHeadScript.h"
#include "features/shop/Window_BuyVipScript.h"
#include "features/shop/Window_ExchangeScript.h"
#include "features/shop/Window_PointsStoreScript.h"
#include "features/shop/Window_VipNoticeScripts.h"
#include "features/shop/PointsStoreModel.h"
#include "features/gifts/SCActivityHandler.h"
#include "features/hud/HudSources.h"
#include "features/shop/Window_ShopScript.h"
#include "net/MessageManger.h"
#include "state/PlayerModel.h"
#include "shell/DataCollectionManager.h"
#include "shell/ViewClasses.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {

// The tour shows the result windows as a gem pack's and a battle item's confirmations open them.
// A pop-up the queue opened when the stop before closed would stand over the shop's picture.
void ClearPopUps() {
    // Without a navigator there is no list of windows to go through.
    if (!UITwoManager::Navigator) return;
    // A copy of the ids, since hiding a window can change the navigator's own list while the loop
    // runs.
    const std::vector<int> open = UITwoManager::Navigator->ActiveWindows();
    for (int id : open) UITwoManager::HideWindow(id);
}

void ShowShop(OpenShopType type) {
    // Clearing comes first: it hides every window the navigator lists as active, so after
    // ShowWindow it could take the shop down as well.
    ClearPopUps();
    UITwoManager::ShowWindow(Window_ShopScript::Id, std::any(Window_ShopScriptParam{type, {}, {}}));
}

void AddTourStops() {
    // These four stops open the same window and differ in the tab asked for, so the name, not the
    // id, tells them apart.
    ViewTour::Add({Window_ShopScript::Id, "Window_ShopScript_Featured", [] { ShowShop(OpenShopType::Featured); }, {}, 12});
    ViewTour::Add({Window_ShopScript::Id, "Window_ShopScript_Gems", [] { ShowShop(OpenShopType::Gems); }, {}, 12});
    ViewTour::Add({Window_ShopScript::Id, "Window_ShopScript_Resources", [] { ShowShop(OpenShopType::Resources); }, {}, 12});
    ViewTour::Add({Window_ShopScript::Id, "Window_ShopScript_BattleItems", [] { ShowShop(OpenShopType::BattleItems); }, {}, 12});
    // The buy windows as the shop's goods open them: the first battle item, and a half food store.
    ViewTour::Add({Window_BuyBattleItemScript::Id, "Window_BuyBattleItemScript",
                   [] {
                       ClearPopUps();
                       UITwoManager::ShowWindow(Window_BuyBattleItemScript::Id, std::any(shop_param::BuyBattleItem{2001, 1, 50, {}}));
                   },
                   {}, 12});
    ViewTour::Add({Window_BuyResItemScript::Id, "Window_BuyResItemScript",
                   [] {
                       ClearPopUps();
                       const PlayerModel& p = PlayerModel::Instance();
                       // Half of the room left in the store, in whole units: with a maximum of
                       // 1000 and 400 held it is 300, and the window is given 400 and 700 as the
                       // amounts before and after. A lack of 5 gives 2, and a full store gives 0.
                       const std::int64_t half = (p.Max_Food() - p.Food) / 2;
                       UITwoManager::ShowWindow(Window_BuyResItemScript::Id,
                                                std::any(shop_param::BuyResItem{IconType::Token, "icon_token_food", "shop_food_half",
                                                                                LanguageManager::Instance().GetLanguageText("shop_food_half_desc"),
                                                                                p.Food, p.Food + half, 1002,
                                                                                PlayerModel::GetLackTokForGem(half, p.TableFood), {}}));
                   },
                   {}, 12});
    // The avatar shop as the featured tab's entry opens it.
    ViewTour::Add({Window_BuyHeadScript::Id, "Window_BuyHeadScript",
                   [] {
                       ClearPopUps();
                       UITwoManager::ShowWindow(Window_BuyHeadScript::Id);
                   },
                   {}, 12});
    // The gift bag window as a featured row opens it: on the first bag on sale.
    ViewTour::Add({Window_BuyGiftBagScript::Id, "Window_BuyGiftBagScript",
                   [] {
                       ClearPopUps();
                       // The return leaves at the first bag that is not sold out, so at most one
                       // window opens. With every bag sold out, or no bags in the model, the loop
                       // runs through and the stop opens nothing.
                       for (const auto& bag : ShopGiftModel::Instance().GetDiamondGiftBagInfos())
                           if (!bag->IsSoldOut())
                               return UITwoManager::ShowWindow(Window_BuyGiftBagScript::Id, std::any(shop_param::BuyGiftBag{bag}));
                   },
                   {}, 12});
    // This window hides itself three seconds after it opens, so the stop has only that long to
    // show it. The class of the next stop sets no timer of its own.
    ViewTour::Add({Window_PurchaseLoadingScript::Id, "Window_PurchaseLoadingScript",
                   [] { UITwoManager::ShowWindow(Window_PurchaseLoadingScript::Id); }, {}, 10});
    // Nothing in the client opens the platform payment's wait: it is shown as the purchase wait is.
    ViewTour::Add({Window_SdkPayLoadingScript::Id, "Window_SdkPayLoadingScript",
                   [] { UITwoManager::ShowWindow(Window_SdkPayLoadingScript::Id); }, {}, 10});
    ViewTour::Add({Window_GetDiamondScript::Id, "Window_GetDiamondScript",
                   [] {
                       // The count travels as text: the window shows it as x330, and a claim
                       // parses it back to the number 330 for the shop's counter.
                       shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("putchase_completed_txt"),
                                                IconType::Token, "icon_resource_gem", "330", {}};
                       UITwoManager::ShowWindow(Window_GetDiamondScript::Id, std::any(std::move(got)));
                   },
                   {}, 12});
    ViewTour::Add({Window_GetAwardScript::Id, "Window_GetAwardScript",
                   [] {
                       // The empty last field leaves the window without a confirm action, so
                       // either button simply closes it. The count reads x5.
                       shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("putchase_completed_txt"),
                                                IconType::Item, "item_icon_potion", "5", {}};
                       UITwoManager::ShowWindow(Window_GetAwardScript::Id, std::any(std::move(got)));
                   },
                   {}, 12});
    // The VIP packages as the shop's VIP row opens them.
    ViewTour::Add({Window_BuyVipScript::Id, "Window_BuyVipScript",
                   [] {
                       ClearPopUps();
                       UITwoManager::ShowWindow(Window_BuyVipScript::Id);
                   },
                   {}, 12});
    // The VIP pop-ups as the message queue shows them after an expiry.
    for (const auto& [id, name] : {std::pair<int, const char*>{Window_VipPast::Id, "Window_VipPast"}, {Window_VipRenew::Id, "Window_VipRenew"}}) {
        // A plain copy for the capture: before C++20 a lambda cannot capture a structured binding,
        // and a copy stays valid once the loop has ended.
        const int window = id;
        ViewTour::Add({window, name,
                       [window] {
                           ClearPopUps();
                           UITwoManager::ShowWindow(window);
                       },
                       {}, 12});
    }
    // The recharge-points event on each of its tabs, as the HUD's event button opens it.
    const std::pair<const char*, Window_PointsStoreScript::Tab> tabs[] = {
        {"Window_PointsStoreScript", Window_PointsStoreScript::Tab::Store},
        {"Window_PointsStoreScript_Recharge", Window_PointsStoreScript::Tab::Addup},
        {"Window_PointsStoreScript_Ranking", Window_PointsStoreScript::Tab::Rank}};
    for (const auto& [name, tab] : tabs) {
        // Copied for the same reason as the window id above; the inner lambda below takes its own
        // copy in turn.
        const Window_PointsStoreScript::Tab which = tab;
        ViewTour::Add({Window_PointsStoreScript::Id, name,
                       [which] {
                           ClearPopUps();
                           UITwoManager::ShowWindow(Window_PointsStoreScript::Id);
                           // A tab can only be chosen on a window that exists, so the choice waits
                           // for the opening.
                           ViewTour::WhenOpen([which] {
                               // Looked up by id at that moment instead of held from before. The
                               // cast gives null when the window is missing or of another class,
                               // and the tab is then left as it is.
                               if (auto* w = dynamic_cast<Window_PointsStoreScript*>(UITwoManager::GetWindow(Window_PointsStoreScript::Id)))
                                   w->ChooseTab(which);
                           });
                       },
                       {}, which == Window_PointsStoreScript::Tab::Rank ? 100 : 12});
    }
    // The exchange as the store's first cell opens it, over the store, and what a buy of two of it shows.
    ViewTour::Add({Window_ExchangeScript::Id, "Window_ExchangeScript",
                   [] {
                       ClearPopUps();
                       UITwoManager::ShowWindow(Window_PointsStoreScript::Id);
                       // Three steps, each waiting for the one before: the store opens, the
                       // exchange opens on its first good, then one add is made. Run all at once,
                       // the last step could find no window to work on.
                       ViewTour::WhenOpen([] {
                           // The list is a local that shares the model's entries, which keeps the
                           // row referred to below alive while this lambda runs.
                           const auto goods = PointsStoreModel::Instance().GetPointsShopInfos();
                           // With no goods in the model, or a first good without its table row,
                           // the stop ends here and shows just the store.
                           if (goods.empty() || !goods.front()->itemInfo) return;
                           const auto& row = *goods.front()->itemInfo;
                           // Four of the values come from the table row; curNum, the number bought
                           // so far, comes from the model's entry.
                           UITwoManager::ShowWindow(Window_ExchangeScript::Id, std::any(Window_ExchangeScript::Param{
                                                                                   row.sn, row.ItmeSn, row.Points, row.limitNum, goods.front()->curNum}));
                           ViewTour::WhenOpen([] {
                               ViewTour::Grown(Window_ExchangeScript::Id);
                               if (auto* w = dynamic_cast<Window_ExchangeScript*>(UITwoManager::GetWindow(Window_ExchangeScript::Id))) w->OnAddNum();
                           });
                       });
                   },
                   {}, 20});
    ViewTour::Add({Window_GetExchangeScript::Id, "Window_GetExchangeScript",
                   [] {
                       // Fixed sample values: the stop shows a result without sending a buy or
                       // touching the points model.
                       shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("points_title5"), IconType::Item,
                                                "item_icon_potion", "2", {}};
                       UITwoManager::ShowWindow(Window_GetExchangeScript::Id, std::any(std::move(got)));
                   },
                   {}, 12});
}

}  // namespace

void ShopFeature::Start() {
    // Each window class is entered under a name spelled like the class itself; a renamed class
    // needs its string here checked too.
    ViewClasses::Add<Window_PurchaseLoadingScript>("Window_PurchaseLoadingScript");
    ViewClasses::Add<Window_SdkPayLoadingScript>("Window_SdkPayLoadingScript");
    ViewClasses::Add<Window_GetAwardScript>("Window_GetAwardScript");
    ViewClasses::Add<Window_GetDiamondScript>("Window_GetDiamondScript");
    ViewClasses::Add<Window_ShopScript>("Window_ShopScript");
    ViewClasses::Add<Window_BuyGiftBagScript>("Window_BuyGiftBagScript");
    ViewClasses::Add<Window_BuyBattleItemScript>("Window_BuyBattleItemScript");
    ViewClasses::Add<Window_BuyResItemScript>("Window_BuyResItemScript");
    ViewClasses::Add<Window_BuyHeadScript>("Window_BuyHeadScript");
    ViewClasses::Add<Window_BuyVipScript>("Window_BuyVipScript");
    ViewClasses::Add<Window_VipPast>("Window_VipPast");
    ViewClasses::Add<Window_VipRenew>("Window_VipRenew");
    ViewClasses::Add<Window_PointsStoreScript>("Window_PointsStoreScript");
    ViewClasses::Add<Window_ExchangeScript>("Window_ExchangeScript");
    ViewClasses::Add<Window_GetExchangeScript>("Window_GetExchangeScript");
    // Ownership of the handlers passes to the manager. Their constructors have already bound their
    // messages by the time they are handed over.
    MessageManger::Add(std::make_unique<SCRechargeHandler>());
    MessageManger::Add(std::make_unique<SCShopHandler>());
    MessageManger::Add(std::make_unique<SCResourceHandler>());
    // The account handler checks the daily VIP reward's verdict before it hands the reply on.
    FeatureForwards::Add<msg::SCObtainVipDailyReward>(
        [](const msg::SCObtainVipDailyReward& m) { ShopModel::SCObtainVipDailyReward(m); });
    // The recharge-points messages come through the activity handler.
    auto& activities = SCActivityHandler::Model();
    // These lambdas capture nothing and fetch the model when a message arrives, so they depend on
    // no object made in Start.
    activities.SCRechargePointInit.Install([](const msg::SCRechargePointInit& m) { PointsStoreModel::Instance().SCRechargePointInit(m); });
    activities.SCRechargePointUpdate.Install([](const msg::SCRechargePointUpdate& m) { PointsStoreModel::Instance().SCRechargePointUpdate(m); });
    activities.SCPointStoreBuyResult.Install([](const msg::SCPointStoreBuyResult& m) { PointsStoreModel::Instance().SCPointStoreBuyResult(m); });
    activities.SCReceiveRechargeRewardResult.Install(
        [](const msg::SCReceiveRechargeRewardResult& m) { PointsStoreModel::Instance().SCReceiveRechargeRewardResult(m); });
    // Read from the model on each call instead of copied once, so a changed end time shows without
    // another install. The model starts with 0.
    HudSources::PointsStoreEndTime = [] { return PointsStoreModel::Instance().endTime; };
    // These view parts come with a Register of their own, unlike the window classes above.
    AwardItemScript1::Register();
    AwardItemScript2::Register();
    RewardItemScript::Register();
    BoxRewardScript::Register();
    GeneralShopItemScript::Register();
    GiftBagButton::Register();
    DataCollectionManager::Instance().hooks.GetShopGemsItemProductId.Install(
        [](std::int32_t sn) -> std::optional<std::string> {
            // An sn without a gem item gives nullopt, which a caller can tell apart from an item
            // whose product id is empty.
            const auto item = ShopModel::Instance().GetShopGemsItem(sn);
            if (!item) return std::nullopt;
            return item->productId;
        });
    // Texts, amounts and goods for the stops are looked up inside their lambdas, so adding them
    // here does not need the models to be filled yet.
    AddTourStops();
}
