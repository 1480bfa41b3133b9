#pragma once
// The hero slot picker (1147): the player's heroes in a sorted grid over the strip of the team's
// five slots. Each choice goes at once into the team's edit copy, within the team's cost limit and
// the special team's star limit; the editor beneath is hidden while the picker stands over it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "ui/CommonUtil.h"
#include "features/teams/SlotPickerWindow.h"
#include "state/HeroWindowParams.h"

class HeroData;
class HeroItem_New;
class ScrollViewLoop;

class Window_ChangeHeroForEditTeam_New : public SlotPickerWindow {
public:
    static constexpr int Id = 1147;
    static constexpr int kColumns = 5, loopNumber = 20;
    static constexpr int kGuideConfirmSteps[] = {100004, 240006};

    Window_ChangeHeroForEditTeam_New()
        : SlotPickerWindow("Rect_Top/Image_BgOK/GameButton_HeroOK", "Rect_HeroBottom/Image_Bg") {}

    const std::vector<std::shared_ptr<HeroData>>& heroDatas() const { return heroDatas_; }
    HeroListSortType heroListSortType() const { return heroListSortType_; }
    std::int32_t heroLimitStar() const { return heroLimitStar_; }

    void OnClickListHero(const std::shared_ptr<HeroData>& hero);
    void OnClickHero(std::int32_t position);
    void sortByPower();
    void sortByElement();
    void sortByName();
    void sortList();
    void closeSort();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void RefreshView() override;

private:
    void sortBy(HeroListSortType type);
    void setBottonState();
    void SetHeroList(bool reset);
    void UpdateAllHeroItemInfo(int index, engine::SceneObject* row);
    void fillStrip();

    std::vector<std::shared_ptr<HeroData>> heroDatas_;
    HeroListSortType heroListSortType_ = HeroListSortType::Power;
    ScrollViewLoop* grid_ = nullptr;
    std::vector<engine::WeakRef<HeroItem_New>> Pool;
};
