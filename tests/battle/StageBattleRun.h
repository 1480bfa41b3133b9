#pragma once
// What a whole stage battle of the sample campaign is checked by: its start reply's waves as the
// server builds them from the level's wave row, and its result and battle log as text, to compare
// with the golden file that the replay's contract keeps.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/FlowFixture.h"
#include "battle/board/BoardHooks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleLayer.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "config/rules/RandomBattleHook.h"
#include "config/tables/ConfLevelData.h"
#include "engine/EngineRandom.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "protocol/schema/battle.pb.h"
#include "ui/LayerManager.h"
#include "ui/TimerManager.h"

namespace stage_battle {

// The enemies attack in the first enemy turn. `Wave` is the fixture's wave record.
template <class Wave>
std::vector<Wave> WavesOf(int levelId) {
    const auto& row = ConfLevelData::Get(levelId);
    EXPECT_NE(row, nullptr);
    if (!row) return {};
    std::vector<int> arrays = row->monsterArray;
    arrays.push_back(row->endArray);
    return {{arrays.at(0), row->enemyList1, 1}, {arrays.at(1), row->enemyList2, 1}};
}

// The outcome line, then one line per log entry: its type and parameters.
inline std::string ResultText(const BattleModel& model) {
    const auto& record = BattleServerModel::Instance().dBattleResult;
    std::ostringstream out;
    if (record) out << "won " << record->iswin() << " waves " << model.waveAmount << " combo " << SysModel::HighestCombo << "\n";
    for (const auto& e : BattleServerModel::Instance().BattleResultLogList()) {
        out << e.logtype();
        for (int p : e.params()) out << " " << p;
        out << "\n";
    }
    return out.str();
}

inline std::filesystem::path GoldenPath() {
    return std::filesystem::path(GAME_TEST_SOURCE_DIR) / "tests" / "battle" / "data" / "stage_battle_log.txt";
}

inline std::string Golden() {
    std::ifstream in(GoldenPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace stage_battle

// A stage battle of the sample campaign played by auto play from the start reply to its result,
// the heroes fighting with their troops alone, on the battle layer as the client starts it.
class StageBattleTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BattleLayer::Start();
        installed.push_back([] { RandomBattleHook::Uninstall(); });
        Install(BoardHooks::CastReadyHeroSkill, [] { return false; });
        Install(BoardHooks::IsMatchOperate, [] { return false; });
        engine::EngineRandom::Seed(20261227);
    }

    void TearDown() override {
        Match3Manager::OnBattleEnd();
        Match3Manager::isAutoBattle = false;
        Match3Manager::isLocked = false;
        LayerManager::ResetRun();
        FlowTest::TearDown();
    }

    // The board where the client lays it out: under the UI root, which the UI camera draws a hundred
    // reference pixels to the world unit. A troop then runs the few world units from its cell up to
    // an enemy in the run's own time; on a board in plain pixels every run would take minutes.
    engine::SceneObject* WorldBoard() {
        LayerManager::Initialize();
        engine::SceneObject* board = engine::SceneObject::Create("cellCan");
        board->AddComponent<engine::RectTransform>();
        board->SetParent(&LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer)->gameObject(), false);
        return board;
    }

    // One frame of 50 ms as the frame engine runs it: the bus, the clocks, then the routines.
    void Tick(double seconds = 0.05) {
        NotificationManager::Instance().Update();
        TimerManager::Update();
        BattleTest::Frame(seconds);
    }

    // A stage battle of this start reply on a fresh screen, begun as the first battle of a run would
    // be (the board is still to be built): nothing of the last battle stays, the auto play's
    // unseeded choices start from `autoPlaySeed`, and the frame loop is already running, so every
    // battle's waits fall on the same frames.
    void StartStage(const msg::SCStageLevelBattle& reply, std::uint64_t autoPlaySeed) {
        BattleManager::Instance().OnDestroy();
        BattleManager::Instance().ResetRun();
        Match3Manager::OnBattleEnd();
        BattleServerModel& server = BattleServerModel::Instance();
        server.ResetRun();
        server.AppPath = folder.string();
        BattleTeamModel::Instance().ResetRun();
        SysModel::HighestCombo = 0;
        SysModel::ComboNum(0);
        Calculate4::Instance().comboTotalNum = 0;
        engine::EngineRandom::Seed(autoPlaySeed);
        sentMessages.clear();
        for (int i = 0; i < 2; ++i) Tick();
        server.curBattleTeamId = reply.teamid();
        server.SCStageLevelBattle(reply);
        const int level = reply.info().levelid();
        screen = std::make_unique<ScreenBattle>(BattleType::STAGE_LEVEL, level);
        screen->Open();
        EXPECT_TRUE(BattleManager::Instance().start(BattleType::STAGE_LEVEL, level, reply.teamid(), nullptr, nullptr,
                                                    screen.get(), server.TotalBoxNum, server.TotalMaterialNum,
                                                    server.battleToken));
    }

    // Auto play until the battle has ended and settled; false when it ran ten minutes.
    bool PlayToTheEnd() {
        Match3Manager::isAutoBattle = true;
        auto& manager = BattleManager::Instance();
        for (int ticks = 0; ticks < 20 * 60 * 10 && !manager.IsBattleEnd; ++ticks) Tick();
        if (!manager.IsBattleEnd) return false;
        for (int i = 0; i < 40; ++i) Tick();
        return true;
    }
};
