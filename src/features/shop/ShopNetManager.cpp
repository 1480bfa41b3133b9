#include "features/shop/ShopNetManager.h"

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
