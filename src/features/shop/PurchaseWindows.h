#pragma once
#include <cstdint>
#include <functional>

#include "features/shop/ShopWindowParams.h"
#include "ui/DialogWindow.h"

// The purchase wait window (2308): shown while the server opens an order; it closes itself three
// seconds after an opening, unless it closed and opened again in between.
class Window_PurchaseLoadingScript : public DialogWindow {
public:
    static constexpr int Id = 2308;
    static constexpr float SelfCloseSeconds = 3.0f;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    std::uint32_t opening_ = 0;
};

// A second wait window of the same family; nothing in the client opens it.
class Window_SdkPayLoadingScript : public DialogWindow {
public:
    static constexpr int Id = 2702;
};

// The purchase-completed window (2304): the bought good with its count; confirm closes it and runs
// the opener's action.
class Window_GetAwardScript : public DialogWindow {
public:
    static constexpr int Id = 2304;
    using Param = shop_param::GetAward;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void Fill();

    Param param;
    engine::Text* Text_Title = nullptr;
    engine::SceneObject* Image_Icon = nullptr;
    engine::Text* Text_Nums = nullptr;
    GameButton* GameButton_Claim = nullptr;
};

// The gems-received window (2305): collecting flies the gems to the gem counter (the shop's while it
// is open) and then closes; a second collect while they fly is ignored.
class Window_GetDiamondScript : public Window_GetAwardScript {
public:
    static constexpr int Id = 2305;
    static constexpr int FlightIcons = 15;
    void closeUI();
    void OnClickClamEvent();
    bool Flying() const { return flying_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    bool flying_ = false;
    std::uint32_t flight_ = 0;
};

// The growth fund's change event, for the gift packs' fund windows.
class GrowthFundModel {
public:
    static GrowthFundModel& Instance();
    std::function<void()> fundModelUpdate;
    void RefreshUI() {
        if (fundModelUpdate) fundModelUpdate();
    }
};
