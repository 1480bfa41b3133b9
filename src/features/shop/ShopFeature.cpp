#include "features/shop/ShopFeature.h"

#include <any>
#include <memory>

#include "features/shop/AwardItemScript1.h"
#include "features/ViewTour.h"
#include "features/shop/BoxRewardScript.h"
#include "features/shop/PurchaseWindows.h"
#include "features/shop/SCRechargeHandler.h"
#include "features/shop/SCResourceHandler.h"
#include "features/shop/SCShopHandler.h"
#include "features/shop/ShopModel.h"
#include "net/MessageManger.h"
#include "shell/DataCollectionManager.h"
#include "shell/ViewClasses.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {

// The tour shows the result windows as a gem pack's and a battle item's confirmations open them.
void AddTourStops() {
    ViewTour::Add({Window_PurchaseLoadingScript::Id, "Window_PurchaseLoadingScript",
                   [] { UITwoManager::ShowWindow(Window_PurchaseLoadingScript::Id); }, {}, 10});
    ViewTour::Add({Window_GetDiamondScript::Id, "Window_GetDiamondScript",
                   [] {
                       shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("putchase_completed_txt"),
                                                IconType::Token, "icon_resource_gem", "330", {}};
                       UITwoManager::ShowWindow(Window_GetDiamondScript::Id, std::any(std::move(got)));
                   },
                   {}, 12});
    ViewTour::Add({Window_GetAwardScript::Id, "Window_GetAwardScript",
                   [] {
                       shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("putchase_completed_txt"),
                                                IconType::Item, "item_icon_potion", "5", {}};
                       UITwoManager::ShowWindow(Window_GetAwardScript::Id, std::any(std::move(got)));
                   },
                   {}, 12});
}

}  // namespace

void ShopFeature::Start() {
    ViewClasses::Add<Window_PurchaseLoadingScript>("Window_PurchaseLoadingScript");
    ViewClasses::Add<Window_SdkPayLoadingScript>("Window_SdkPayLoadingScript");
    ViewClasses::Add<Window_GetAwardScript>("Window_GetAwardScript");
    ViewClasses::Add<Window_GetDiamondScript>("Window_GetDiamondScript");
    MessageManger::Add(std::make_unique<SCRechargeHandler>());
    MessageManger::Add(std::make_unique<SCShopHandler>());
    MessageManger::Add(std::make_unique<SCResourceHandler>());
    AwardItemScript1::Register();
    AwardItemScript2::Register();
    RewardItemScript::Register();
    BoxRewardScript::Register();
    DataCollectionManager::Instance().hooks.GetShopGemsItemProductId.Install(
        [](std::int32_t sn) -> std::optional<std::string> {
            const auto item = ShopModel::Instance().GetShopGemsItem(sn);
            if (!item) return std::nullopt;
            return item->productId;
        });
    AddTourStops();
}
