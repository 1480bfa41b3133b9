#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "engine/Sprite.h"
#include "protocol/schema/records.pb.h"
#include "protocol/schema/shop.pb.h"

// One diamond gift bag of the player: its stock, end time and drop rates. A change from the server
// makes a new record; windows holding an old one take the bag again to see it.
class DiamondGiftBagInfo {
public:
    std::int32_t Id = 0;
    std::int32_t BuyNum = 0;
    std::int64_t EndTime = 0;  // server seconds
    std::string DropDesc1;
    std::shared_ptr<const ::ConfGiftBag> m_ConfGiftBag;

    void SetDiamondGiftBagInfo(const msg::DShopGiftBag& bag);
    void SetDropDesc();

    const std::shared_ptr<const ::ConfGiftBag>& ConfGiftBag() const { return m_ConfGiftBag; }
    std::int32_t Priority() const { return m_ConfGiftBag ? m_ConfGiftBag->type : 0; }
    std::int32_t BuyMaxNum() const { return m_ConfGiftBag ? m_ConfGiftBag->limitNumber : 0; }
    bool IsSoldOut() const { return std::int64_t{BuyMaxNum()} - BuyNum < 1; }
    std::shared_ptr<const ::ConfGiftDrop> ConfGiftDrop() const;
    engine::SpritePtr IconSprite() const;
};

// The diamond gift bags the server offers the player, the bag pushed on the main screen's gift
// bag button, and the buy request with its reply. Main thread.
class ShopGiftModel {
public:
    static ShopGiftModel& Instance();

    std::shared_ptr<DiamondGiftBagInfo> PushDiamondGiftBagInfo;

    bool IsOpen() const { return !m_DiamondGiftBagInfoDict.empty(); }
    std::vector<std::shared_ptr<DiamondGiftBagInfo>> GetDiamondGiftBagInfos() const;
    std::shared_ptr<DiamondGiftBagInfo> Get(std::int32_t id) const;
    void CSUserShopInfo() {}
    void OnSCUserShopInfo(const msg::SCUserShopInfo* message);
    void SetDiamondGiftBagInfo(std::shared_ptr<DiamondGiftBagInfo> info);
    void OnSCUserShopDiamondGiftbagUpdate(const msg::SCUserShopDiamondGiftbagUpdate* message);
    void RemoveDiamondGiftBagInfo(std::int32_t id);
    void CSBuyDiamondGiftbag(std::int32_t giftId);
    void OnSCBuyDiamondGiftbag(const msg::SCBuyDiamondGiftbag* message);
    void Clear();

private:
    static std::shared_ptr<DiamondGiftBagInfo> Make(const msg::DShopGiftBag& bag);
    std::map<std::int32_t, std::shared_ptr<DiamondGiftBagInfo>> m_DiamondGiftBagInfoDict;
};
