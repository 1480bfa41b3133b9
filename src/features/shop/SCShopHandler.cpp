/*
 * Splits the shop's replies between two models. Item buys and the no-recharge gift go to
 * ShopModel; the user's shop info and the diamond gift bag messages go to ShopGiftModel. The
 * handler keeps nothing between messages.
 */
#include "features/shop/SCShopHandler.h"

#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "protocol/MsgDef.h"

SCShopHandler::SCShopHandler() {
    using D = msg::MsgDef;
    bind(D::SCBuyShopItemResult, &SCShopHandler::OnSCBuyShopItemResult);
    bind(D::SCUserShopInfo, &SCShopHandler::OnSCUserShopInfo);
    bind(D::SCUserShopDiamondGiftbagUpdate, &SCShopHandler::OnSCUserShopDiamondGiftbagUpdate);
    bind(D::SCBuyDiamondGiftbag, &SCShopHandler::OnSCBuyDiamondGiftbag);
    bind(D::SCBuyNoRechargeGift, &SCShopHandler::OnSCBuyNoRechargeGift);
    // Consumed rather than bound: no model hears of it from here.
    consume(D::SCGiftWillOpenInit);
}

// A refused buy is answered too: it ends that buy's wait, so the next answer shows its own good.
void SCShopHandler::OnSCBuyShopItemResult(const msg::SCBuyShopItemResult& msg) { ShopModel::Instance().SCBuyShopItemResult(msg); }
// The model gets a pointer to the caller's message, and nothing here keeps that message alive
// after the call returns.
void SCShopHandler::OnSCUserShopInfo(const msg::SCUserShopInfo& msg) { ShopGiftModel::Instance().OnSCUserShopInfo(&msg); }
void SCShopHandler::OnSCUserShopDiamondGiftbagUpdate(const msg::SCUserShopDiamondGiftbagUpdate& msg) {
    ShopGiftModel::Instance().OnSCUserShopDiamondGiftbagUpdate(&msg);
}
void SCShopHandler::OnSCBuyDiamondGiftbag(const msg::SCBuyDiamondGiftbag& msg) {
    ShopGiftModel::Instance().OnSCBuyDiamondGiftbag(&msg);
}
void SCShopHandler::OnSCBuyNoRechargeGift(const msg::SCBuyNoRechargeGift& msg) { ShopModel::Instance().OnSCBuyNoRechargeGift(msg); }
