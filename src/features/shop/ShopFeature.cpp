#include "features/shop/ShopFeature.h"

#include <memory>

#include "features/shop/AwardItemScript1.h"
#include "features/shop/BoxRewardScript.h"
#include "features/shop/SCRechargeHandler.h"
#include "features/shop/SCResourceHandler.h"
#include "features/shop/SCShopHandler.h"
#include "features/shop/ShopModel.h"
#include "net/MessageManger.h"
#include "shell/DataCollectionManager.h"

void ShopFeature::Start() {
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
}
