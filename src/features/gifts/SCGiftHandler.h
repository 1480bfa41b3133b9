#pragma once
#include "protocol/schema/shop.pb.h"
#include "state/HandlerTable.h"

// The gift-pack pushes, into GiftModel.
class SCGiftHandler : public HandlerTable<SCGiftHandler> {
public:
    SCGiftHandler();
    static void Start();

    void OnSCGiftInit(const msg::SCGiftInit& msg);
    void OnSCGiftUpdate(const msg::SCGiftUpdate& msg);
};
