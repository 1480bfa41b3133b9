/*
 * Runs whole stage battles of the simulator without a screen, by stepping frames until the battle
 * announces its end. SetUp fills the hooks the simulator calls through and loads the sample
 * player. Play stores a start reply, starts the battle and ticks until onEnd sets the shared ended
 * flag or the frame limit is reached. Much of the state lives in singletons and statics that
 * outlast a test, so it is set again before each battle and released in TearDown.
 */
#pragma once
// The headless battle on the sample tables and the virtual clock: the real driver, the live board's
// colour rules behind the simulator's seam, and the bundled sample player's heroes and teams.
#include <gtest/gtest.h>

#include <functional>

#include "../BattleFixture.h"
#include "battle/board/LevelModel.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/RandomBattle.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/RandomBattleHook.h"
#include "engine/EngineRandom.h"
#include "foundation/Log.h"
#include "foundation/RandomBattleDraw.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "state/EditTeamNewModel.h"
#include "state/SCHeroHandler.h"
#include "state/SCTroopHandler.h"

// Googletest builds a new fixture object for each test, so the flags and the counter below start
// from their defaults, unlike the singletons.
class SimBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        usesBattleLogFile = false;
        GameConfigManager::Instance().FightPveTest = true;
        Framework::Util::Log::ShowLog = false;
        // The hook passes the reason as a plain number, while the battle's stream takes a reason
        // object, hence the lookup. Draws made through the hook thus come from the same seeded
        // stream as the battle's own.
        RandomBattleHook::Install([](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
            return RandomBattle::GetRandomValue(maxValue, *BattleRandomType::ByReason(reason), params);
        });
        // This hook is set through its own class rather than Install, so its undo is queued by
        // hand.
        installed.push_back([] { RandomBattleHook::Uninstall(); });
        Install(SimulatorHooks::LevelModelSetElement, [](const std::vector<std::int32_t>& c) { LevelModel::SetElement(c); });
        // The draw's parameters are dropped: the live rule gets the reason and an empty list.
        Install(SimulatorHooks::LevelModelGetRandomNum,
                [](const BattleRandomClass& reason, std::span<const BattleRandomClass::Param>) {
                    return LevelModel::getRandomNum(reason, {});
                });
        Install(SimulatorHooks::IsMatchOperate, [] { return false; });
        // Only counts the call and adds no buff, so a test can check how often the simulator
        // asked.
        Install(UnitHooks::Impact44CheckAddPowerBuff, [this](BattleHuman&) { ++fullPowerChecks; });
        Install(UnitHooks::Impact44Execute, [](BattleHuman&) { return BattleHuman::Action{}; });
        Install(SimulatorHooks::Impact48Execute, [](BattleHuman&, const ConfImpact&, std::int32_t) {});
        loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
        SCTroopHandler().OnSCTroopInit(player.troops);
        SCHeroHandler().OnSCHeroInit(player.heroes);
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        ServerMatch3Calculate::Instance().ResetRun();
        NotificationManager::Instance().Add("ApplicationCMD_PVE_TEST_EDITOR", MsgCallback(onEnd));
    }

    // The end callback goes first because it captures this fixture, which is destroyed after the
    // test. The base teardown comes last, once the simulator's state is released.
    void TearDown() override {
        NotificationManager::Instance().Remove("ApplicationCMD_PVE_TEST_EDITOR", MsgCallback(onEnd));
        ServerMatch3Manager::ReleaseBoard();
        ServerBattleManager::Instance().ReleaseBattle();
        ServerMatch3Manager::battleManager = nullptr;
        ServerMatch3Calculate::Instance().ResetRun();
        Framework::Util::Log::ShowLog = true;
        BattleTest::TearDown();
    }

    // The stored start reply of a sample level, seeding the stream as a real one does.
    void StoreStart(std::int32_t level, std::int32_t seed, std::int32_t team = 1) {
        const msg::SCStageLevelBattle reply = loginroad::BattleStartFor(team, level, seed);
        BattleServerModel& server = BattleServerModel::Instance();
        server.dStageLevelBattle = reply.info();
        server.BattleRoundDic.clear();
        // The clear above keeps waves of an earlier battle from mixing with this reply's rounds.
        for (const auto& round : reply.info().roundinfo()) server.BattleRoundDic.emplace(round.wave(), round);
        server.TotalBoxNum = reply.info().itemamount();
        // Food and iron form one total: 30 food and 20 iron give 50.
        server.TotalMaterialNum = reply.info().foodreward() + reply.info().ironreward();
        RandomBattle::InitRandomSeed(seed);
        // The engine's generator is separate from the battle's and gets the same seed, so both
        // start alike on a repeated run. A negative seed wraps: -1 becomes the largest 64-bit
        // value.
        engine::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
    }

    // Equality compares all four fields, so two runs match only if their frame and draw counts
    // agree too.
    struct Outcome {
        bool ended = false;
        bool win = false;
        int frames = 0;
        int draws = 0;
        bool operator==(const Outcome&) const = default;
    };
    // One whole battle of the level with team 1, frames stepped until it reports its end.
    // `damage`, when given, spoils the stored record before the battle starts.
    Outcome Play(std::int32_t level, std::int32_t seed, int frameLimit = 100000,
                 const std::function<void(BattleServerModel&)>& damage = {}) {
        StoreStart(level, seed);
        // Runs after the reply is stored and before the totals are read for StartBattle, so
        // changes to them reach the battle.
        if (damage) damage(BattleServerModel::Instance());
        ServerMatch3Calculate::Instance().ResetRun();
        // Must be cleared before the start, or a flag left by an earlier Play would end the loop
        // at once.
        ended = false;
        const BattleServerModel& server = BattleServerModel::Instance();
        Window_PveTestScript::StartBattle(level, 1, server.TotalBoxNum, server.TotalMaterialNum);
        Outcome out;
        // The default limit of 100000 frames at 1/60 second is about 28 minutes of battle time;
        // hitting it returns with ended false.
        while (!ended && out.frames < frameLimit) {
            Tick();
            ++out.frames;
        }
        out.ended = ended;
        out.win = won;
        out.draws = RandomBattle::randomNum;
        return out;
    }

    static ServerBattleManager& driver() { return ServerBattleManager::Instance(); }
    // One frame as the game's frame engine runs it: the notification bus delivers first.
    void Tick(double seconds = 1.0 / 60.0) {
        Frame(seconds);
        NotificationManager::Instance().Update();
    }

    int fullPowerChecks = 0;
    bool ended = false;
    bool won = false;
    // The event must carry a bool, true for a win; any other type makes any_cast throw.
    engine::Delegate<void(const std::any&)> onEnd{this, 77, [this](const std::any& v) {
        ended = true;
        won = std::any_cast<bool>(v);
    }};
};
