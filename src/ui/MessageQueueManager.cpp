#include "ui/MessageQueueManager.h"

#include <algorithm>
#include <memory>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "ui/AppEngine.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

// How each kind shows: a gift check of `giftType` before its window, or its window alone (`giftType`
// 0), or a hand-written case (window 0).
struct KindInfo {
    MessageQueueType type;
    const char* name;
    int window;
    int giftType;
    bool withGiftId;
};

using T = MessageQueueType;
constexpr KindInfo kKinds[] = {
    {T::ChristmasGift, "ChristmasGift", 2511, 801, false},
    {T::CalendarGift, "CalendarGift", 2516, 1101, false},
    {T::NewbieGift, "NewbieGift", 0, 0, false},
    {T::CarnivalGift, "CarnivalGift", 2520, 308, false},
    {T::NewYearsGift, "NewYearsGift", 2512, 901, false},
    {T::VipGift, "VipGift", 0, 0, false},
    {T::Diamond1Gift, "Diamond1Gift", 2502, 301, true},
    {T::Diamond2Gift, "Diamond2Gift", 2503, 302, true},
    {T::Diamond3Gift, "Diamond3Gift", 2504, 303, true},
    {T::Diamond4Gift, "Diamond4Gift", 2505, 304, true},
    {T::TalentGift, "TalentGift", 2513, 305, false},
    {T::ElementGift, "ElementGift", 2514, 306, false},
    {T::MonthlyGift, "MonthlyGift", 2517, 307, false},
    {T::MopItemGift, "MopItemGift", 2508, 401, false},
    {T::HeroAscendedGift, "HeroAscendedGift", 2506, 501, true},
    {T::CollectionGift, "CollectionGift", 2507, 601, false},
    {T::DuplexGift, "DuplexGift", 2518, 1001, false},
    {T::AllianceShareGift, "AllianceShareGift", 2523, 1002, false},
    {T::SpringFestivalGift, "SpringFestivalGift", 2515, 602, false},
    {T::HeroTrainGift, "HeroTrainGift", 2509, 701, true},
    {T::HeroGift, "HeroGift", 2510, 702, true},
    {T::SevenDaysGift, "SevenDaysGift", 2519, 1601, false},
    {T::NewLoginGift, "NewLoginGift", 2522, 1006, false},
    {T::FirstRechargeGift, "FirstRechargeGift", 2524, 0, false},
    {T::WheelSurf, "WheelSurf", 4001, 0, false},
    {T::PointsStore, "PointsStore", 1990, 0, false},
    {T::AllianceTitanHuntResults, "AllianceTitanHuntResults", 1814, 0, false},
    {T::AllianceWarResults, "AllianceWarResults", 1820, 0, false},
    {T::BindAccount, "BindAccount", 0, 0, false},
    {T::PVP, "PVP", 1905, 0, false},
    {T::AllianceJoin, "AllianceJoin", 0, 0, false},
    {T::AllianceKickedOut, "AllianceKickedOut", 0, 0, false},
    {T::VipPast, "VipPast", 0, 0, false},
    {T::VipRenew, "VipRenew", 0, 0, false},
    {T::Summon, "Summon", 0, 0, false},
    {T::Invite, "Invite", 0, 0, false},
    {T::Invited, "Invited", 0, 0, false},
    {T::MonthRace, "MonthRace", 0, 0, false},
    {T::MonthRaceReward, "MonthRaceReward", 0, 0, false},
    {T::MonthRacePassReward, "MonthRacePassReward", 0, 0, false},
    {T::Rate, "Rate", 2601, 0, false},
    {T::GrowthFund, "GrowthFund", 1523, 0, false},
};

