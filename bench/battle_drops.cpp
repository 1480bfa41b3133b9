// A whole battle of the first campaign level on the battle screen, as the main job plays it (auto
// play on the virtual frame clock, the result sent and answered), when the start reply carries
// every drop count at the most a count can say (each held at the battle's cap), against the same
// battle with the sample's own drops: one box, 100 food, 50 iron. Both replay the seed 1000 and the
// saved team 1. Each death then flies its drops to their counters: the figure shows what a damaged
// or hostile reply still costs the player's device over a normal battle.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "AfterBattle.h"
#include "BenchMain.h"
#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "battle/flow/BattleServerModel.h"
#include "engine/FrameLoop.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "loginroad/BattleRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "loopserver/LoopServer.h"

using namespace engine;

namespace {

engine::FrameLoop* loop = nullptr;
ClientClock* frameClock = nullptr;
bool dropsAtTheMost = false;

void PlayBattles(benchmark::State& state, bool atTheMost) {
    dropsAtTheMost = atTheMost;
    double boxes = 0;
    for (auto _ : state) {
        const auto battle = ClientBattle::Play(*loop, *frameClock, [] { std::this_thread::yield(); });
        if (!battle || !battle->won) {
            state.SkipWithError("the battle did not end in a win with its answer");
            break;
        }
        boxes = BattleServerModel::Instance().TotalBoxNum;
    }
    state.counters["boxes"] = boxes;
}

void BM_BattleWithDropsAtTheCap(benchmark::State& state) { PlayBattles(state, true); }
void BM_BattleWithSampleDrops(benchmark::State& state) { PlayBattles(state, false); }

BENCHMARK(BM_BattleWithDropsAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BattleWithSampleDrops)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The sample's own start reply, with every count raised when the benchmark asks for it.
void TeachStart(loopserver::LoopServer& game, const loginroad::SamplePlayer& player) {
    game.OnFrame(msg::MsgDef::CSStageLevelBattleNew, [&player](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSStageLevelBattleNew>(frame);
        msg::SCStageLevelBattle reply = loginroad::BattleStartFor(request.teamid(), request.levelid(), 1000);
        *reply.mutable_battleteam() = loginroad::BattleTeamOf(player, request.teamid());
        if (dropsAtTheMost) {
            constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
            auto* info = reply.mutable_info();
            for (auto set : {&msg::DStageLevelBattle::set_itemamount, &msg::DStageLevelBattle::set_foodreward,
                             &msg::DStageLevelBattle::set_ironreward, &msg::DStageLevelBattle::set_expreward})
                (info->*set)(most);
        }
        return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
    });
}

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_BattleWithDropsAtTheCap/iterations:3/real_time", "battle with drops at the cap",
                                  "BM_BattleWithSampleDrops/iterations:3/real_time", "the same battle with the sample's drops", false);
    // The main job's battle has played (and warmed the screen's templates); the benchmarks follow
    // at home while the loopback servers still stand.
    return bench::AfterBattle(
        "bench_battle_drops",
        [&](engine::FrameLoop& runLoop, ClientClock& runClock) {
            loop = &runLoop;
            frameClock = &runClock;
            return bench::RunWithRatio(argc, argv, reporter);
        },
        [](ClientRun::Options& options) { options.teachGame = TeachStart; });
}
