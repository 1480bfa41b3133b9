/*
 * Keeps the diamond gift bags the server offers in a map by id and turns its messages into
 * records, notifications and windows. A full list replaces the map, while an update adds, changes
 * and removes single bags; both build their records through Make. PushDiamondGiftBagInfo is a
 * second pointer beside the map, so changes and removals have to treat both places. A purchase is
 * a request and a later reply, which shows a window but leaves the map alone.
 */
#include "features/shop/ShopGiftModel.h"

#include <algorithm>
#include <any>

#include "config/tables/ConfDrops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/FeatureText.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kNotice = 1114;
}  // namespace

// ---- one bag

void DiamondGiftBagInfo::SetDiamondGiftBagInfo(const msg::DShopGiftBag& bag) {
    Id = bag.sn();
    BuyNum = bag.buynum();
    // Seconds left in milliseconds: an end past 2038 stays ahead of the 64-bit clock.
    EndTime = PlayerInfoModel::Instance().CurrentTimestamp64() + bag.lefttime() / 1000;
    // The leading :: reaches the table type, since inside this class ConfGiftBag names the
    // accessor. The row has to be set before SetDropDesc, which finds the drop through it.
    m_ConfGiftBag = ::ConfGiftBag::Get(Id);
    SetDropDesc();
}

// Goes from the bag's row to its drop row and on to the special drop, and gives null as soon as a
// row is missing or an id is 0 or less.
std::shared_ptr<const ::ConfGiftDrop> DiamondGiftBagInfo::ConfGiftDrop() const {
    if (!m_ConfGiftBag || m_ConfGiftBag->dropId <= 0) return nullptr;
    const auto& drops = ConfDrops::Get(m_ConfGiftBag->dropId);
    if (!drops || drops->specialDropID <= 0) return nullptr;
    return ::ConfGiftDrop::Get(drops->specialDropID);
}

void DiamondGiftBagInfo::SetDropDesc() {
    if (const auto drop = ConfGiftDrop()) DropDesc1 = drop->OddsText();
}

engine::SpritePtr DiamondGiftBagInfo::IconSprite() const {
    if (!m_ConfGiftBag || !DialogServices::GetIconSprite.IsInstalled()) return nullptr;
    // The row names an icon but not its set, so the sets are tried in this order and the first to
    // yield a sprite wins.
    for (IconType set : {IconType::Token, IconType::TroopsIcon, IconType::HeroTypeIcon, IconType::Item})
        if (engine::SpritePtr sprite = DialogServices::GetIconSprite(set, m_ConfGiftBag->icon)) return sprite;
    return nullptr;
}

// ---- the model

ShopGiftModel& ShopGiftModel::Instance() {
    static ShopGiftModel model;
    return model;
}

void ShopGiftModel::Clear() {
    m_DiamondGiftBagInfoDict.clear();
    PushDiamondGiftBagInfo.reset();
}

std::shared_ptr<DiamondGiftBagInfo> ShopGiftModel::Make(const msg::DShopGiftBag& bag) {
    auto info = std::make_shared<DiamondGiftBagInfo>();
    info->SetDiamondGiftBagInfo(bag);
    return info;
}

std::vector<std::shared_ptr<DiamondGiftBagInfo>> ShopGiftModel::GetDiamondGiftBagInfos() const {
    std::vector<std::shared_ptr<DiamondGiftBagInfo>> list;
    for (const auto& [id, info] : m_DiamondGiftBagInfoDict) list.push_back(info);
    // The map hands the bags over by rising id, and the stable sort keeps that order within one
    // priority: ids 4, 7, 9 with priorities 2, 1, 2 come out as 7, 4, 9. A bag without a config
    // row counts as priority 0.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    return list;
}

std::shared_ptr<DiamondGiftBagInfo> ShopGiftModel::Get(std::int32_t id) const {
    const auto it = m_DiamondGiftBagInfoDict.find(id);
    return it == m_DiamondGiftBagInfoDict.end() ? nullptr : it->second;
}

void ShopGiftModel::SetDiamondGiftBagInfo(std::shared_ptr<DiamondGiftBagInfo> info) {
    if (info) m_DiamondGiftBagInfoDict[info->Id] = std::move(info);
}

void ShopGiftModel::OnSCUserShopInfo(const msg::SCUserShopInfo* message) {
    // The reset stands before the null check, so a null message also drops the pushed bag while
    // the known bags stay.
    PushDiamondGiftBagInfo.reset();
    if (!message) {
        engine::EngineLog::Error("OnSCUserShopInfo data is null!");
        return;
    }
    m_DiamondGiftBagInfoDict.clear();
    for (const msg::DShopGiftBag& bag : message->diamondgiftbaglist()) SetDiamondGiftBagInfo(Make(bag));
    NotificationManager::Instance().Notify("ApplicationCMD_SHOP_GIFTBAG_UPDATE", *message);
}

