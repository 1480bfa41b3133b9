#include "battle/presentation/Match3Manager.h"

#include "battle/board/BoardHooks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/LevelModel.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleType.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfLevelInfo.h"
#include "ui/NotificationManager.h"

std::unique_ptr<Supporter>& Match3Manager::owned() {
    static std::unique_ptr<Supporter> support;
    return support;
}

void Match3Manager::Init(std::int32_t battleType, std::int32_t levelId, const std::vector<int>& teamHeroCountsByColour) {
    // The impacts that deal damage are known from the constants once a battle opens.
    ImpactType::FillHurtListIfEmpty();
    const bool tutorial = BattleHooks::IsLocalGuideBattle();
    if (battleType == BattleType::PVP) {
        LevelModel::SetElementPro(teamHeroCountsByColour);
    } else if (battleType == BattleType::ALLIANCE_BATTLE) {
        LevelModel::SetElementProAllianceWar(teamHeroCountsByColour);
    } else if (tutorial) {
        const auto& row = ConfLevelInfo::Get(levelId);
        LevelModel::SetElement(row ? row->element : std::vector<int>{1, 2, 3, 4, 5});
    } else {
        LevelModel::SetElement({1, 2, 3, 4, 5});
    }
    SysModel& board = SysModel::Instance();
    board.curLv(1);
    board.cellList.assign(static_cast<std::size_t>(board.XLEN),
                          std::vector<MatchItem*>(static_cast<std::size_t>(board.YLEN), nullptr));
    for (std::int32_t x = 0; x < board.XLEN; ++x)
        for (std::int32_t y = 0; y < board.YLEN; ++y) {
            std::optional<std::int32_t> colour;
            if (tutorial) colour = BoardHooks::TutorialStartColour(x, y);
            if (!colour) colour = board.randomjewel(x, y);
            MatchItem* cell = board.NewCell(x, y);
            board.saveItem(cell);
            board.cellArr.push_back(cell);
            cell->Level = 1;
            cell->initBit(*colour);
        }
    Calculate4::Instance().updateLv();
    if (owned()) owned()->Stop();
    owned() = std::make_unique<Supporter>();
    supporter = owned().get();
    if (levelId < 101 || levelId > 103) supporter->Start();
    isLocked = false;
    isAutoBattle = false;
}

std::int32_t Match3Manager::GetRoundType(std::int32_t column, const BattleRandomClass& reason,
                                         std::initializer_list<BattleRandomClass::Param> params) {
    if (BattleHooks::IsLocalGuideBattle())
        if (const auto colour = BoardHooks::TutorialRoundColour(column)) return *colour;
    return LevelModel::getRandomNum(reason, params);
}

void Match3Manager::OnTouch(MatchItem* cell) {
    NotificationManager::Instance().Notify("StopSupporter");
    NotificationManager::Instance().Notify("RefreshTime");
    SysModel::Instance().checkOperate(cell, false);
}

void Match3Manager::OnDrag(MatchItem* from, MatchItem* onto) {
    if (!from || !onto || from == onto || !SysModel::DistanceChecker(*from, *onto)) return;
    if (SysModel::Instance().isMoving || isLocked) return;
    NotificationManager::Instance().Notify("StopSupporter");
    NotificationManager::Instance().Notify("RefreshTime");
    SysModel::Instance().LastSelItem(from);
    SysModel::Instance().checkOperate(onto, false);
}

void Match3Manager::OnBattleEnd() {
    if (owned()) owned()->Stop();
    owned().reset();
    supporter = nullptr;
    Calculate4::Instance().ResetBattle();
    SysModel::Instance().ResetBattle();
}
