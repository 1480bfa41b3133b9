#pragma once
// The calendar of daily offers (2516): a grid of day cells and, above it, the offer of one day
// (today's, or the day the player picked) with its title, stock, count-down, price and rewards.
// It is bought for real money, for gems or taken free, by the sell type of its shop entry. A
// refresh of the calendar keeps the picked day in the header, the price and the buy alike; the
// close button returns to today.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"

struct ShopGemsItem;

class Window_CalendarGift : public GiftPopup {
public:
    static constexpr int Id = 2516;
    Window_CalendarGift() : GiftPopup(Id) {}

    // One day position of the grid, made from the row template.
    struct CalendarGiftItem {
        engine::SceneObject* root = nullptr;
        std::int32_t pos = 0, giftsn = 0, state = 0;
        // Today's pooled glow, given back to the pool at the next fill.
        engine::SceneObject* meffect = nullptr;
        void SetData(const msg::DDailyGrid& grid, std::int32_t pos, const ShopGemsItem* item);
        void UnSelect(std::int32_t sn) const;
    };

    std::int32_t selectGiftSn = -1;
    std::int32_t theLastOneGiftSn = 0;
    const CalendarGiftItem* Cell(std::int32_t pos) const;

    void ShowInfo();
    void UpdateSelectGift(std::int32_t giftsn, std::int32_t daynum);
    void PayEvent();
    void CloseUI();
    // A day's purchase by the sell type of its shop entry: real money through the shop's order,
    // else the request that needs no payment once the gems reach a gem price.
    // The not-enough-gems dialog whose OK opens the shop.
    static void GemNotEnoughTip();
    static void BuyDay(const ShopGemsItem& item, std::int32_t sellSn, const std::function<void()>& gemsShort);
    // Which of the two buy buttons a day's offer shows, and its label, by the offer's sell type and
    // the stock left; both stay hidden for a sell type the calendar does not sell by. Whether the
    // shown one answers is the caller's rule.
    static void ShowBuyButton(GameButton* buy, GameButton* gems, engine::Text* price, engine::Text* gemPrice, const ShopGemsItem& item,
                              std::int64_t instock);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnTick() override;
    void OnCalendarRefresh() override { ShowInfo(); }
    // The picked day's cell while a day is picked, else today's.
    const msg::DDailyGrid* shownCell() const;
    void showDay(const msg::DDailyGrid& cell, std::int32_t daynum, bool tintStock);
    void UpdateUIWidget(const ConfSell& sell, std::int32_t daynum);
    void UpdateTxt();
    void SetPriceText();
    void SetAward();

    std::map<std::int32_t, CalendarGiftItem> pos_itemDict;
    std::optional<msg::DDailyGrid> todayGiftInfo;
    std::int32_t selectDay = 0;
    ConfSell::RowPtr confSell;
    std::int64_t instock = 0;
};
