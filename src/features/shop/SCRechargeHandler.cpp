/*
 * Passes order and recharge replies on to ShopModel. The constructor ties each message id to a
 * method, and each method hands its message over unchanged, so the handler holds no state.
 */
#include "features/shop/SCRechargeHandler.h"

#include "features/shop/ShopModel.h"
#include "protocol/MsgDef.h"

SCRechargeHandler::SCRechargeHandler() {
    using D = msg::MsgDef;
    // Without its line here a reply's method would still compile but would have no binding in this
    // class.
    bind(D::SCRequestOrderId, &SCRechargeHandler::OnSCRequestOrderId);
    bind(D::SCRechargePackageList, &SCRechargeHandler::OnSCRechargePackageList);
    bind(D::SCRechargeSuccess, &SCRechargeHandler::OnSCRechargeSuccess);
    bind(D::SCRechargeSuccessVipAndGift, &SCRechargeHandler::OnSCRechargeSuccessVipAndGift);
}

void SCRechargeHandler::OnSCRequestOrderId(const msg::SCRequestOrderId& msg) { ShopModel::Instance().SCRequestOrderId(msg); }
void SCRechargeHandler::OnSCRechargePackageList(const msg::SCRechargePackageList& msg) {
    ShopModel::Instance().SCRechargePackageList(msg);
}
void SCRechargeHandler::OnSCRechargeSuccess(const msg::SCRechargeSuccess& msg) { ShopModel::Instance().SCRechargeSuccess(msg); }
void SCRechargeHandler::OnSCRechargeSuccessVipAndGift(const msg::SCRechargeSuccessVipAndGift& msg) {
    ShopModel::Instance().SCRechargeSuccessVipAndGift(msg);
}
