#pragma once
#include "protocol/schema/shop.pb.h"
#include "state/HandlerTable.h"

// The gem buys, diamond gift bags and gem-priced gift packs, into ShopModel and ShopGiftModel. The
// gift packs' own pushes (2408 to 2412) belong to the gift packs' handler.
class SCShopHandler : public HandlerTable<SCShopHandler> {
public:
    SCShopHandler();
    void OnSCBuyShopItemResult(const msg::SCBuyShopItemResult& msg);
    void OnSCUserShopInfo(const msg::SCUserShopInfo& msg);
    void OnSCUserShopDiamondGiftbagUpdate(const msg::SCUserShopDiamondGiftbagUpdate& msg);
    void OnSCBuyDiamondGiftbag(const msg::SCBuyDiamondGiftbag& msg);
    void OnSCBuyNoRechargeGift(const msg::SCBuyNoRechargeGift& msg);
};
