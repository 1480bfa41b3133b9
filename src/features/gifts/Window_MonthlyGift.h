#pragma once
// The monthly pop-up (2517): the held monthly pack, found by its type, on a dressed-up card with a
// second background from the icon set its row names, its bonus rewards as cells, stock, count-down
// and a real-money buy.
#include <optional>
#include <string>
#include <string>
#include <string_view>

#include "assets/managers/IconType.h"
#include "config/tables/ConfSell.h"
#include "assets/managers/AssetItemManager.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"

class Window_MonthlyGift : public GiftPopup {
public:
    static constexpr int Id = 2517;
    Window_MonthlyGift() : GiftPopup(Id) {}
    ~Window_MonthlyGift() override;

    // The icon set a row's `rewardTitleBg` names, when it is one the client knows; a name that is
    // no set (a path, a file of the archives) is refused.
    static std::optional<IconType> KnownIconSet(std::string_view name);

    // The icon set's load reporting back: a report for another row's set is ignored.
    void OnSecondBgLoaded(const LoadAssetItemPtr& item);
    bool UpdateTxt();
    void PayEvent();
    void CloseUI();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnTick() override;
    void UpdateUIWidget(const ConfSell& row);
    // The second background comes with its icon set, which loads in the background.
    void SetSecondBg(const ConfSell& row);
    static AssetItemCallback secondBgCallback(Window_MonthlyGift* self);
    void SetAward();

    std::optional<msg::DGiftInfo> giftInfo;
    ConfSell::RowPtr confSell;
    std::string pendingSet_;
};
