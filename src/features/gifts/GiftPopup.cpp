#include "features/gifts/GiftPopup.h"

#include "features/shop/ShopModel.h"
#include "foundation/RunTimer.h"
#include "shell/DataCollectionManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"

namespace {
constexpr const char* kGiftUpdate = "ApplicationCMD_MAIN_UI_GIFT_UPDATE";
}  // namespace

void GiftPopup::Listen(bool giftUpdates) {
    if (listening_) return;
    listening_ = true;
    giftUpdates_ = giftUpdates;
    RunTimer::Instance()->OnUpdate.Add({this, &GiftPopup::tick});
    if (giftUpdates_) NotificationManager::Instance().Add(kGiftUpdate, MsgCallbackForVoid(this, &GiftPopup::giftUpdate));
}

void GiftPopup::StopListening() {
    if (!listening_) return;
    listening_ = false;
    RunTimer::Instance()->OnUpdate.Remove({this, &GiftPopup::tick});
    if (giftUpdates_) NotificationManager::Instance().Remove(kGiftUpdate, MsgCallbackForVoid(this, &GiftPopup::giftUpdate));
}

void GiftPopup::Hide(bool dispose) {
    StopListening();
    DialogWindow::Hide(dispose);
}

void GiftPopup::OnClose() {
    DialogWindow::OnClose();
    StopListening();
    MessageQueueManager::Instance().CheckMessageQueue(id_);
}

void GiftPopup::ReportBuy(const ShopGemsItem& item, std::int32_t sellSn, bool payEntry) {
    auto& analytics = DataCollectionManager::Instance();
    if (payEntry) analytics.EnterPayDataCollection(50101, item.productId, "");
    analytics.SpecialSellBuyCollection(item.sn);
    if (sellSn != 0) analytics.SpecialSellShowCollection(sellSn, false, false, false, true, false);
}

void GiftPopup::ReportClose(std::int32_t sellSn) {
    DataCollectionManager::Instance().SpecialSellShowCollection(sellSn, false, false, true, false, false);
}
