#include "battle/simulator/ServerMatch3Manager.h"

#include <string>
#include <vector>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleType.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "battle/simulator/ServerSupporter.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/ConfigUtil.h"
#include "config/tables/ConfElement.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"

namespace {
// The player of the last board released, for the next board. Never destroyed: a board may be
// released while the process exits.
std::unique_ptr<ServerSupporter>& parkedSupporter() {
    static auto* parked = new std::unique_ptr<ServerSupporter>();
    return *parked;
}

constexpr std::int32_t kPresetLines = 29;  // line 30 is never read
constexpr std::int32_t kElements = 5;

// Every colour, as a level without its own colours deals them; made once, not at every battle.
const std::vector<std::int32_t>& allColours() {
    static const std::vector<std::int32_t> colours{1, 2, 3, 4, 5};
    return colours;
}
}  // namespace

std::int32_t ServerMatch3Manager::presetLine(std::int32_t column, std::int32_t line) {
    const auto row = CurElementDic.find(column);
    if (row == CurElementDic.end() || !row->second) return 0;
    const int* value = ConfigUtil::GetFieldValue<const int*>(*row->second, "line" + std::to_string(line));
    return value ? *value : 0;
}

void ServerMatch3Manager::setWeights(std::int32_t curTeam, bool localGuide) {
    if (ConfLevelInfo) {
        if (!localGuide) {
            SimulatorHooks::LevelModelSetElement(allColours());
            return;
        }
        const std::vector<std::int32_t>& board = ConfLevelInfo->elementBoard;
        for (std::size_t k = 0; k < board.size(); ++k) {
            const auto column = static_cast<std::int32_t>(k);
            CurElementDic[column] = ConfElement::Get(board[k]);
            CurElementUseDic[column] = 1;
        }
        SimulatorHooks::LevelModelSetElement(ConfLevelInfo->element);
        return;
    }
    if (battleManager && battleManager->currentBattleType() == BattleType::PVP) {
        std::vector<std::int32_t> counts(kElements, 0);
        for (const auto& hero : EditTeamNewModel::Instance().GetTeamHeroList(curTeam)) {
            if (!hero || !hero->ConfHero) continue;
            const std::int32_t element = hero->ConfHero->relation;
            if (element >= 1 && element <= kElements) ++counts[static_cast<std::size_t>(element - 1)];
        }
        SimulatorHooks::LevelModelSetElementPro(counts);
        return;
    }
    SimulatorHooks::LevelModelSetElement(allColours());
}

void ServerMatch3Manager::Init(std::int32_t curTeam) {
    isAutoBattle = false;
    isLocked = false;
    ServerMatch3Model& board = ServerMatch3Model::Instance();
    board.curLv(1);
    CurElementDic.clear();
    CurElementUseDic.clear();
    ConfLevelInfo = ::ConfLevelInfo::Get(guideLevelId);
    const bool localGuide = BattleHooks::IsLocalGuideBattle();
    setWeights(curTeam, localGuide);

    board.LayOut();
    for (int x = 0; x < board.XLEN; ++x) {
        for (int y = 0; y < board.YLEN; ++y) {
            std::int32_t d = 0;
            if (localGuide) {
                if (!CurElementDic.contains(x)) {
                    // A guide board without a preset column for this board column: drawn instead.
                    engine::EngineLog::Warning("guide board has no preset column " + std::to_string(x));
                }
                d = presetLine(x, y + 1);
                ++CurElementUseDic[x];
            }
            if (d == 0) d = board.randomjewel(x, y);
            auto cell = board.NewCell();
            cell->OrderX = x;
            cell->OrderY = y;
            cell->Level = 1;
            // Coloured before it takes its place, so that the place is written once, with its colour.
            cell->initBit(d);
            board.saveItem(cell.get());
            board.cellArr.push_back(std::move(cell));
        }
    }
    ServerMatch3Calculate::Instance().updateLv();
    // The last battle's player plays this one too, renewed: one block less a battle.
    if (!supporter) supporter = std::move(parkedSupporter());
    if (supporter) {
        supporter->Renew();
    } else {
        supporter = std::make_unique<ServerSupporter>();
    }
    supporter->Start();
}

std::int32_t ServerMatch3Manager::GetRoundType(std::int32_t column, const BattleRandomClass& reason,
                                               std::span<const Param> args) {
    if (BattleHooks::IsLocalGuideBattle() && CurElementDic.contains(column)) {
        const std::int32_t n = CurElementUseDic[column];
        if (n <= kPresetLines) {
            CurElementUseDic[column] = n + 1;
            if (const std::int32_t preset = presetLine(column, n)) return preset;
        }
    }
    return SimulatorHooks::LevelModelGetRandomNum(reason, args);
}

void ServerMatch3Manager::ReleaseBoard() {
    if (supporter) {
        // Renewed, it is stopped and the steps it left waiting find it gone: kept for the next board.
        supporter->Renew();
        parkedSupporter() = std::move(supporter);
    }
    ServerMatch3Model::Instance().ClearBoard();
}
