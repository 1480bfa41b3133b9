// The main job's battle lost before its last wave: headless by a team too weak for its first wave,
// and at the window left by its flee question. Either way the result goes out whole, the loss is
// reported and the run ends as a run does.
#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AssembledClient.h"
#include "WindowPerson.h"
#include "app/client/ClientBattle.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/tables/ConfMonster.h"
#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {

using namespace window_person;

// Every wave of the record, the ones the battle never got to included, holds its time.
void ExpectEveryWaveTimed(const ClientBattle::Summary& battle) {
    msg::DBattleResult record;
    ASSERT_TRUE(record.ParseFromString(battle.record)) << "the record sent holds every required field";
    ASSERT_EQ(record.waves_size(), battle.wavesTotal);
    for (int i = 0; i < record.waves_size(); ++i) {
        EXPECT_TRUE(record.waves(i).has_usetime()) << "wave " << i + 1;
        // The summary counts the wave the battle ended in.
        if (i >= battle.waves) {
            EXPECT_EQ(record.waves(i).usetime(), 0) << "wave " << i + 1 << " was never reached";
        }
    }
}

// The start reply's first wave made of the table's hardest hitter, three of it, each striking at its
// first round, against the team's heroes at level 1.
void TeachAHopelessFirstWave(loopserver::LoopServer& game, loginroad::SamplePlayer& player) {
    for (msg::DHero& hero : *player.heroes.mutable_hero()) hero.set_level(1);
    const auto hardest = std::max_element(ConfMonster::array.begin(), ConfMonster::array.end(),
                                          [](const auto& a, const auto& b) { return a->atk < b->atk; });
    ASSERT_NE(hardest, ConfMonster::array.end());
    const std::int32_t monster = (*hardest)->sn;
    const auto taught = game.Taught(msg::MsgDef::CSStageLevelBattleNew);
    game.OnFrame(msg::MsgDef::CSStageLevelBattleNew, [taught, monster](const loopserver::ReceivedFrame& frame) {
        std::vector<loopserver::Action> steps = taught(frame);
        for (auto& step : steps) {
            if (step.kind != loopserver::Action::Kind::Reply || step.id != msg::MsgDef::SCStageLevelBattle) continue;
            msg::SCStageLevelBattle start;
            if (!start.ParseFromString(step.body) || start.info().roundinfo_size() < 2) continue;
            msg::DBattleRoundInfo& first = *start.mutable_info()->mutable_roundinfo(0);
            first.clear_monsters();
            for (int i = 0; i < 3; ++i) {
                msg::DBattleMonster& m = *first.add_monsters();
                m.set_sn(monster);
                m.set_roundremain(1);
            }
            step.body = start.SerializeAsString();
        }
        return steps;
    });
}

TEST_F(AssembledClient, ABattleLostInItsFirstWaveReportsTheLossAndTheRunEnds) {
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    options.teachGame = TeachAHopelessFirstWave;
    std::optional<ClientBattle::Summary> battle;
    options.onBattle = [&battle](const ClientBattle::Summary& s) { battle = s; };
    testing::internal::CaptureStdout();
    const bool finished = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished) << out;
    ASSERT_TRUE(battle) << out;
    EXPECT_FALSE(battle->won);
    ASSERT_GE(battle->wavesTotal, 2);
    EXPECT_EQ(battle->waves, 1) << "lost in the first wave\n" << out;
    EXPECT_NE(out.find(": lost, waves 1 of " + std::to_string(battle->wavesTotal)), std::string::npos) << out;
    ExpectEveryWaveTimed(*battle);
}

// A fresh folder's first battle at the window, fled by the back key and left by the question's
// Leave: the loss goes out, the server's answer comes and the run ends with it.
TEST_F(AssembledClient, AtTheWindowTheFirstBattleLeftByItsFleeQuestionReportsTheLoss) {
    const std::unique_ptr<Person> person = OpenPerson(*loop);
    if (!person) return;
    ForgetKeptPlayer();
    ClientRun::Options options;
    options.battleClock = clock;
    options.interactiveBattle = true;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    std::optional<ClientBattle::Summary> battle;
    options.onBattle = [&battle](const ClientBattle::Summary& s) { battle = s; };
    constexpr int kFlee = WindowType::Window_TwiceNotarizeNoModal;
    // The run's own frames carry the person's steps: a back key while the battle runs and no
    // question shows, then, once the question has stood still a moment, a tap on its Leave.
    int frames = 0, asked = 0;
    bool left = false;
    const auto betweenFrames = [&] {
        person->Between();
        ++frames;
        if (left || !ScreenBattle::Current() || !BattleManager::Instance().IsInBattle || person->Gesturing()) return;
        if (!UITwoManager::IsActive(kFlee)) {
            asked = 0;
            if (frames % 30 == 0) {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_ESCAPE;
                SDL_PushEvent(&key);
                key.type = SDL_KEYUP;
                SDL_PushEvent(&key);
            }
        } else if (++asked == 40) {
            engine::SceneObject* root = WindowRoot(kFlee);
            if (engine::SceneObject* leave = root ? FindActive(*root, "GameButton_Notarize") : nullptr) {
                person->StartClick(PointOf(*leave, {0.5f, 0.5f}));
                left = true;
            }
        }
        std::this_thread::yield();
    };
    testing::internal::CaptureStdout();
    const bool finished = ClientRun::Run(*loop, options, betweenFrames);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(left) << "the flee question was answered\n" << out;
    ASSERT_TRUE(finished) << out;
    ASSERT_TRUE(battle) << out;
    EXPECT_FALSE(battle->won);
    EXPECT_NE(out.find(": lost, waves "), std::string::npos) << out;
    ExpectEveryWaveTimed(*battle);
}

}  // namespace
