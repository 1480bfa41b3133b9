#include "features/shop/ShopNetManager.h"

#include "engine/EngineLog.h"
#include "features/shop/ShopModel.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/schema/recharge.pb.h"
#include "shell/DataCollectionManager.h"
#include "ui/CommonUtil.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

ShopNetManager& ShopNetManager::Instance() {
    static ShopNetManager manager;
    return manager;
}

void ShopNetManager::RequestRechargeOrder(std::int32_t productSn) {
    // A second press while the first order of that package is still being asked for would start a
    // second store purchase of it; once the wait window has gone the player may ask again.
    if (ShopModel::Instance().HasPendingOrder(productSn) && UITwoManager::IsOpen(WindowType::Window_PurchaseLoading)) {
        engine::EngineLog::Log("RequestRechargeOrder: an order of package " + std::to_string(productSn) + " is already asked for");
        return;
    }
    msg::CSRequestOrderId request;
    request.set_platform(1);
    request.set_productsn(productSn);
    Functions::Net::Send(request, true);
    UITwoManager::ShowWindow(WindowType::Window_PurchaseLoading);
    // The local order number only correlates the pay reports of one order; the server's order id
    // is the order.
    GlobalConstants::GloablPurchaseGUid = CommonUtil::CreateOrderNo();
    ShopModel::Instance().AddPendingOrder(productSn, GlobalConstants::GloablPurchaseGUid);
    DataCollectionManager::Instance().LoadSdkPayData(330001, GlobalConstants::GloablPurchaseGUid, "");
}
