#pragma once
// A stage battle of the sample campaign started on the battle manager, with the headless battle
// screen, on the virtual clock. The start reply is built in code so that each test says what its
// waves hold.
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfHero.h"
#include "protocol/schema/battle.pb.h"
#include "ui/NotificationManager.h"

class FlowTest : public BattleTest {
protected:
    // A wave of the start reply: its formation, its monsters' sns and their first countdown.
    struct Wave {
        int arraySn = 102;
        std::vector<int> monsters;
        int roundRemain = 2;
    };

    void SetUp() override {
        BattleTest::SetUp();
        usesBattleLogFile = false;
        BattleManager::Instance().ResetRun();
        Match3Manager::isLocked = false;
        // A battle on screen starts its board, which reads the damage types; these battles start
        // none, so they take them as a real one has them, whatever test ran before.
        ImpactType::FillHurtListIfEmpty();
    }

    void TearDown() override {
        BattleManager::Instance().OnDestroy();
        BattleManager::Instance().ResetRun();
        // A battle that ended locks the board; the card and slot tests tap on an unlocked one.
        Match3Manager::isLocked = false;
        screen.reset();
        BattleTest::TearDown();
    }

    // The start reply of a stage level with these waves and a team of `heroes` heroes.
    void Reply(const std::vector<Wave>& waves, int heroes = 2, int levelId = 10101) {
        msg::SCStageLevelBattle r;
        r.set_result(true);
        r.set_battletoken("");
        r.set_teamid(2);
        r.set_seed(11);
        r.set_serverseed(12);
        r.set_battlelogpush(true);
        msg::DStageLevelBattle& info = *r.mutable_info();
        info.set_levelid(levelId);
        for (std::size_t w = 0; w < waves.size(); ++w) {
            msg::DBattleRoundInfo* round = info.add_roundinfo();
            round->set_wave(static_cast<int>(w) + 1);
            round->set_arraysn(waves[w].arraySn);
            for (int sn : waves[w].monsters) {
                msg::DBattleMonster* m = round->add_monsters();
                m->set_sn(sn);
                m->set_roundremain(waves[w].roundRemain);
            }
        }
        *r.mutable_battleteam() = TeamOf(heroes);
        BattleServerModel::Instance().curBattleTeamId = 2;
        BattleServerModel::Instance().SCStageLevelBattle(r);
    }

    // Opens the screen and starts the stage battle on the manager.
    bool Start(int levelId = 10101, int boxes = 0, int materials = 0) {
        screen = std::make_unique<ScreenBattle>(1, levelId);
        screen->Open();
        return BattleManager::Instance().start(1, levelId, 2, nullptr, nullptr, screen.get(), boxes, materials, "");
    }

    // One frame: the notification bus's pass first, as the frame engine runs it.
    void Frame(double seconds = 0.1) {
        NotificationManager::Instance().Update();
        BattleTest::Frame(seconds);
    }

    // Runs frames until the first wave stands and the player's turn is open.
    void UntilTurn(int frames = 12) {
        for (int i = 0; i < frames; ++i) Frame(0.02);
    }

    BattleModel& Model() { return *BattleManager::Instance().battleInfo; }

    // Records the void notifications of these names as "<name>" in `calls`.
    void ListenVoid(const std::vector<std::string>& names) {
        for (const auto& name : names)
            NotificationManager::Instance().Add(name, MsgCallbackForVoid([this, name] { calls.push_back(name); }));
    }

    std::unique_ptr<ScreenBattle> screen;
};
