#pragma once
// Every troop the player holds (1124), in a grid sorted by rarity or by element, the order kept
// across runs. A card opens the troop's level-up; its info button opens the troop card.
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;
class TroopData;

class Window_TroopListScript : public DialogWindow {
public:
    static constexpr int Id = 1124;
    static constexpr int kColumns = 5, kCells = 35;

    ~Window_TroopListScript() override;
    bool IsFullScreen() override { return true; }

    TroopListSortType sortType() const { return troopListSortType_; }
    const std::vector<std::shared_ptr<TroopData>>& troops() const { return troopDatas_; }
    void sortByRaRity();
    void sortByElement();
    void sortList();
    void closeSort();

protected:
    void OnInit() override;
    void OnData() override;
    void OnClose() override;

private:
    void sortBy(TroopListSortType type);
    void initUI();
    void setBottonState();
    void UpdateTroopsItem(int index, engine::SceneObject* row);
    void refreshUI(const std::shared_ptr<TroopData>& troop);

    TroopListSortType troopListSortType_ = TroopListSortType::Rarity;
    std::vector<std::shared_ptr<TroopData>> troopDatas_;
    ScrollViewLoop* grid_ = nullptr;
    engine::Delegate<void(const std::shared_ptr<TroopData>&)> onTroopUpdate_{this, &Window_TroopListScript::refreshUI};
};
