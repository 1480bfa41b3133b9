#pragma once
// The hero level-up (1205): the target's card, the player's other heroes to pick up to ten from as
// material, the food they cost and the preview of what they give (levels, experience, stats, the
// special skill's chance). Level up asks the high-rarity and alliance-war confirms in turn, then
// sends the level-up, or offers the missing food for gems and sends the exchange instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroLevelUpPreview.h"
#include "state/HeroWindowParams.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"

class HeroItem_New;
class ScrollViewLoop;
class SliderJinduScript;

class Window_HeroLevelUpScript : public DialogWindow {
public:
    using Param = WindowParams::HeroLevelUp;
    static constexpr int Id = 1205;
    static constexpr int canEatNums = static_cast<int>(HeroLevelUpPicks::kMax);
    static constexpr int kColumns = 5, kCells = 25;
    static constexpr std::int32_t ExchangeFuncType = 9;

    ~Window_HeroLevelUpScript() override;
    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    // A material row changed the picks.
    void ClickHeroItem(const std::shared_ptr<HeroData>& hero);
    void OnClickHeroUpgrade();
    void sortByPower();
    void sortByElement();
    void sortByName();
    void onHandleFoodTips();
    void closeUI();

    const std::shared_ptr<HeroData>& target() const { return param_.HeroData; }
    const std::vector<std::shared_ptr<HeroData>>& candidates() const { return heroDatasNoMy_; }
    const HeroLevelUpPreview& preview() const { return preview_; }
    std::int64_t cost() const;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override { closeUI(); }

private:
    void setData();
    void sortAndFill(HeroListSortType type);
    void initHeroList();
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    void setProperty();
    void setStats(bool full, int gain);
    void levelUpButtonState();
    void sendHeroUpgrade();
    void heroUpgrade();
    void cSExchangeFunc();
    void redConfirm(const char* infoKey);
    void refreshUI(const std::shared_ptr<HeroData>& hero);
    void recyclePool();

    Param param_;
    std::vector<std::shared_ptr<HeroData>> heroDatasNoMy_;
    std::int64_t haveTok_ = 0;
    int levelUpNum_ = 0;
    HeroLevelUpPreview preview_;
    bool checkHaveThree_ = false, checkInAllianceWarDefTeam_ = false;
    bool isFirstOpen_ = false;
    HeroListSortType heroListSortType_ = HeroListSortType::Power;
    std::vector<HeroItem_New*> heroPool_;
    ScrollViewLoop* grid_ = nullptr;
    SliderJinduScript* slider_ = nullptr;
    engine::Delegate<void(const std::shared_ptr<HeroData>&)> onHeroUpdate_{this, &Window_HeroLevelUpScript::refreshUI};
};
