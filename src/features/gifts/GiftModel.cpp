/*
 * Keeps the player's gift packs and avatar shop offers in step with the server's pushes and
 * decides when a pack's pop-up is queued. An init rebuilds the pack list and an update patches it;
 * both pass new packs through CheckAddMessageTip, then notify the interface. That check reads the
 * pack's sell row and a stored time stamp per player and pack type, so packs of one type share a
 * cooldown. The look-ups join held packs with their sell rows, and reward records fall back to the
 * drop table when the server sent none.
 */
#include "features/gifts/GiftModel.h"

#include <algorithm>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfSell.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/HongDianManager.h"
#include "ui/HongDianType.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"

namespace {

void Updated() { NotificationManager::Instance().Notify("ApplicationCMD_MAIN_UI_GIFT_UPDATE"); }

// The lowest player level at which an alliance share pack may queue its pop-up.
constexpr std::int32_t kAllianceShareLevel = 4;

}  // namespace

GiftModel& GiftModel::Instance() {
    static GiftModel model;
    return model;
}

// A type that falls to the default queues nothing, though CheckAddMessageTip still stamps its
// cooldown.
std::optional<MessageQueueType> GiftModel::QueueTypeOf(GiftType type) {
    using Q = MessageQueueType;
    switch (type) {
        case GiftType::NewbieGift: return Q::NewbieGift;
        case GiftType::VipGift: return Q::VipGift;
        case GiftType::Diamond1Gift: return Q::Diamond1Gift;
        case GiftType::Diamond2Gift: return Q::Diamond2Gift;
        case GiftType::Diamond3Gift: return Q::Diamond3Gift;
        case GiftType::Diamond4Gift: return Q::Diamond4Gift;
        case GiftType::TalentGift: return Q::TalentGift;
        case GiftType::ElementGift: return Q::ElementGift;
        case GiftType::MonthlyGift: return Q::MonthlyGift;
        case GiftType::CarnivalGift: return Q::CarnivalGift;
        case GiftType::MopItemGift: return Q::MopItemGift;
        case GiftType::HeroAscendedGift: return Q::HeroAscendedGift;
        case GiftType::CollectionGift: return Q::CollectionGift;
        case GiftType::SpringFestivalGift: return Q::SpringFestivalGift;
        case GiftType::HeroTrainGift: return Q::HeroTrainGift;
        case GiftType::HeroGift: return Q::HeroGift;
        case GiftType::ChristmasGift: return Q::ChristmasGift;
        case GiftType::NewYearsGift: return Q::NewYearsGift;
        case GiftType::DuplexGift: return Q::DuplexGift;
        case GiftType::AllianceShareGift: return Q::AllianceShareGift;
        case GiftType::NewLoginGift: return Q::NewLoginGift;
        case GiftType::FirstRechargeGift: return Q::FirstRechargeGift;
        case GiftType::CalendarGift: return Q::CalendarGift;
        case GiftType::SenvenDaysGift: return Q::SevenDaysGift;
        default: return std::nullopt;
    }
}

// The pointer leads into `gifts`, so adding or erasing a pack can invalidate it; use it at once
// and don't keep it.
msg::DGiftInfo* GiftModel::held(std::int32_t sn) {
    auto it = std::find_if(gifts.begin(), gifts.end(), [sn](const msg::DGiftInfo& g) { return g.sn() == sn; });
    return it == gifts.end() ? nullptr : &*it;
}

void GiftModel::OnSCGiftInit(const msg::SCGiftInit& msg) {
    gifts.clear();
    for (const msg::DGiftInfo& gift : msg.giftinfos()) {
        // A second record of one sn replaces the first: the server's later word holds.
        if (msg::DGiftInfo* known = held(gift.sn())) *known = gift;
        else gifts.push_back(gift);
        // Honours the cooldown, so receiving the full list again soon after does not queue the
        // same pop-ups again. Two packs of one type in one init also share it: the first stamps
        // the type, and the second is then held back by any push time of 0 or more.
        CheckAddMessageTip(gift, true);
    }
    isDis = GetGift(GiftType::GrowthFundGift) == nullptr;
    Updated();
}

