/*
 * Binds the four gift messages to methods that forward them straight to the single GiftModel, with
 * no check or change of their own. A message's effect is thus decided entirely in the model.
 */
#include "features/gifts/SCGiftHandler.h"

#include "features/gifts/GiftModel.h"
#include "protocol/MsgDef.h"

SCGiftHandler::SCGiftHandler() {
    using D = msg::MsgDef;
    bind(D::SCGiftInit, &SCGiftHandler::OnSCGiftInit);
    bind(D::SCGiftUpdate, &SCGiftHandler::OnSCGiftUpdate);
    bind(D::SCAvatarGiftUpdate, &SCGiftHandler::OnSCAvatarGiftUpdate);
    bind(D::SCBuyAvatarGift, &SCGiftHandler::OnSCBuyAvatarGift);
}

void SCGiftHandler::OnSCGiftInit(const msg::SCGiftInit& msg) { GiftModel::Instance().OnSCGiftInit(msg); }
void SCGiftHandler::OnSCGiftUpdate(const msg::SCGiftUpdate& msg) { GiftModel::Instance().OnSCGiftUpdate(msg); }
// The two avatar messages are passed by address; taken from references, these pointers are never
// null.
void SCGiftHandler::OnSCAvatarGiftUpdate(const msg::SCAvatarGiftUpdate& msg) { GiftModel::Instance().OnSCAvatarGiftUpdate(&msg); }
void SCGiftHandler::OnSCBuyAvatarGift(const msg::SCBuyAvatarGift& msg) { GiftModel::Instance().OnSCBuyAvatarGift(&msg); }
