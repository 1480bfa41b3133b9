#pragma once
// The confirm-style gift pop-ups (2520, 2513, 2514, 2508): the first held pack of one gift type with
// its title, discount, stock, rewards, count-down and one confirm button. The carnival, talent and
// mop-up packs are ordered with real money; the element pack is bought for gems and, when they fall
// short, offers the way to the gem shop. Opened without data; redrawn on every gift change.
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftType.h"
#include "protocol/schema/records.pb.h"
#include "features/gifts/GiftPopup.h"

struct ShopGemsItem;

class Window_ConfirmGift : public GiftPopup {
public:
    enum class Kind { Carnival, Talent, Element, MopItem };
    struct Member {
        int id;
        const char* className;
        const char* templatePath;
        GiftType giftType;
        Kind kind;
        float scale;
    };
    static const std::vector<Member>& Members();

    explicit Window_ConfirmGift(const Member& member) : GiftPopup(member.id), member_(member) {}
    const Member& member() const { return member_; }

    void UpdateView();
    void SetEndTime();
    void OnConfirmClick();
    void HideWindow();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void SetAwardItems();
    void GemNotEnoughTip();
    void OnTick() override;
    void OnGiftUpdate() override { UpdateView(); }
    const char* priceLabel() const;

    const Member& member_;
    std::optional<msg::DGiftInfo> m_DGiftInfo;
    ConfSell::RowPtr m_ConfSell;
    std::shared_ptr<ShopGemsItem> m_ShopGemsItem;
};