// Applies adds, then changes, then removals, so an sn that is both changed and removed in one push
// ends up gone.
void GiftModel::OnSCGiftUpdate(const msg::SCGiftUpdate& msg) {
    for (const msg::DGiftInfo& gift : msg.adds()) {
        // An add for a pack already held is ignored, leaving the held record as it was and
        // queueing no pop-up; new contents for it come through the mods.
        if (held(gift.sn())) continue;
        gifts.push_back(gift);
        // A pack added during play skips the cooldown check but still writes the stamp, which
        // holds back later checked calls for its type.
        CheckAddMessageTip(gift, false);
    }
    // A change to a pack not held adds it at the end, without a pop-up.
    for (const msg::DGiftInfo& gift : msg.mods())
        if (msg::DGiftInfo* known = held(gift.sn())) *known = gift;
        else gifts.push_back(gift);
    for (std::int32_t sn : msg.dels())
        std::erase_if(gifts, [sn](const msg::DGiftInfo& g) { return g.sn() == sn; });
    Updated();
}

void GiftModel::CheckAddMessageTip(const msg::DGiftInfo& gift, bool checkDiffTime) {
    const auto& row = ConfSell::Get(gift.sn());
    if (!row) return;
    // A pack bought to its limit queues its kind as any other: which packs stay open is the
    // server's to say (it drops a closed one), the window shows a sold-out one as sold out, and an
    // ended pack keeps the kinds after it in their order in the queue.
    const std::string key = ConfSell::PopUpKey(PlayerModel::Instance().ID, row->type);
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    // The limit itself still holds back: with a stamp of 1000 and a push time of 3600, a check at
    // 4600 returns and one at 4601 goes on.
    if (checkDiffTime && now - ConfSell::PopUpStamp(key) <= row->pushTime) return;
    const GiftType type{row->type};
    // Returns before the stamp is written, so a player below the level does not use up the
    // cooldown and a later check can queue the pack.
    if (type == GiftType::AllianceShareGift && PlayerModel::Instance().Level < kAllianceShareLevel) return;
    if (const auto queue = QueueTypeOf(type)) MessageQueueManager::Instance().AddMessage(*queue, false);
    ConfSell::SetPopUpStamp(key, now);
}

void GiftModel::CheckAllMessageTip() {
    // A copy: queueing never changes the packs, but the walk must not depend on that.
    const std::vector<msg::DGiftInfo> packs = gifts;
    for (const msg::DGiftInfo& gift : packs) CheckAddMessageTip(gift, true);
}

const msg::DGiftInfo* GiftModel::GetGift(std::int32_t giftId) const {
    // The cast only reuses the non-const search; held changes nothing, and the result goes out as
    // const.
    return const_cast<GiftModel*>(this)->held(giftId);
}

const msg::DGiftInfo* GiftModel::GetGift(GiftType type) const {
    for (const msg::DGiftInfo& gift : gifts)
        if (const auto& row = ConfSell::Get(gift.sn()); row && row->type == static_cast<std::int32_t>(type)) return &gift;
    return nullptr;
}

std::vector<msg::DGiftInfo> GiftModel::GetGiftInfoList(GiftType type) const {
    std::vector<ConfSell::OpenOffer> open;
    for (const msg::DGiftInfo& gift : gifts) open.push_back({gift.sn(), std::nullopt});
    std::vector<msg::DGiftInfo> out;
    // OffersOfKind picks the sns of this type and sets their order. The dereference relies on it
    // returning only sns taken from `open`, which all belong to held packs.
    for (std::int32_t sn : ConfSell::OffersOfKind(open, static_cast<std::int32_t>(type))) out.push_back(*GetGift(sn));
    return out;
}

std::vector<msg::DGiftInfo> GiftModel::atPosition(std::int32_t position) const {
    std::vector<msg::DGiftInfo> out;
    for (const msg::DGiftInfo& gift : gifts)
        if (const auto& row = ConfSell::Get(gift.sn()); row && row->position == position) out.push_back(gift);
    return out;
}

