// The level-up and break-up against the loopback game server taught the hero road: the level-up
// window's picks go out as the request, the reply raises the hero through its update push and
// opens the animation with the eaten heroes; the exchange pays the missing food in gems; a break-up
// takes food and iron and gives the class items; refusals change no store.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpgrade.h"
#include "engine/CredentialStore.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/Window_HeroAscendedScript.h"
#include "features/heroes/Window_HeroLevelUpScript.h"
#include "features/WindowSharedMembers.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/resource.pb.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateHooks.h"
#include "state/WindowParams.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowData.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

class HeroLevelUpRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    HeroLevelUpRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        UITwoManager::RegistWindow<Window_HeroLevelUpScript>(1205, "Window_Hero/Window_HeroLevelUp",
                                                             "Window_Hero/Window_HeroLevelUp", true, true, AlignType::Center,
                                                             false, 1);
        // The windows the road opens beside it are known by id: what they are opened with is checked.
        for (int id : {1115, 1127, 1202, 1304, 1514})
            UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 2);
        window_shared::Add("Window_HeroLevelUpScript.ReturnHeroDatas", [] { return std::any(HeroLevelUpPicks::ReturnHeroDatas); });
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        // Hero 1009, the sample's five-star, never levelled nor ascended: one that may be broken up.
        player.heroes.mutable_hero(9)->set_level(1);
        player.heroes.mutable_hero(9)->set_rank(1);
        // Hero 1007 at the cap of its first rank, with the class items its ascend asks.
        player.heroes.mutable_hero(7)->set_level(10);
        for (auto& item : *player.items.mutable_items())
            if (item.sn() == 1022 || item.sn() == 1023) item.set_count(20);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachHeroes(game, player);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~HeroLevelUpRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        HeroLevelUpPicks::ReturnHeroDatas.clear();
        HeroDisplayLoads::Load = nullptr;
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    template <class Request>
    void Send(Request request, std::int32_t id) {
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    // Whether the window is open, its view loaded: the loads are completed on each check.
    static std::function<bool()> Opened(int id) {
        return [id] {
            ViewTemplateLoader::OnUpdate();
            return UITwoManager::IsOpen(id);
        };
    }
    // Whether the window of that id was opened with a record (the plain windows here have no view).
    std::function<bool()> Given(int id) {
        return [id] { return DataOf(id).has_value(); };
    }
    static std::any DataOf(int id) {
        WindowData* data = UITwoManager::GetWindowData(id);
        return data ? data->Data : std::any();
    }
    Window_HeroLevelUpScript* OpenLevelUp(std::int32_t heroId) {
        WindowParams::HeroLevelUp param;
        param.HeroData = HeroModel::Instance().KeyChaData(heroId);
        UITwoManager::ShowWindow(1205, std::any(param));
        FramesUntil(Opened(1205));
        return dynamic_cast<Window_HeroLevelUpScript*>(UITwoManager::GetWindow(1205));
    }
    void Pick(std::int32_t heroId) {
        auto* w = UITwoManager::GetWindow(1205);
        auto* grid = w ? w->FindChildComponentByPath<ScrollViewLoop>("scrollViewLoop_HeroLoopList") : nullptr;
        ASSERT_TRUE(grid && grid->content());
        engine::SceneObject& cells = grid->content()->gameObject();
        for (int i = 0; i < cells.childCount(); ++i)
            if (auto* row = cells.GetChild(i)->GetComponent<HeroItem_New>(); row && row->ID() == heroId) {
                row->OnClickHero();
                return;
            }
        ADD_FAILURE() << "no row shows hero " << heroId;
    }
    static int Level(std::int32_t heroId) {
        const auto hero = HeroModel::Instance().KeyChaData(heroId);
        return hero ? hero->HeroLevel : -1;
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(HeroLevelUpRoad, TheWindowsPicksRaiseTheHeroAndOpenTheAnimation) {
    // Hero 1006 (level 7) eats 1007 and 1008, none of them in a team.
    const int level = Level(1006);
    const std::int64_t food = PlayerModel::Instance().Food;
    Window_HeroLevelUpScript* w = OpenLevelUp(1006);
    ASSERT_NE(w, nullptr);
    Pick(1007);
    Pick(1008);
    ASSERT_EQ(HeroLevelUpPicks::ReturnHeroDatas.size(), 2u);
    const std::int64_t cost = w->cost();
    const int reached = level + w->preview().walk.levels;
    w->OnClickHeroUpgrade();
    ASSERT_TRUE(FramesUntil(Given(1127)));
    std::any_cast<Window_RedTwiceNotarizeScript::Param>(DataOf(1127)).YesAc();
    ASSERT_TRUE(FramesUntil([] { return !HeroModel::Instance().KeyChaData(1007); }));
    EXPECT_FALSE(HeroModel::Instance().KeyChaData(1008));
    EXPECT_EQ(Level(1006), reached);
    ASSERT_TRUE(FramesUntil([food, cost] { return PlayerModel::Instance().Food == food - cost; }));
    ASSERT_TRUE(FramesUntil(Given(1115)));
    EXPECT_FALSE(UITwoManager::IsOpen(1205));
    const auto animation = std::any_cast<WindowParams::HeroAnimation>(DataOf(1115));
    ASSERT_TRUE(animation.NewHeroData && animation.OldHeroData);
    EXPECT_EQ(animation.OldHeroData->HeroLevel, level);
    EXPECT_EQ(animation.NewHeroData->HeroLevel, reached);
    const auto eaten = std::any_cast<std::vector<std::shared_ptr<HeroData>>>(animation.HeroLevelEats);
    EXPECT_EQ(eaten.size(), 2u);
}

TEST_F(HeroLevelUpRoad, TheExchangePaysInGemsAndARefusalChangesNothing) {
    const std::int64_t gems = PlayerModel::Instance().Gem;
    msg::CSExchangeFunc exchange;
    exchange.set_functype(9);
    for (std::int64_t id : {1006, 1007}) exchange.add_params(id);
    Send(exchange, msg::MsgDef::CSExchangeFunc);
    ASSERT_TRUE(FramesUntil([] { return !HeroModel::Instance().KeyChaData(1007); }));
    EXPECT_GT(Level(1006), 0);
    // The player held the food: no gem was needed.
    EXPECT_EQ(PlayerModel::Instance().Gem, gems);
    ASSERT_TRUE(FramesUntil(Given(1115)));
    UITwoManager::GetWindowData(1115)->Data.reset();

    // A hero in a team, a hero eaten already, or the target itself: refused, no store changes.
    const auto before = HeroModel::Instance().GetSYValue();
    for (std::int32_t bad : {1001, 1007, 1006}) {
        msg::CSHeroUpgrade upgrade;
        upgrade.set_targetid(1006);
        upgrade.add_useids(bad);
        Send(upgrade, msg::MsgDef::CSHeroUpgrade);
    }
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(HeroModel::Instance().GetSYValue(), before);
    EXPECT_FALSE(DataOf(1115).has_value());
}

TEST_F(HeroLevelUpRoad, ABreakUpTakesFoodAndIronAndGivesTheClassItems) {
    const auto five = HeroModel::Instance().KeyChaData(1009);
    ASSERT_TRUE(five && five->ConfClass);
    const std::int32_t item = five->ConfClass->classItemId;
    const auto held = [item] {
        const auto it = ItemModel::Instance().KeyChaData(item);
        return it ? it->Num : 0;
    };
    const int before = held();
    const std::int64_t food = PlayerModel::Instance().Food, iron = PlayerModel::Instance().Mineral;
    // A hero in a team is refused and nothing changes.
    msg::CSResolveHero request;
    request.add_heroid(1001);
    Send(request, msg::MsgDef::CSResolveHero);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(HeroModel::Instance().KeyChaData(1001));
    EXPECT_EQ(PlayerModel::Instance().Food, food);
    // The sample home has no college: level 1 and five stars, row 15 (4 items, 2,500 food, 1,000 iron).
    request.set_heroid(0, 1009);
    Send(request, msg::MsgDef::CSResolveHero);
    ASSERT_TRUE(FramesUntil([] { return !HeroModel::Instance().KeyChaData(1009); }));
    ASSERT_TRUE(FramesUntil([&] { return held() == before + 4; }));
    EXPECT_EQ(PlayerModel::Instance().Food, food - 2500);
    EXPECT_EQ(PlayerModel::Instance().Mineral, iron - 1000);
    ASSERT_TRUE(FramesUntil(Given(1304)));
}

TEST_F(HeroLevelUpRoad, AnAscendTakesTheRanksItemsAndFoodAndARankItsLevelDoesNotReachIsRefused) {
    const auto hero = HeroModel::Instance().KeyChaData(1007);
    ASSERT_TRUE(hero && hero->ConfHero);
    const ConfHeroUpgrade* row = hero->ConfHero->UpgradeRow(1);
    ASSERT_NE(row, nullptr);
    const std::int64_t food = PlayerModel::Instance().Food;
    const auto held = [](int sn) {
        const auto item = ItemModel::Instance().KeyChaData(sn);
        return item ? item->Num : 0;
    };
    const int items = held(row->material[0]);
    // The reply prefetches the result's view, which asks the asset loader this test does not start.
    StateHooks::PrefetchView.Install([](const std::string&) {});
    msg::CSHeroUpgradeRank ascend;
    ascend.set_targetid(1007);
    Send(ascend, msg::MsgDef::CSHeroUpgradeRank);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1007)->Dhero.rank() == 2; }));
    EXPECT_EQ(Level(1007), 1);
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Food == food - row->upgradeFood; }));
    ASSERT_TRUE(FramesUntil([&] { return held(row->material[0]) == items - row->costNum[0]; }));
    ASSERT_TRUE(FramesUntil(Given(1115)));
    EXPECT_EQ(std::any_cast<WindowParams::HeroAnimation>(DataOf(1115)).OpenHeroAnimationType, OpenHeroAnimationType::HeroAscended);

    // Rank 2 asks level 20: refused, nothing changes.
    UITwoManager::GetWindowData(1115)->Data.reset();
    Send(ascend, msg::MsgDef::CSHeroUpgradeRank);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(HeroModel::Instance().KeyChaData(1007)->Dhero.rank(), 2);
    EXPECT_FALSE(DataOf(1115).has_value());
}