void ShopGiftModel::OnSCUserShopDiamondGiftbagUpdate(const msg::SCUserShopDiamondGiftbagUpdate* message) {
    if (!message) {
        engine::EngineLog::Error("OnSCUserShopDiamondGiftbagUpdate data is null!");
        return;
    }
    std::vector<std::shared_ptr<DiamondGiftBagInfo>> added;
    for (const msg::DShopGiftBag& bag : message->adds()) {
        added.push_back(Make(bag));
        SetDiamondGiftBagInfo(added.back());
    }
    // Sorting first lets priority 1 win over 2 in the search below: added bags of 3, 2 and 1 push
    // the one of 1.
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    if (!added.empty()) {
        const auto pushed = std::find_if(added.begin(), added.end(),
                                         [](const auto& b) { return b->Priority() == 1 || b->Priority() == 2; });
        // With no such bag added, the earlier pushed one stays, and the notification carries it,
        // or null if there was none.
        if (pushed != added.end()) PushDiamondGiftBagInfo = *pushed;
        NotificationManager::Instance().Notify("ApplicationCMD_SHOP_GIFTBAG_SHOW_BUTTON", PushDiamondGiftBagInfo);
    }
    for (const msg::DShopGiftBag& bag : message->mods()) {
        auto info = Make(bag);
        // The pushed bag follows its changes: the button shows the stock and time of now.
        if (PushDiamondGiftBagInfo && PushDiamondGiftBagInfo->Id == info->Id) PushDiamondGiftBagInfo = info;
        SetDiamondGiftBagInfo(std::move(info));
    }
    // Removals run last, so an id that one message both adds and removes ends up gone.
    for (std::int32_t id : message->dels()) RemoveDiamondGiftBagInfo(id);
    // Both marks take the number of bags this message adds, so an update that just changes or
    // removes bags sets them to 0.
    HongDianManager::Instance().SetDianShu(701, message->adds_size(), 0);
    HongDianManager::Instance().SetDianShu(702, message->adds_size(), 0);
    NotificationManager::Instance().Notify("ApplicationCMD_SHOP_GIFTBAG_UPDATE", *message);
}

void ShopGiftModel::RemoveDiamondGiftBagInfo(std::int32_t id) {
    m_DiamondGiftBagInfoDict.erase(id);
    if (PushDiamondGiftBagInfo && PushDiamondGiftBagInfo->Id == id) PushDiamondGiftBagInfo.reset();
}

void ShopGiftModel::CSBuyDiamondGiftbag(std::int32_t giftId) {
    msg::CSBuyDiamondGiftbag request;
    request.set_sn(giftId);
    Functions::Net::Send(request, true);
}

void ShopGiftModel::OnSCBuyDiamondGiftbag(const msg::SCBuyDiamondGiftbag* message) {
    if (!message) return;
    if (message->ret() != 0) {
        engine::EngineLog::Error(engine::Format("购买钻石礼包失败：{0}", message->ret()));
        // A code without a text of its own still says the purchase failed.
        const char* key = message->ret() == 3 || message->ret() == 4 ? "sell_error_001" : "sell_error_003";
        Window_TwiceNotarizeScript::Param notice;
        notice.TitleID = feature_text::Lang("shop_main_ui_title_001");
        notice.InfoID = feature_text::Lang(key);
        notice.OKID = "UI_Window_HeroLevelUpResult_04";
        notice.OpenType = OpenTwiceNotarizeType::OneOK;
        UITwoManager::ShowWindow(kNotice, std::any(std::move(notice)));
        return;
    }
    // A bag without a config row gets no reward window, having no name for its title, but the
    // purchase is still reported below.
    if (const auto& row = ::ConfGiftBag::Get(message->sn())) {
        param::Window_ChapterBoxGetRewardScript reward;
        reward.FromType = param::Window_ChapterBoxGetRewardScript::FROM_DIAMOND_GIFT_BAG;
        reward.TitleText = feature_text::Lang(row->name);
        reward.DDropInfo = std::make_shared<msg::DDropInfo>(message->dropinfo());
        UITwoManager::ShowWindow(WindowType::Window_SummonBoxGetReward, std::any(std::move(reward)));
    }
    DataCollectionManager::Instance().GiftBagBuyCollection(message->sn());
}
