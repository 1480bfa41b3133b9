/*
 * Declares four message methods and no fields of its own: constructing the handler binds them, and
 * each then forwards its message.
 */
#pragma once
#include "protocol/schema/shop.pb.h"
#include "state/HandlerTable.h"

// The gift-pack and avatar-offer pushes, into GiftModel.
class SCGiftHandler : public HandlerTable<SCGiftHandler> {
public:
    SCGiftHandler();

    void OnSCGiftInit(const msg::SCGiftInit& msg);
    void OnSCGiftUpdate(const msg::SCGiftUpdate& msg);
    void OnSCAvatarGiftUpdate(const msg::SCAvatarGiftUpdate& msg);
    void OnSCBuyAvatarGift(const msg::SCBuyAvatarGift& msg);
};