// Copies just the amounts the drop row yields; an absent one stays unset in the record instead of
// becoming 0.
msg::DDropInfo GiftModel::DropRecord(const ConfDrops& row, bool withTroops) {
    const ConfDrops::DropInfo info = row.ToDropInfo(withTroops);
    msg::DDropInfo record;
    if (info.diamond) record.set_diamond(*info.diamond);
    if (info.exp) record.set_exp(*info.exp);
    if (info.food) record.set_food(*info.food);
    if (info.iron) record.set_iron(*info.iron);
    if (info.farmer) record.set_farmer(*info.farmer);
    for (const ConfDrops::Bonus& entry : info.bonus) {
        msg::DBonus& bonus = *record.add_bonus();
        bonus.set_type(entry.type), bonus.set_amounttype(entry.amountType), bonus.set_amount(entry.amount);
    }
    return record;
}

std::optional<msg::DDropInfo> GiftModel::GetGiftDrop(std::int32_t sn) {
    // Asked first on each call, so a record sent by the server wins even when one built from the
    // tables is already cached.
    if (const msg::DGiftInfo* gift = GetGift(sn); gift && gift->has_dropinfo()) return gift->dropinfo();
    if (auto cached = giftDropDict.find(sn); cached != giftDropDict.end()) return cached->second;
    const auto& row = ConfSell::Get(sn);
    // A missing sell or drop row gives no result and is not cached, so the next call looks again.
    if (!row) return std::nullopt;
    const auto& drops = ConfDrops::Get(row->dropId);
    if (!drops) return std::nullopt;
    return giftDropDict.emplace(sn, DropRecord(*drops)).first->second;
}

// A null message empties the offers, and the notification goes out either way. Pointers handed out
// earlier by the AvatarGiftInfo getters must not be used after this.
void GiftModel::OnSCAvatarGiftUpdate(const msg::SCAvatarGiftUpdate* msg) {
    m_AvatarGiftInfos.clear();
    m_AvatarGiftInfoDict.clear();
    m_AvatarGiftInfo1.reset();
    m_AvatarGiftInfo2.reset();
    if (msg) {
        m_AvatarGiftInfos.assign(msg->gifts().begin(), msg->gifts().end());
        // The stable sort keeps the server's order among offers of equal location. The loop below
        // takes the first match, so each stall gets its offer with the lowest location: of stall 1
        // offers at locations 5 and 2, the one at 2 is kept.
        std::stable_sort(m_AvatarGiftInfos.begin(), m_AvatarGiftInfos.end(),
                         [](const auto& a, const auto& b) { return a.location() < b.location(); });
        for (const msg::DAvatarGiftInfo& offer : m_AvatarGiftInfos) {
            if (offer.stall() == 1 && !m_AvatarGiftInfo1) m_AvatarGiftInfo1 = offer;
            if (offer.stall() == 2 && !m_AvatarGiftInfo2) m_AvatarGiftInfo2 = offer;
            // emplace leaves an existing entry alone, so a repeated sn maps to the offer that
            // sorts first.
            m_AvatarGiftInfoDict.emplace(offer.sn(), offer);
        }
    }
    NotificationManager::Instance().Notify("ApplicationCMD_SCAvatarGiftUpdate");
}

// Acts only on a result of 0 for an offer still in the dictionary, and lights the badge that
// matches the bought photo's type; types other than 1 to 3 light none.
void GiftModel::OnSCBuyAvatarGift(const msg::SCBuyAvatarGift* msg) {
    if (!msg || msg->ret() != 0) return;
    const auto offer = m_AvatarGiftInfoDict.find(msg->sn());
    if (offer == m_AvatarGiftInfoDict.end()) return;
    const auto& photo = ConfHeadPhoto::Get(offer->second.goodssn());
    if (!photo) return;
    int badge = 0;
    switch (photo->type) {
        case 1: badge = HongDianType::YINGXIONGBG; break;
        case 2: badge = HongDianType::YINGXIONGXINGXIANG; break;
        case 3: badge = HongDianType::YINGXIONGDAOHANG; break;
        default: return;
    }
    HongDianManager::Instance().SetDianShu(badge, 1, 1);
}

// Drops the player's packs and offers without notifying anyone. The cached drop records stay,
// since they are built from table rows alone and hold nothing of the player's.
void GiftModel::Clear() {
    gifts.clear();
    MainUILeftGiftCount = 0;
    isDis = true;
    m_AvatarGiftInfos.clear();
    m_AvatarGiftInfoDict.clear();
    m_AvatarGiftInfo1.reset();
    m_AvatarGiftInfo2.reset();
}
