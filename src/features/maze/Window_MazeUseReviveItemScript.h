#pragma once
// The revive window (3205), shown when the run has failed: uses the maze's revive item when the
// player holds one, otherwise buys it with gems.
#include <memory>

#include "config/tables/ConfItem.h"
#include "state/ItemData.h"
#include "ui/DialogWindow.h"

class Window_MazeUseReviveItemScript : public DialogWindow {
public:
    static constexpr int Id = 3205;
    static constexpr int kReviveItem = 6701;
    static constexpr int kReviveGood = 3002;

    void UpdateState();
    void ClickOK();
    void CloseUI();

protected:
    void OnInit() override;
    void OnData() override { initData(); }
    void OnOpen() override;
    void OnClose() override;

private:
    void initData();
    void initUI();

    std::shared_ptr<ItemData> item_6701;
    ConfItem::RowPtr confItem;
};