const KindInfo* kindOf(MessageQueueType type) {
    for (const auto& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

constexpr int kNewbieGiftType = 1;  // GiftType NewbieGift
constexpr int kNewbieWindow = 2501;

void shownOffer(int sn) { MessageQueueManager::Models().SpecialSellShowCollection(sn, true, false, false, false, false); }

}  // namespace

const char* MessageQueueTypeName(MessageQueueType type) {
    const KindInfo* kind = kindOf(type);
    return kind ? kind->name : "";
}

MessageQueueManager::Hooks& MessageQueueManager::Models() {
    static Hooks hooks;
    return hooks;
}

std::optional<MessageQueueType> MessageQueueManager::KindOpening(int windowId) {
    if (windowId == kNewbieWindow) return T::NewbieGift;
    for (const KindInfo& kind : kKinds)
        if (kind.window != 0 && kind.window == windowId) return kind.type;
    return std::nullopt;
}

int MessageQueueManager::SortMessage(MessageQueueType t1, MessageQueueType t2) {
    if (t1 == t2) return 0;
    return t1 > t2 ? 1 : -1;
}

void MessageQueueManager::AddMessage(MessageQueueType type, bool isCheck, std::optional<Data> data) {
    if (IsContainKey(type)) {
        // A re-login queues again every kind its first login queued: once a kind is enough to say.
        if (duplicatesTold.insert(type).second)
            engine::EngineLog::Error(engine::Format("#Error#contains this type, ==={0}", MessageQueueTypeName(type)));
    } else {
        messageList.push_back(type);
        std::stable_sort(messageList.begin(), messageList.end(),
                         [](MessageQueueType a, MessageQueueType b) { return SortMessage(a, b) < 0; });
        if (data) messageDataDict[type] = std::move(*data);
    }
    if (isCheck) CheckMessageQueue(0);
}

void MessageQueueManager::CheckMessageQueue(int) {
    if (AppEngine::GuideManagerIsGuide()) return;
    OrbexUtil::SetFrameOut(2, [this] { attempt(); });
}

void MessageQueueManager::attempt() {
    // Without the screen and window managers (a tool, a test of the models) no pop-up can show.
    if (!UIOneManager::Navigator || !UITwoManager::Navigator) return;
    // The guide may have started while the attempt waited (a login's fade, then its first step):
    // a pop-up must not stand over the step the guide points at.
    if (AppEngine::GuideManagerIsGuide()) return;
    // A fade that is covering the screen is a switch under way: home may be about to give way to the
    // screen the player asked for, and a pop-up opened now would stand over that one. Ask again once
    // the switch has settled.
    if (const TransitionsState fade = BlackTransitionsManager::Instance().State();
        fade == TransitionsState::Showing || fade == TransitionsState::Open) {
        OrbexUtil::SetFrameOut(2, [this] { attempt(); });
        return;
    }
    if (!UIOneManager::IsActive(ScreenType::HOME_SCREEN) || UITwoManager::CurrentWindow() >= 0) return;
    if (messageList.empty()) return;
    MessageQueueType first = messageList.front();
    MessageTip(first);
    RemoveMessage(first);
}

void MessageQueueManager::CheckMessageQueue(MessageQueueType type) {
    if (!messageDataDict.count(type)) return;
    MessageTip(type);
    RemoveMessage(type);
}

void MessageQueueManager::RemoveMessage(MessageQueueType type) {
    messageList.erase(std::remove(messageList.begin(), messageList.end(), type), messageList.end());
    messageDataDict.erase(type);
}

bool MessageQueueManager::IsContainKey(MessageQueueType type) const {
    return std::find(messageList.begin(), messageList.end(), type) != messageList.end();
}

void MessageQueueManager::Clear() {
    messageList.clear();
    messageDataDict.clear();
}

const MessageQueueManager::Data* MessageQueueManager::dataOf(MessageQueueType type) const {
    auto found = messageDataDict.find(type);
    return found == messageDataDict.end() || found->second.empty() ? nullptr : &found->second;
}

void MessageQueueManager::MessageTip(MessageQueueType type) {
    const KindInfo* kind = kindOf(type);
    if (!kind) return;
    if (kind->giftType != 0) return giftCheck(kind->giftType, kind->window, kind->withGiftId);
    if (kind->window != 0) return UITwoManager::ShowWindow(kind->window);
    switch (type) {
        case T::NewbieGift: return newbieGift();
        case T::AllianceJoin:
        case T::AllianceKickedOut: {
            const Data* data = dataOf(type);
            return Models().ShowAllianceTwiceNotarize(data ? (*data)[0] : std::any{});
        }
        case T::VipPast: return vipNotice(type, 2309, "VipPastTip_{0}_{1}");
        case T::VipRenew: return vipNotice(type, 2310, "VipRenewTip_{0}_{1}");
        case T::Summon: return summonFirst();
        case T::Invite: return invite();
        case T::Invited:
            UITwoManager::ShowWindow(2901, param::Window_Friend{1});
            engine::SettingsStore::SetInt("SHOW_INVITE", 1);
            return;
        case T::MonthRace: return monthRace();
        case T::MonthRaceReward: {
            const Data* data = dataOf(type);
            return UITwoManager::ShowWindow(1324, data ? (*data)[0] : std::any{});
        }
        case T::MonthRacePassReward: return monthRacePassReward();
        default: return;  // kinds that show nothing
    }
}

void MessageQueueManager::giftCheck(int giftType, int windowId, bool withGiftId) {
    std::optional<int> sn = Models().GiftModelGetGift(giftType);
    if (!sn) return;
    shownOffer(*sn);
    if (withGiftId)
        UITwoManager::ShowWindow(windowId, param::GiftWindow{*sn});
    else
        UITwoManager::ShowWindow(windowId);
}

void MessageQueueManager::newbieGift() {
    std::vector<GiftPack> packs = Models().GiftModelGetGiftInfoList(kNewbieGiftType);
    if (packs.size() < 2) return;
    shownOffer(packs[0].sn);
    shownOffer(packs[1].sn);
    UITwoManager::ShowWindow(kNewbieWindow, param::Window_NewbieGift{packs[0].sn, packs[0].buyedAmount > 0 ? 1 : 0, packs[1].sn,
                                                            packs[1].buyedAmount > 0 ? 1 : 0});
}

void MessageQueueManager::vipNotice(MessageQueueType type, int windowId, const char* key) {
    const Data* data = dataOf(type);
    if (!data) return;
    const auto* expiry = std::any_cast<std::int64_t>(&(*data)[0]);
    if (!expiry) return;
    engine::SettingsStore::SetInt(engine::Format(key, Models().PlayerModelID(), *expiry), 1);
    UITwoManager::ShowWindow(windowId);
}

void MessageQueueManager::summonFirst() {
    std::vector<ConfSummonGroups::RowPtr> order;
    for (int sn : Models().SummonPools()) order.push_back(ConfSummonGroups::Get(sn));
    const ConfSummonGroups::RowPtr row = ConfSummonGroups::RecommendPool(order);
    if (!row || row->recommendHero < 1) return;
    ConfHero::RowPtr hero = ConfHero::Get(row->recommendHero);
    if (!hero) return;
    UITwoManager::ShowWindow(2106, param::Window_SummonFirst{row->recommendHero, hero, row});
}

void MessageQueueManager::invite() {
    const Data* data = dataOf(T::Invite);
    if (!data) return;
    const int* rewardType = std::any_cast<int>(&(*data)[0]);
    if (!rewardType) return;
    GlobalConstants::inviteType = *rewardType;
    if (*rewardType == 2) Models().LoadInviteCollection(430007);
    msg::CSGetInviteReward request;
    request.set_rtype(*rewardType);
    DialogServices::NetSend(request, true);
}

void MessageQueueManager::monthRace() {
    std::optional<MonthRaceQuest> race = Models().CurMonthRaceQuestInfo();
    if (!race || race->EndTime <= Models().CurrentTimestamp()) return;
    std::string key = engine::Format("Window_MonthRaceOpen_{0}", Models().PlayerModelID());
    if (engine::SettingsStore::GetInt(key, 0) != race->Id) return;
    UITwoManager::ShowWindow(1321, race->questInfo);
}

void MessageQueueManager::monthRacePassReward() {
    const Data* data = dataOf(T::MonthRacePassReward);
    if (!data) return;
    const auto* reward = std::any_cast<std::shared_ptr<const msg::SCAllPassReward>>(&(*data)[0]);
    if (!reward || !*reward) return;
    param::Window_ChapterBoxGetRewardScript record;
    record.FromType = param::Window_ChapterBoxGetRewardScript::FROM_DIAMOND_GIFT_BAG;
    record.TitleText = LanguageManager::Instance().GetLanguageText("event_quest_tier_completed_txt");
    if ((*reward)->has_dropinfo()) record.DDropInfo = std::shared_ptr<const msg::DDropInfo>(*reward, &(*reward)->dropinfo());
    UITwoManager::ShowWindow(2105, std::move(record));
}
