#pragma once
// The single-offer gift pop-ups (2502 to 2506): one held pack with its looks, stock, count-down,
// price and rewards, bought with real money through the shop's order road. The pop-up queue and
// the HUD's gift buttons open them with the pack's sn. One class serves the five: each member's
// differences are a constant record.
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftType.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftRewards.h"
#include "protocol/schema/records.pb.h"
#include "features/gifts/GiftPopup.h"
#include "ui/LoopListView.h"
#include "ui/ShellParams.h"

class AwardItemScript1;
class HeroGiftRows;
enum class MessageQueueType : int;

class Window_GiftFrame : public GiftPopup {
public:
    enum class Stock { TemplateColour, Red, None };
    enum class Rewards { FourCells, GemLine, ThreeBonusCells, List, HeroRows, HeroTrainRows };
    struct Member {
        int id;
        const char* className;
        const char* templatePath;
        GiftType giftType;
        // The queued pop-up of its own kind that a close drops, if any.
        std::optional<MessageQueueType> dropsQueued;
        Stock stock;
        bool heroArt;
        bool elementBackgrounds;
        Rewards rewards;
        // The hero pop-ups show only their two titles, and bind their own count-down and stock.
        bool titlesOnly = false;
        const char* timePath = "time_bg/time_cd";
        const char* stockPath = "stock_text";
    };
    static const std::vector<Member>& Members();

    using Param = param::GiftWindow;
    explicit Window_GiftFrame(const Member& member);
    ~Window_GiftFrame() override;

    const Member& member() const { return member_; }
    // Shows the seconds left; false when it closed the pop-up instead.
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
    void ShowBg(int relation);
    void SetPriceText();
    void SetAward();
    void ShowRewardList();
    // The row of the reward list at `index`, made from the row template or one the list took back;
    // none outside the list.
    engine::SceneObject* SetItemByIndex(int index);
    void fillCells(const std::vector<std::optional<GiftRewards::Cell>>& cells);

    const Member& member_;
    Param mParam;
    ConfSell::RowPtr confSell;
    std::optional<msg::DGiftInfo> giftInfo;
    std::vector<AwardItemScript1*> awardItemList;
    std::vector<GiftRewards::Cell> rewardList;
    // The rewards scroll side by side; only the rows in sight exist, reused as the list moves.
    LoopListView rewardListView;
    std::unique_ptr<HeroGiftRows> rows_;
};
