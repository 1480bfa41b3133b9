/*
 * Runs a complete client login inside one process, against a game server and a chat server
 * listening on loopback, and turns the outcome into an exit code. The servers are prepared first,
 * then the client's layers and network managers are started, and the connection is opened last.
 * From there a hand-driven frame loop moves everything forward until the connect-succeeded event
 * sets a local flag or the time runs out. On success the player state held by the model singletons
 * is printed, so the summary shows what the client holds after login.
 */
#include "LoopbackLogin.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "battle/flow/BattleLayer.h"
#include "config/tables/ConfHero.h"
#include "engine/FrameLoop.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/BattleRoad.h"
#include "shell/DataCollectionManager.h"
#include "loginroad/LoginRoad.h"
#include "net/MessageManger.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NewChatNetManager.h"
#include "net/WaitManager.h"
#include "shell/Main.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/EquipData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"

using Game::BackendCommunication::Game::NetManager;
using Game::BackendCommunication::Game::NewChatNetManager;

namespace {

// Wall-clock milliseconds since the Unix epoch. It is used both as a value, to build the sample
// player, and as a function handed to the game server's setup.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads the model singletons directly, so it is called only once login has finished.
void PrintSummary() {
    const PlayerModel& pd = PlayerModel::Instance();
    std::printf("player %lld \"%s\", level %d (exp %d of %d)\n", static_cast<long long>(pd.ID), pd.Name.c_str(),
                pd.Level, pd.Exp, pd.MaxExp);
    std::printf("resources: gems %lld, food %lld of %lld, iron %lld of %lld, recruits %lld\n",
                static_cast<long long>(pd.Gem), static_cast<long long>(pd.Food),
                static_cast<long long>(pd.Max_Food()), static_cast<long long>(pd.Mineral),
                static_cast<long long>(pd.Max_Mineral()), static_cast<long long>(pd.PeopleNum));
    std::printf("energies: campaign %d/%d, raid %d/%d, titan %d/%d; hero bag %d\n", pd.PveEnergy, pd.Max_PveEnergy,
                pd.RaidEnergy, pd.Max_RaidEnergy, pd.BossEnergy, pd.Max_BossEnergy, pd.MaxHeroBagNum);
    std::printf("heroes: %d\n", HeroModel::Instance().Length());
    for (const auto& hero : HeroModel::Instance().GetSYValue())
        std::printf("  %5d %-24s star %d rank %d level %2d  attack %5d defence %4d hp %6d  power %6d cost %d\n",
                    hero->ID, hero->Name.c_str(), hero->ConfHero->star, hero->Dhero.rank(), hero->HeroLevel,
                    hero->Attack, hero->Defence, hero->Hp, hero->FightNum, hero->TeamCost);
    std::printf("equipment: %d, items: %d, troops: %d\n", EquipModel::Instance().Length(),
                ItemModel::Instance().Length(), TroopModel::Instance().Length());
    for (const auto& [teamId, team] : EditTeamNewModel::Instance().SavedTeams()) {
        std::int32_t cost = 0, power = 0;
        team->GetTeamCostAndPower(cost, power);
        std::printf("team %d: heroes", teamId);
        // Each pair is position:hero, so hero 105 at position 2 prints as " 2:105".
        for (const auto& [position, hero] : team->heroDict) std::printf(" %d:%d", position, hero);
        std::printf("  cost %d power %d\n", cost, power);
    }
}

}  // namespace

int RunLoopbackLogin() {
    loopserver::LoopServer game;
    loopserver::LoopServer chat;
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(NowMs());
    loginroad::Teach(game, player, NowMs);
    loginroad::TeachBattles(game);
    // The chat address goes in through global constants, while the game server's is passed with
    // the account data below. Both ports are asked of the running servers, and both are set before
    // the connection is opened.
    GlobalConstants::ChatIp = "127.0.0.1";
    GlobalConstants::ChatPort = chat.Port();
    std::printf("loopback game server on %d, chat server on %d\n", game.Port(), chat.Port());

    StateLayer::Start();
    BattleLayer::Start();
    DataCollectionManager::InstallBattleAnalytics();
    NetManager::Instance().Init();
    NewChatNetManager::Instance().Init();
    NetConnectManager::Instance().Init();
    MessageManger::Init();

    bool finished = false;
    // The callback holds a reference to the local flag, so it must be removed before this function
    // returns. It is added ahead of ConnectServer so that an early success is not missed.
    engine::Delegate<void()> onFinish{&finished, 1, [&finished] { finished = true; }};
    SCCommonHandler::OnConnectSucceed.Add(onFinish);
    NetConnectManager::Instance().SetAccountLoginData("demo", "demo", "127.0.0.1", game.Port());
    NetConnectManager::Instance().ConnectServer();

    engine::FrameLoop loop;
    Main::Create();
    // The steady clock keeps the limit at ten seconds even if the system time is changed during
    // the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        loop.RunFrame();
        NotificationManager::Instance().Update();
        WaitManager::Instance().Update();
        ChatWaitManager::Instance().Update();
        // The instance is fetched again and checked for null on each pass, so a missing manager
        // just skips its update.
        if (auto* net = NetManager::GetInstance()) net->Update();
        if (auto* chatNet = NewChatNetManager::GetInstance()) chatNet->Update();
        // With 16 ms of sleep per pass, the ten-second limit allows at most about 625 passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // Runs after a timeout as well as after success, as does the teardown below.
    SCCommonHandler::OnConnectSucceed.Remove(onFinish);
    if (finished) {
        std::printf("logged in: %zu frames received by the server\n", game.Received().size());
        PrintSummary();
    } else {
        std::fprintf(stderr, "login did not finish within 10 s\n");
    }
    MessageManger::Dispose();
    BattleLayer::Stop();
    return finished ? 0 : 1;
}
