/*
 * Derives from HandlerTable with itself as the argument, which lets the constructor bind its own
 * member functions; the class adds no fields of its own.
 */
#pragma once
#include "protocol/schema/recharge.pb.h"
#include "state/HandlerTable.h"

// The order and recharge replies, into ShopModel.
class SCRechargeHandler : public HandlerTable<SCRechargeHandler> {
public:
    SCRechargeHandler();
    void OnSCRequestOrderId(const msg::SCRequestOrderId& msg);
    void OnSCRechargePackageList(const msg::SCRechargePackageList& msg);
    void OnSCRechargeSuccess(const msg::SCRechargeSuccess& msg);
    void OnSCRechargeSuccessVipAndGift(const msg::SCRechargeSuccessVipAndGift& msg);
};
