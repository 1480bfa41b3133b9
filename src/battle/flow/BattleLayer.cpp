#include "battle/flow/BattleLayer.h"

#include <memory>

#include "battle/board/LevelModel.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/SCBattleHandler.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/RandomBattleHook.h"
#include "engine/EngineLog.h"
#include "foundation/RandomBattleDraw.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"
#include "state/StateHooks.h"

namespace {
// A reason number of a lower layer's draw as the stream's reason; an unknown number is a
// programming fault that must not pass as another reason's draw.
const BattleRandomClass& reasonOf(int reason) {
    if (const BattleRandomClass* r = BattleRandomType::ByReason(reason)) return *r;
    throw std::invalid_argument("no battle draw reason " + std::to_string(reason));
}

void installStream() {
    RandomBattleHook::Install([](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
        return RandomBattle::GetRandomValue(maxValue, reasonOf(reason), params);
    });
    RandomBattleDraw::GetRandomValue.Install([](int maxValue, int reason, std::vector<int> params) {
        std::vector<BattleRandomClass::Param> args(params.begin(), params.end());
        return RandomBattle::GetRandomValue(maxValue, reasonOf(reason), std::span<const BattleRandomClass::Param>(args));
    });
}

// The units read the live board's combo count and cell places; the simulator draws its jewels
// from the live board's colour weights.
void installBoard() {
    UnitHooks::ComboNum.Install([] { return SysModel::ComboNum(); });
    UnitHooks::BoardCellX.Install([](std::int32_t column, std::int32_t row) {
        const MatchItem* cell = SysModel::Instance().getItem(column, row);
        return cell ? cell->picX : MatchItem::BoardX(column);
    });
    LevelModel::InstallSimulatorHooks();
}
}  // namespace

void BattleLayer::Start() {
    installStream();
    installBoard();
    MatchEffectManager::InstallHooks();
    NetServices::BattleManagerIsInBattle.Install([] { return BattleManager::Instance().IsInBattle; });
    StateHooks::SendBattleDataLocal.Install(
        [](const std::string& token) { BattleServerModel::Instance().SendBattleDataLocal(token); });
    BattleManager::Instance().StartBackgroundTask();
    MessageManger::Add(std::make_unique<SCBattleHandler>());
}

void BattleLayer::Stop() { BattleManager::Instance().StopBackgroundTask(); }
