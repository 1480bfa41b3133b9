#pragma once
// The points store's exchange (1991): how many units of one good to buy with points, within the
// balance of the opening and the good's purchase limit. The buy goes through the points store model
// and the window closes at once; the model opens the result (1992) when the server confirms.
#include <cstdint>
#include <memory>

#include "config/tables/ConfItem.h"
#include "features/shop/BuyItemWindows.h"
#include "features/shop/PurchaseWindows.h"

class Window_ExchangeScript : public ItemCountChooser {
public:
    static constexpr int Id = 1991;
    struct Param {
        std::int32_t Sn = 0;
        std::int32_t ItemSn = 0;
        std::int32_t NeedPoint = 0;
        std::int32_t limitNum = 0;
        std::int32_t curNum = 0;
    };

    std::int32_t PitchNum() const { return pitchNum; }
    bool CanAdd() const;
    void OnAddNum();
    void OnRemoveNum();
    void OnExchange();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void Refresh();

    Param param;
    std::int32_t consumePoint = 0;
    std::int32_t havePoint = 0;
    std::int32_t pitchNum = 0;
    std::int32_t limitNum = 0;
    std::shared_ptr<const ::ConfItem> ConfItem;
};

// What the points bought: the purchase-completed window under its own id, with no action of its own.
class Window_GetExchangeScript : public Window_GetAwardScript {
public:
    static constexpr int Id = 1992;
};
