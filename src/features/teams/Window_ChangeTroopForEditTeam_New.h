#pragma once
// The troop slot picker (1146) and its swap question (1148): the owned troops of the operated
// slot's hero's element over the strip of the team's five slots. A troop goes at once into the
// slot of the team's edit copy; one that already serves another slot of the same team is swapped
// in only after the player confirms.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/teams/SlotPickerWindow.h"

class HeroItem_New;
class ScrollViewLoop;
class TroopData;

class Window_ChangeTroopForEditTeam_New : public SlotPickerWindow {
public:
    static constexpr int Id = 1146, kSwap = 1148, kHeroPicker = 1147;
    static constexpr int kColumns = 5, loopNumber = 25;
    static constexpr int kGuideConfirm = 90014, kGuideTroopRow = 90013;

    Window_ChangeTroopForEditTeam_New()
        : SlotPickerWindow("Rect_Top/Image_BgOK/GameButton_TroopOK", "Rect_TroopBottom/Image_Bg") {}

    const std::vector<std::shared_ptr<TroopData>>& sameRelationTroopDatas() const { return sameRelationTroopDatas_; }
    std::int32_t troopLimitStar() const { return troopLimitStar_; }

    void OnClickListTroops(const std::shared_ptr<TroopData>& troop);
    void OnClickTroop(std::int32_t position);
    void onClickHero(std::int32_t position);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void RefreshView() override;
    bool keepsMarkerHeight() const override { return true; }

private:
    void SetTroopList(bool reset);
    void UpdateAllTroopItemInfo(int index, engine::SceneObject* row);
    void fillStrip();
    void operatedTroop();

    std::vector<std::shared_ptr<TroopData>> sameRelationTroopDatas_;
    ScrollViewLoop* grid_ = nullptr;
};

// The swap question: the hero whose slot holds the chosen troop, and the swap itself.
class Window_ChangeTroopTwice_New : public DialogWindow {
public:
    static constexpr int Id = 1148;
    struct Param {
        std::int32_t heroId = 0;
        std::function<void()> confirmCallback;
    };

    void changeTroop();
    void closeUI();
    HeroItem_New* heroItem() const { return heroItem_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    Param param_;
    HeroItem_New* heroItem_ = nullptr;
};
