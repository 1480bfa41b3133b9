#pragma once
// The winter calendar (2511): the day grid of the latest calendar the server sent, as it sent it,
// with a multi-day offer drawn as one framed block over its days, and above it today's offer of
// that calendar as it stands now, with its titles, stock, count-down, price and rewards. It has no
// day picking, and closes itself once today's offer has run out.
#include <cstdint>
#include <map>
#include <optional>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"

class Window_ChristmasGift : public GiftPopup {
public:
    static constexpr int Id = 2511;
    Window_ChristmasGift() : GiftPopup(Id) {}

    // The block frame over a multi-day offer: at the first day's cell less (64, 65), a cell and
    // its gap wide for each day.
    static engine::Vector2 FrameOffset() { return {64, 65}; }
    static float FrameWidth(std::int32_t days) { return static_cast<float>(days * 138 - 10); }

    std::int32_t shareGiftStartPos = 0, shareGiftCount = 0, shareGiftState = 0;
    std::int32_t theLastOneGiftSn = 0;

    void ShowInfo();
    void PayEvent();
    void CloseUI();
    static void OffDayTip(std::int32_t state);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnTick() override;
    void OnCalendarRefresh() override { ShowInfo(); }
    void setCell(engine::SceneObject* cell, std::int32_t day, std::int32_t state, bool isFree, bool shareGift);
    // The block frame of Show. placeFrame sets it over its first day, again whenever the grid
    // scrolls, and returns it; null when there is no block.
    void showFrame();
    engine::SceneObject* placeFrame();
    void UpdateUIWidget(const ConfSell& sell);
    void UpdateTxt();
    void SetPriceText();
    void SetAward();

    std::map<std::int32_t, engine::SceneObject*> pos_itemDict;
    std::map<std::int32_t, std::int32_t> posState_;
    std::optional<msg::DDailyGrid> todayGiftInfo;
    ConfSell::RowPtr confSell;
    std::int64_t instock = 0;
};
