#pragma once
// The hero ascend (1207): the hero now (left) and after the ascension at level 1 of its next rank
// (right) with the gains, the food and items of the rank's cost row and the level the hero must
// reach first. The ascend sends the request, or, when only food is short, offers it for gems.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/rules/DiaoLuoZhushou.h"
#include "state/HeroWindowParams.h"
#include "ui/DialogWindow.h"

class ConfHeroUpgrade;
class ConfSkill;
class HeroData;

class Window_HeroAscendedScript : public DialogWindow {
public:
    using Param = WindowParams::HeroAscend;
    static constexpr int Id = 1207;
    static constexpr std::int32_t ExchangeFuncType = 10;

    // Read by the rank-up reply: the costs shown, food first, then the items in the row's order.
    static std::vector<QingQiuJiChuShuJu> ReqBaseDatas;

    bool IsFullScreen() override { return true; }
    void heroUpgradeRank();
    void closeUI();
    void onHandleOldSkillTips();
    void onHandleNewSkillTips();

    // A skill with more than two impacts, or whose impact texts run past 99 characters, takes the
    // big tip.
    static bool UsesBigSkillTip(std::size_t impacts, int textLength) { return impacts > 2 || textLength > 99; }

    bool isItemEnough() const { return isItemEnough_; }
    bool isCanUpgradeRank() const { return isCanUpgradeRank_; }
    int nextskilllevel() const { return nextskilllevel_; }
    int skillInfoNum() const { return skillInfoNum_; }
    const ConfHeroUpgrade* costRow() const { return confHeroUpgrade_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void initOld();
    void initNew();
    void initCosts();
    void showSkill(const std::string& side, int level);
    void showRank(const std::string& side, int rank);
    void showSkillTip(engine::Vector2 at, int level);
    void cSExchangeFunc();

    Param param_;
    std::int64_t haveTok_ = 0;
    const ConfHeroUpgrade* confHeroUpgrade_ = nullptr;
    std::shared_ptr<const ConfSkill> confSkill_;
    std::vector<int> confImpactIDs_;
    bool isItemEnough_ = false, isCanUpgradeRank_ = false;
    int nextskilllevel_ = 0, skillInfoNum_ = 0;
    std::uint64_t opening_ = 0;
};
