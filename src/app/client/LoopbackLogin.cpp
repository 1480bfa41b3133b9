#include "LoopbackLogin.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "config/tables/ConfHero.h"
#include "engine/FrameLoop.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "net/MessageManger.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NewChatNetManager.h"
#include "net/WaitManager.h"
#include "protocol/MsgCatalog.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/EquipData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"

using Game::BackendCommunication::Game::NetManager;
using Game::BackendCommunication::Game::NewChatNetManager;

namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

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
        for (const auto& [position, hero] : team->heroDict) std::printf(" %d:%d", position, hero);
        std::printf("  cost %d power %d\n", cost, power);
    }
}

}  // namespace

bool RunLoopbackLogin(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                      const std::function<void()>& atEnd) {
    loopserver::LoopServer game;
    loopserver::LoopServer chat;
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(NowMs());
    loginroad::Teach(game, player, NowMs);
    loginroad::TeachBattles(game);
    GlobalConstants::ChatIp = "127.0.0.1";
    GlobalConstants::ChatPort = chat.Port();
    std::printf("loopback game server on port %d, chat server on port %d\n", game.Port(), chat.Port());

    // The handlers joined the registry as their layers started; bound now, as the login window does.
    MessageManger::Init();
    bool finished = false;
    engine::Delegate<void()> onFinish{&finished, 1, [&finished] { finished = true; }};
    SCCommonHandler::OnConnectSucceed.Add(onFinish);
    NetConnectManager::Instance().SetAccountLoginData("demo", "demo", "127.0.0.1", game.Port());
    const auto start = std::chrono::steady_clock::now();
    NetConnectManager::Instance().ConnectServer();

    const auto deadline = start + std::chrono::seconds(10);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        loop.RunFrame();
        NotificationManager::Instance().Update();
        WaitManager::Instance().Update();
        ChatWaitManager::Instance().Update();
        if (auto* net = NetManager::GetInstance()) net->Update();
        if (auto* chatNet = NewChatNetManager::GetInstance()) chatNet->Update();
        betweenFrames();
    }
    SCCommonHandler::OnConnectSucceed.Remove(onFinish);
    if (finished) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::string requests;
        for (const auto& frame : game.Received())
            requests += (requests.empty() ? "" : ", ") + std::string(protocol::MsgCatalog::Name(frame.id));
        std::printf("logged in as \"demo\" in %lld ms (SCInitFinish received); the server got %zu requests: %s\n",
                    static_cast<long long>(ms.count()), game.Received().size(), requests.c_str());
        PrintSummary();
        if (atEnd) atEnd();
    } else {
        std::fprintf(stderr, "login did not finish within 10 s\n");
    }
    MessageManger::Dispose();
    return finished;
}
