#include "features/gifts/GiftsFeature.h"

#include <any>
#include <memory>

#include "features/gifts/GiftModel.h"
#include "features/gifts/SCActivityHandler.h"
#include "features/gifts/SCGiftHandler.h"
#include "features/gifts/Window_AllianceShareGift.h"
#include "features/gifts/Window_ConfirmGift.h"
#include "features/gifts/Window_GiftFrame.h"
#include "features/gifts/Window_MultiOfferGift.h"
#include "features/gifts/Window_MonthlyGift.h"
#include "features/gifts/Window_NewbieGift.h"
#include "features/ViewTour.h"
#include "features/hud/HudSources.h"
#include "net/MessageManger.h"
#include "shell/ViewClasses.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

void GiftsFeature::Start() {
    MessageManger::Add(std::make_unique<SCGiftHandler>());
    MessageManger::Add(std::make_unique<SCActivityHandler>());
    auto& queue = MessageQueueManager::Models();
    queue.GiftModelGetGift.Install([](int giftType) -> std::optional<int> {
        const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(GiftType{giftType});
        if (!gift) return std::nullopt;
        return gift->sn();
    });
    queue.GiftModelGetGiftInfoList.Install([](int giftType) {
        std::vector<MessageQueueManager::GiftPack> packs;
        for (const msg::DGiftInfo& gift : GiftModel::Instance().GetGiftInfoList(GiftType{giftType}))
            packs.push_back({gift.sn(), gift.buyedamount()});
        return packs;
    });
    HudSources::CheckAllGiftMessageTip = [] { GiftModel::Instance().CheckAllMessageTip(); };
    for (const auto& member : Window_GiftFrame::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_GiftFrame>(member); });
    for (const auto& member : Window_MultiOfferGift::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_MultiOfferGift>(member); });
    for (const auto& member : Window_ConfirmGift::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_ConfirmGift>(member); });
    ViewClasses::Add<Window_NewbieGift>("Window_NewbieGift");
    ViewClasses::Add<Window_MonthlyGift>("Window_MonthlyGift");
    ViewClasses::Add<Window_AllianceShareGift>("Window_AllianceShareGift");
    addTourStops();
}

// The tour opens each pop-up as its opener does: the single-offer ones with the first held pack of
// their kind, the others without data; a kind the sample player holds no pack of is passed over
// (or closes at once).
void GiftsFeature::addTourStops() {
    for (const auto& member : Window_GiftFrame::Members()) {
        ViewTour::Add({member.id, member.className,
                       [&member] {
                           if (const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(member.giftType))
                               UITwoManager::ShowWindow(member.id, std::any(Window_GiftFrame::Param{gift->sn()}));
                       },
                       {}, 20});
    }
    // The newbie pop-up as the queue opens it: the first two newbie packs by priority.
    ViewTour::Add({Window_NewbieGift::Id, "Window_NewbieGift",
                   [] {
                       const auto packs = GiftModel::Instance().GetGiftInfoList(GiftType::NewbieGift);
                       if (packs.size() < 2) return;
                       UITwoManager::ShowWindow(Window_NewbieGift::Id,
                                                std::any(Window_NewbieGift::Param{packs[0].sn(), packs[0].buyedamount() > 0 ? 1 : 0,
                                                                                  packs[1].sn(), packs[1].buyedamount() > 0 ? 1 : 0}));
                   },
                   {}, 20});
    const auto withoutData = [](int id, const char* className) {
        ViewTour::Add({id, className, [id] { UITwoManager::ShowWindow(id); }, {}, 20});
    };
    for (const auto& member : Window_MultiOfferGift::Members()) withoutData(member.id, member.className);
    for (const auto& member : Window_ConfirmGift::Members()) withoutData(member.id, member.className);
    withoutData(Window_MonthlyGift::Id, "Window_MonthlyGift");
    withoutData(Window_AllianceShareGift::Id, "Window_AllianceShareGift");
}
