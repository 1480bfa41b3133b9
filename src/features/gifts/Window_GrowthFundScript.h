#pragma once
// The growth fund (1523): the one-time offer with its price and introduction, and below it the
// reward rows, each claimable once the player's chapter lies past its level's chapter and the fund
// is bought. Rows follow the server's packs alone: a claim sends the request and flies the gems,
// the row changes when the gift update comes. Opening it marks the milestone as seen, so the
// home screen does not pop it up again for it.
#include <cstdint>
#include <optional>
#include <vector>

#include "config/tables/ConfSell.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class Window_GrowthFundScript : public DialogWindow {
public:
    static constexpr int Id = 1523;

    struct GrowthFundData {
        ConfSell::RowPtr growthFunddatas;
        std::optional<msg::DGiftInfo> giftInfo;
    };
    const std::vector<GrowthFundData>& Rows() const { return rows_; }

    void UpdateUi();
    void SaveData();
    void Buy();
    // Claims the reward of row `index`, its gems flying from the row's rewards.
    void Claim(std::size_t index, engine::SceneObject* row);
    void CloseUI();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SDataInit();
    void InitFundIntroduce();
    void InitFundItemUI();
    void UpdateGrowthFundItem(int index, engine::SceneObject* row);
    void InitAward(engine::SceneObject* row, const ConfSell& sell);

    std::vector<ConfSell::RowPtr> rowList_;
    std::vector<GrowthFundData> rows_;
    std::optional<msg::DGiftInfo> fund_;
    bool listening_ = false;
};
