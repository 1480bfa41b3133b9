#include "features/gifts/SCGiftHandler.h"

#include <algorithm>
#include <memory>

#include "features/gifts/GiftModel.h"
#include "protocol/MsgDef.h"
#include "ui/NotificationManager.h"

namespace {
using D = msg::MsgDef;
void Updated() { NotificationManager::Instance().Notify("ApplicationCMD_MAIN_UI_GIFT_UPDATE"); }
}  // namespace

SCGiftHandler::SCGiftHandler() {
    bind(D::SCGiftInit, &SCGiftHandler::OnSCGiftInit);
    bind(D::SCGiftUpdate, &SCGiftHandler::OnSCGiftUpdate);
}

void SCGiftHandler::Start() { MessageManger::Add(std::make_unique<SCGiftHandler>()); }

void SCGiftHandler::OnSCGiftInit(const msg::SCGiftInit& msg) {
    GiftModel::Instance().gifts.assign(msg.giftinfos().begin(), msg.giftinfos().end());
    Updated();
}

void SCGiftHandler::OnSCGiftUpdate(const msg::SCGiftUpdate& msg) {
    auto& gifts = GiftModel::Instance().gifts;
    const auto bySn = [&gifts](std::int32_t sn) {
        return std::find_if(gifts.begin(), gifts.end(), [sn](const msg::DGiftInfo& g) { return g.sn() == sn; });
    };
    for (std::int32_t sn : msg.dels())
        if (auto it = bySn(sn); it != gifts.end()) gifts.erase(it);
    for (const msg::DGiftInfo& gift : msg.mods())
        if (auto it = bySn(gift.sn()); it != gifts.end()) *it = gift;
        else gifts.push_back(gift);
    for (const msg::DGiftInfo& gift : msg.adds())
        if (auto it = bySn(gift.sn()); it != gifts.end()) *it = gift;
        else gifts.push_back(gift);
    Updated();
}