TEST_F(HeroLevelUpRoad, ATalentNodeTakesItsItemFoodAndIronAndIsLearnedOnce) {
    // Node 1010: rank 1, level 5, item 1021 once, 1,000 food and 400 iron; hero 1007 is at level 10.
    const std::int64_t food = PlayerModel::Instance().Food, iron = PlayerModel::Instance().Mineral;
    const auto held = [] {
        const auto item = ItemModel::Instance().KeyChaData(1021);
        return item ? item->Num : 0;
    };
    const int items = held();
    msg::CSLearnTalent learn;
    learn.set_heroid(1007);
    learn.set_talentsn(1010);
    Send(learn, msg::MsgDef::CSLearnTalent);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1007)->Dhero.talents_size() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Food == food - 1000 && held() == items - 1; }));
    EXPECT_EQ(PlayerModel::Instance().Mineral, iron - 400);
    // Learned already, and node 1022 whose way in (1010) is learned but whose opposite 1021 is not:
    // the first refused, the second learned.
    Send(learn, msg::MsgDef::CSLearnTalent);
    learn.set_talentsn(1022);
    Send(learn, msg::MsgDef::CSLearnTalent);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1007)->Dhero.talents_size() == 2; }));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(HeroModel::Instance().KeyChaData(1007)->Dhero.talents_size(), 2);
}

