#pragma once
// The troop level-up (1125): the target troop, its level and experience, the player's food, a grid
// of candidate materials of the same element, and the preview of what the chosen materials give
// (levels, experience, stats, food cost) within the cap of the player's magic building. The level-up
// asks the high-rarity and alliance-war confirms in turn, then sends the level-up, or offers the
// missing food for gems.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "features/teams/TroopLevelWalk.h"
#include "ui/DialogWindow.h"

class ConfTroopsUpLevel;
class ScrollViewLoop;
class SliderJinduScript;
class TroopData;
class TroopsItem_New;
class UTweenScale;

class Window_TroopLevelUpScript : public DialogWindow {
public:
    struct Param {
        std::shared_ptr<::TroopData> TroopData;
    };
    static constexpr int Id = 1125;
    static constexpr int canEatNums = 10;
    static constexpr int kColumns = 5, kCells = 25;
    static constexpr std::int32_t ExchangeFuncType = 8;

    // Shared with the rows, the upgrade reply and the result window (one for the whole program).
    static std::vector<std::shared_ptr<::TroopData>> ReturnTroopDatas;
    static std::map<std::string, int> addbuff;
    static bool IsMax;

    static void Open(const std::shared_ptr<::TroopData>& troop);
    // The gain of a stat column name ("buff1" to "buff6") in the last preview; 0 when absent.
    static int getAddBuffNum(const std::string& key);

    ~Window_TroopLevelUpScript() override;
    bool IsFullScreen() override { return true; }

    // A material's tap: taken into the selection or out of it.
    void Pick(const std::shared_ptr<::TroopData>& troop);
    void OnClickTroopUpgrade();
    void onHandleFoodTips();
    void closeUI();

    const std::shared_ptr<::TroopData>& target() const { return param_.TroopData; }
    const std::vector<std::shared_ptr<::TroopData>>& candidates() const { return troopDatasNoMy_; }
    const TroopLevelWalk& walk() const { return walk_; }
    std::int32_t maxAddLevel() const { return maxAddLevel_; }
    std::int64_t cost() const;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void setData();
    void initUI();
    void setCanAddLevel();
    void initHeroList();
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    void setTroopInfo();
    void setProperty();
    void setAddNum();
    void setAddObj();
    void sendTroopUpgrade();
    void troopUpgrade();
    void cSExchangeFunc();
    void redConfirm(const char* infoKey);
    void refreshUI(const std::shared_ptr<::TroopData>& troop);
    std::int64_t r0() const;

    Param param_;
    std::vector<std::shared_ptr<::TroopData>> troopDatasNoMy_;
    std::int64_t haveTok_ = 0;
    std::int32_t maxAddLevel_ = 0;
    bool hasCap_ = false;
    std::int32_t levelUpNum_ = 0;
    TroopLevelWalk walk_;
    bool ishavethree_ = false;
    bool checkHaveThree_ = false, checkInAllianceWarDefTeam_ = false;
    bool isFirstOpen_ = false;
    ScrollViewLoop* grid_ = nullptr;
    SliderJinduScript* slider_ = nullptr;
    UTweenScale* ut_ = nullptr;
    engine::Delegate<void(const std::shared_ptr<::TroopData>&)> onTroopUpdate_{this, &Window_TroopLevelUpScript::refreshUI};
};
