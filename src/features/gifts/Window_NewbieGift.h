#pragma once
// The newbie pop-up (2501): the two newbie packs side by side, the main one with hero art, count-down,
// stock and price, the second smaller one with its own pictures, lines, stock and price. It lives by
// the main pack: it closes when that pack runs out or is no longer held.
#include <optional>
#include <string>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"
#include "ui/ShellParams.h"

class Window_NewbieGift : public GiftPopup {
public:
    static constexpr int Id = 2501;
    using Param = param::Window_NewbieGift;
    Window_NewbieGift() : GiftPopup(Id) {}

    // The count-down's font size: the long texts ("1d 15h ", "12m 30s") take the smaller one.
    static int CountDownFontSize(const std::string& text) { return text.size() >= 7 ? 30 : 40; }

    bool UpdateTxt();
    void PayEvent();
    void PaySecondEvent();
    void CloseUI();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void OnTick() override { UpdateTxt(); }
    void UpdateUIWidget(const ConfSell& row);
    void UpdateSecondUIWidget(const ConfSell& row);
    void contentLines(const ConfSell& row, bool main);

    Param mParam;
    ConfSell::RowPtr confSell, secondConfSell;
    std::optional<msg::DGiftInfo> giftInfo;
};