// The ascend window against the server: with too little food on the client's side its offer goes
// out as exchange 10, which the server carries out in one step: the reply, the hero's update and the
// show with the costs the window listed.
TEST_F(HeroLevelUpRoad, TheAscendWindowsFoodOfferRanksTheHeroUpThroughTheExchange) {
    UITwoManager::RegistWindow<Window_HeroAscendedScript>(1207, "Window_Hero/Window_HeroAscended",
                                                          "Window_Hero/Window_HeroAscended", true, true, AlignType::Center,
                                                          false, 1);
    window_shared::Add("Window_HeroAscendedScript.ReqBaseDatas", [] { return std::any(Window_HeroAscendedScript::ReqBaseDatas); });
    StateHooks::PrefetchView.Install([](const std::string&) {});
    // The asset loader is not started here: the figures never arrive.
    HeroDisplayLoads::Load = [](const std::string&, AssetItemCallback) {};
    const std::int32_t heroId = 1007;
    const int rank = HeroModel::Instance().KeyChaData(heroId)->Dhero.rank();
    const std::int64_t food = PlayerModel::Instance().Food;
    PlayerModel::Instance().Food = 0;
    UITwoManager::ShowWindow(1207, std::any(WindowParams::HeroAscend{HeroModel::Instance().KeyChaData(heroId)}));
    ASSERT_TRUE(FramesUntil(Opened(1207)));
    auto* w = dynamic_cast<Window_HeroAscendedScript*>(UITwoManager::GetWindow(1207));
    ASSERT_TRUE(w && w->isCanUpgradeRank());
    PlayerModel::Instance().Food = food;
    w->heroUpgradeRank();
    ASSERT_TRUE(FramesUntil(Given(1514)));
    const auto offer = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(DataOf(1514));
    const std::size_t before = game.Received(msg::MsgDef::CSExchangeFunc).size();
    offer.ac();
    ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSExchangeFunc, before + 1));
    ASSERT_TRUE(FramesUntil([&] { return HeroModel::Instance().KeyChaData(heroId)->Dhero.rank() == rank + 1; }));
    EXPECT_EQ(Level(heroId), 1);
    ASSERT_TRUE(FramesUntil(Given(1115)));
    const auto show = std::any_cast<WindowParams::HeroAnimation>(DataOf(1115));
    EXPECT_EQ(show.OpenHeroAnimationType, OpenHeroAnimationType::HeroAscended);
    const auto* costs = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&show.ReqBaseDatas);
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(costs->size(), 3u);

    // Exchange 10 for a hero whose rank's level is not reached: refused, nothing changes.
    UITwoManager::GetWindowData(1115)->Data.reset();
    msg::CSExchangeFunc again;
    again.set_functype(10);
    again.add_params(heroId);
    Send(again, msg::MsgDef::CSExchangeFunc);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(HeroModel::Instance().KeyChaData(heroId)->Dhero.rank(), rank + 1);
    EXPECT_FALSE(DataOf(1115).has_value());
}
