/*
 * Connects the gift windows and models to the rest of the program at start-up. Start registers the
 * message handlers, fills the callback slots through which the pop-up queue, the activity handler
 * and the HUD reach the models, and names a factory for the window classes; after that,
 * addTourStops describes how the windows are put on display for the tour. The stored lambdas look
 * their model up through Instance() when they are called, so they see its state at that moment and
 * not at start-up. Start keeps no record of having run and is written to be called once.
 */
#include "features/gifts/GiftsFeature.h"

#include <any>
#include <memory>

#include "features/gifts/ActivityModel.h"
#include "features/gifts/CommonFlyManager.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/HeroAscendedGiftAwardItem.h"
#include "features/gifts/SCActivityHandler.h"
#include "features/gifts/SCGiftHandler.h"
#include "features/gifts/WheelModel.h"
#include "features/gifts/Window_AllianceShareGift.h"
#include "features/gifts/Window_CalendarGift.h"
#include "features/gifts/Window_ChristmasGift.h"
#include "features/gifts/Window_ConfirmGift.h"
#include "features/gifts/Window_FirstRechargeGift.h"
#include "features/gifts/Window_GiftFrame.h"
#include "features/gifts/Window_GrowthFundScript.h"
#include "features/gifts/Window_MultiOfferGift.h"
#include "features/gifts/Window_MonthlyGift.h"
#include "features/gifts/Window_NewLoginGift.h"
#include "features/gifts/Window_NewbieGift.h"
#include "features/gifts/Window_SevenDaysGift.h"
#include "features/gifts/Window_TarotDrawCard.h"
#include "features/gifts/Window_TarotRewardsRecord.h"
#include "features/gifts/Window_TarotSelect.h"
#include "features/gifts/Window_WheelSurfScript.h"
#include "features/ViewTour.h"
#include "engine/Selectable.h"
#include "features/hud/HudSources.h"
#include "net/MessageManger.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "shell/ViewClasses.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

void GiftsFeature::Start() {
    MessageManger::Add(std::make_unique<SCGiftHandler>());
    MessageManger::Add(std::make_unique<SCActivityHandler>());
    auto& queue = MessageQueueManager::Models();
    // The queue passes a plain int and gets back only the pack's sn, so it needs neither the gift
    // type nor the record. No held pack is reported as nullopt, which keeps it apart from any sn
    // value.
    queue.GiftModelGetGift.Install([](int giftType) -> std::optional<int> {
        const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(GiftType{giftType});
        if (!gift) return std::nullopt;
        return gift->sn();
    });
    // Two values are copied out of each record, in the order the model lists them, so the queue
    // holds no reference into the gift data. A type without packs gives an empty list.
    queue.GiftModelGetGiftInfoList.Install([](int giftType) {
        std::vector<MessageQueueManager::GiftPack> packs;
        for (const msg::DGiftInfo& gift : GiftModel::Instance().GetGiftInfoList(GiftType{giftType}))
            packs.push_back({gift.sn(), gift.buyedamount()});
        return packs;
    });
    HudSources::CheckAllGiftMessageTip = [] { GiftModel::Instance().CheckAllMessageTip(); };
    installActivityModels();
    HeroAscendedGiftAwardItem::Register();
    // One class serves every entry of its member table, and the name picks the entry. The factory
    // captures the entry by reference and may run long after this loop, so Members() must hand out
    // a table that outlives it; the same holds for the two loops below.
    for (const auto& member : Window_GiftFrame::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_GiftFrame>(member); });
    for (const auto& member : Window_MultiOfferGift::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_MultiOfferGift>(member); });
    for (const auto& member : Window_ConfirmGift::Members())
        ViewClasses::Add(member.className, [&member] { return std::make_shared<Window_ConfirmGift>(member); });
    // These windows have no member table, so the class alone is enough to build one.
    ViewClasses::Add<Window_NewbieGift>("Window_NewbieGift");
    ViewClasses::Add<Window_MonthlyGift>("Window_MonthlyGift");
    ViewClasses::Add<Window_AllianceShareGift>("Window_AllianceShareGift");
    ViewClasses::Add<Window_WheelSurfScript>("Window_WheelSurfScript");
    ViewClasses::Add<Window_CalendarGift>("Window_CalendarGift");
    ViewClasses::Add<Window_ChristmasGift>("Window_ChristmasGift");
    ViewClasses::Add<Window_SevenDaysGift>("Window_SevenDaysGift");
    ViewClasses::Add<Window_NewLoginGift>("Window_NewLoginGift");
    ViewClasses::Add<Window_TarotSelect>("Window_TarotSelect");
    ViewClasses::Add<Window_TarotDrawCard>("Window_TarotDrawCard");
    ViewClasses::Add<Window_FirstRechargeGift>("Window_FirstRechargeGift");
    ViewClasses::Add<Window_TarotRewardsRecord>("Window_TarotRewardsRecord");
    ViewClasses::Add<Window_GrowthFundScript>("Window_GrowthFundScript");
    addTourStops();
}

void GiftsFeature::installActivityModels() {
    // The handler calls these slots instead of the models, and each lambda passes its arguments on
    // unchanged. Calendar and tarot messages go to ActivityModel, lucky wheel messages to
    // WheelModel.
    auto& models = SCActivityHandler::Model();
    models.OnSCCalendarGiftInit.Install([](std::int32_t sn, std::int32_t type, std::int64_t end, std::int64_t start,
                                           const std::vector<msg::DDailyGrid>& grids) {
        ActivityModel::Instance().OnSCCalendarGiftInit(sn, type, end, start, grids);
    });
    models.OnSCCalendarGiftUpdate.Install([](const std::vector<msg::DDailyGrid>& grids) { ActivityModel::Instance().OnSCCalendarGiftUpdate(grids); });
    models.OnSCActivityClose.Install([](std::int32_t sn) { ActivityModel::Instance().OnSCActivityClose(sn); });
    models.SCActivityTarotInit.Install([](const msg::SCActivityTarotInit& m) { ActivityModel::Instance().SCActivityTarotInit(m); });
    models.SCActivityTarotUpdate.Install([](const msg::SCActivityTarotUpdate& m) { ActivityModel::Instance().SCActivityTarotUpdate(m); });
    models.OpenTarot.Install([] { ActivityModel::Instance().OpenTarot(); });
    models.ClearSelectRewardList.Install([] { ActivityModel::Instance().ClearSelectRewardList(); });
    models.OnScLuckyWheelReward.Install([](const msg::SCLuckyWheelReward& m) { WheelModel::Instance().OnScLuckyWheelReward(m); });
    models.OnSCLuckyWheelInit.Install([](const msg::SCLuckyWheelInit& m) { WheelModel::Instance().OnSCLuckyWheelInit(m); });
    models.OnSCLuckyWheelUpdate.Install([](const msg::SCLuckyWheelUpdate& m) { WheelModel::Instance().OnSCLuckyWheelUpdate(m); });
    // The HUD's calendar and tarot buttons.
    HudSources::GiftEndTime = [](int type) { return ActivityModel::Instance().GetGiftEndTime(static_cast<ActivityType>(type)); };
    // Hands the HUD just the sn of today's grid. The look-up may find none, and 0 then stands for
    // "no grid today".
    HudSources::TodayGridSn = [](int type) {
        const msg::DDailyGrid* today = ActivityModel::Instance().GetTodayGrid(static_cast<ActivityType>(type));
        return today ? today->sn() : 0;
    };
    // Statuses keep the order of the grids, so a position in the result is the position of its
    // grid. An activity without grids gives an empty list, not an error.
    HudSources::GridStatuses = [](int type) {
        std::vector<int> statuses;
        if (const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(static_cast<ActivityType>(type)))
            for (const msg::DDailyGrid& g : *grids) statuses.push_back(g.status());
        return statuses;
    };
    HudSources::TarotEndTime = [] { return ActivityModel::Instance().tarotEndTime; };
    HudSources::OpenTarot = [] { ActivityModel::Instance().OpenTarot(); };
}

// The tour opens each pop-up as its opener does: the single-offer ones with the first held pack of
// their kind, the others without data; a kind the sample player holds no pack of is passed over
// (or closes at once).
void GiftsFeature::addTourStops() {
    // The pack is looked up when the stop is visited, not here, so packs gained or lost since
    // start-up count. The lambda keeps a reference to the table entry, under the same lifetime
    // rule as the window factories.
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
                       // The pop-up takes a pair of packs, so with fewer than two held the stop
                       // opens nothing and packs[1] is not read.
                       const auto packs = GiftModel::Instance().GetGiftInfoList(GiftType::NewbieGift);
                       if (packs.size() < 2) return;
                       // Each pack goes in as its sn and a bought flag, which is 1 for any
                       // positive count: bought amounts of 0 and 3 become 0 and 1.
                       UITwoManager::ShowWindow(Window_NewbieGift::Id,
                                                std::any(Window_NewbieGift::Param{packs[0].sn(), packs[0].buyedamount() > 0 ? 1 : 0,
                                                                                  packs[1].sn(), packs[1].buyedamount() > 0 ? 1 : 0}));
                   },
                   {}, 20});
    // The id is captured by value, since the parameter is gone by the time the tour runs the
    // lambda.
    const auto withoutData = [](int id, const char* className) {
        ViewTour::Add({id, className, [id] { UITwoManager::ShowWindow(id); }, {}, 20});
    };
    for (const auto& member : Window_MultiOfferGift::Members()) withoutData(member.id, member.className);
    for (const auto& member : Window_ConfirmGift::Members()) withoutData(member.id, member.className);
    withoutData(Window_MonthlyGift::Id, "Window_MonthlyGift");
    withoutData(Window_AllianceShareGift::Id, "Window_AllianceShareGift");
    withoutData(Window_WheelSurfScript::Id, "Window_WheelSurfScript");
    withoutData(Window_CalendarGift::Id, "Window_CalendarGift");
    withoutData(Window_ChristmasGift::Id, "Window_ChristmasGift");
    withoutData(Window_SevenDaysGift::Id, "Window_SevenDaysGift");
    withoutData(Window_NewLoginGift::Id, "Window_NewLoginGift");
    withoutData(Window_FirstRechargeGift::Id, "Window_FirstRechargeGift");
    // The pick window with the first group's picks made and one of the second's, so a full and a
    // short group show side by side.
    ViewTour::Add({Window_TarotSelect::Id, "Window_TarotSelect",
                   [] {
                       ActivityModel& model = ActivityModel::Instance();
                       // Picks are made only while the state is None; in any other state the stop
                       // leaves the model alone and opens no window.
                       if (model.tarotState != ActivityModel::TarotState::None) return;
                       const auto groups = model.GetRewardGroupDict();
                       // Both limits apply, so short data is read no further than it goes: groups
                       // of 5 and 4 rewards get 3 picks and 1, while a first group of 2 rewards
                       // gets just 2. The picks go into the live model before the window opens, so
                       // it finds them there.
                       for (std::size_t g = 0; g < groups.size() && g < 2; ++g)
                           for (std::size_t i = 0; i < groups[g].second.size() && i < (g == 0 ? 3u : 1u); ++i)
                               model.SetSelectRewardList(1, groups[g].second[i].sn());
                       UITwoManager::ShowWindow(Window_TarotSelect::Id);
                   },
                   {}, 20});
    // The table as the picks leave it: the groups' first rewards picked, the server's answer opening it.
    ViewTour::Add({Window_TarotDrawCard::Id, "Window_TarotDrawCard",
                   [] {
                       const ActivityModel& model = ActivityModel::Instance();
                       // Once the state has left None there is nothing to pick, and the table is
                       // opened directly. Otherwise the picks below are sent and no window is
                       // opened from here.
                       if (model.tarotState != ActivityModel::TarotState::None) return model.OpenTarot();
                       msg::CSActivityTarotSelectPool picks;
                       for (const auto& [group, rows] : model.GetRewardGroupDict()) {
                           // Each group contributes as many rewards as its configured count
                           // allows, taken from the front. A count of 2 with 5 rewards sends the
                           // first two, a count of 4 with 3 rewards sends all three, and a group
                           // without a count row sends none.
                           const auto* conf = model.GetGroupCountConfig(group);
                           for (std::size_t i = 0; conf && i < rows.size() && static_cast<std::int32_t>(i) < conf->count(); ++i)
                               picks.add_selectsns(rows[i].sn());
                       }
                       // All groups travel in one message, so it is sent after the loop and not
                       // once per group.
                       Functions::Net::Send(picks, true);
                   },
                   {}, 40});
    // The record in a running cycle: the table started and two cards turned, so it shows turned
    // rewards and the picks still face down.
    ViewTour::Add({Window_TarotRewardsRecord::Id, "Window_TarotRewardsRecord",
                   [] {
                       // The start and the two card turns are sent only from the Select state. In
                       // any other state the record opens with whatever the model already holds,
                       // and a second visit does not start the table again.
                       if (ActivityModel::Instance().tarotState == ActivityModel::TarotState::Select) {
                           msg::CSActivityTarotStart start;
                           Functions::Net::Send(start, true);
                           // The start message has to go out before these, because cards are
                           // turned on a started table. Each card is its own message.
                           for (std::int32_t card : {1, 2}) {
                               msg::CSActivityTarotOpen open;
                               open.set_opensn(card);
                               Functions::Net::Send(open, true);
                           }
                       }
                       // The sends above do not give their results back here, so the window waits
                       // 0.3 seconds to let the answers reach the model first. The delay applies
                       // even when nothing was sent.
                       OrbexUtil::SetTimeOut(0.3f, [] { UITwoManager::ShowWindow(Window_TarotRewardsRecord::Id); });
                   },
                   {}, 60});
    // The table with a reward flying from its first card to the gem counter: ten icons a tenth of a
    // second apart, so some are on their way whatever the frames' pace.
    ViewTour::Add({Window_TarotDrawCard::Id, "Window_TarotDrawCard_Flying",
                   [] {
                       // This stop shares its window id with the earlier table stop; only the name
                       // sets the two apart.
                       ActivityModel::Instance().OpenTarot();
                       // The card and the counter are looked up once the window is open, because
                       // their positions come from its view.
                       ViewTour::WhenOpen([] {
                           auto* table = UITwoManager::GetWindow(Window_TarotDrawCard::Id);
                           // Every step of the look-up may come back null: the window, its view,
                           // then each path. A missing piece passes null along, and the flight is
                           // played only when both ends were found.
                           engine::Transform* root = table && table->ViewRoot() ? &table->ViewRoot()->transform() : nullptr;
                           engine::Transform* card = root ? root->Find("Rect_Middle/ItemParent/item1") : nullptr;
                           engine::Transform* gem = root ? root->Find("Rect_Top/Rect_Gem/GemBtn") : nullptr;
                           if (card && gem) CommonFlyManager::Instance().Play(card->position(), gem->position(), 2, 1, 3, 10, nullptr);
                       });
                   },
                   {}, 30});
    // Registered like the other windows that open without data.
    withoutData(Window_GrowthFundScript::Id, "Window_GrowthFundScript");
    // The wheel after a single spin, its animation skipped: the reward window over the stopped wheel.
    ViewTour::Add({Window_WheelSurfScript::Id, "Window_WheelSurfScript_Spun",
                   [] {
                       UITwoManager::ShowWindow(Window_WheelSurfScript::Id);
                       ViewTour::WhenOpen([] {
                           // The window list returns the general window type, so the cast is
                           // needed to reach Spin. It gives null for a missing window, and the
                           // stop then ends without spinning.
                           auto* wheel = dynamic_cast<Window_WheelSurfScript*>(UITwoManager::GetWindow(Window_WheelSurfScript::Id));
                           if (!wheel || !wheel->ViewRoot()) return;
                           // The toggle is set before Spin so that the spin starts with the skip
                           // already chosen. SetIsOnWithoutNotify changes the toggle without
                           // running its change listeners, and a view lacking this path still
                           // spins, with the toggle as it was.
                           if (engine::Transform* jump = wheel->ViewRoot()->transform().Find("Rect_Rotary/JumpIsOn/Toggle"))
                               if (auto* toggle = jump->gameObject().GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(true);
                           wheel->Spin(0);
                       });
                   },
                   [] {
                       // This stop brings its own closing step, where the others leave it empty,
                       // because the spin can leave more than the wheel on screen. The wheel is
                       // hidden last.
                       UITwoManager::HideWindow(2105);
                       UITwoManager::HideWindow(Window_WheelSurfScript::Id);
                   },
                   60});
}
