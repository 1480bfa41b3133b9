/*
 * Runs the client's network path against two loopback servers, game and chat, and follows requests
 * through to the models, the server's copy of the player and the windows. The base fixture starts
 * the client and logs in, so a test begins with the home already pushed; a derived fixture adds
 * the packaged window templates. Answers arrive over later frames, so tests send, wait with
 * FramesUntil for a change, and then check. Client and server read time from the same elapsedMs,
 * which tests step forward to bring a timer to its end.
 */
#include <any>
#include <atomic>
#include <functional>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "features/home/HomeFeature.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/home/windows/Window_BuildWorkshopConsume.h"
#include "features/home/windows/Window_BuildingUpGradeScript.h"
#include "features/home/windows/Window_ConstrustListScript.h"
#include "features/home/windows/Window_SpeedCard.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfTrainningFormula.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/SharedPlayer.h"
#include "net/Net.h"
#include "net/NetFixture.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/system.pb.h"
#include "shell/SDKManager.h"
#include "state/AccountSwitch.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/GameButton.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowData.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// The home base against the loopback game server: the login push, then the player's requests and
// the server's answers, the model checked after each.
class HomeRoadTest : public NetTest {
protected:
    // In milliseconds, as the server's clock wants it, while CurrentTimestamp answers in seconds.
    static constexpr std::int64_t Start = 1'700'000'000'000;

    HomeRoadTest() {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // step here is recorded and the rest still runs.
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        HomeFeature::ClearAccount();
        // The client's realtime is elapsedMs in seconds, and the server's clock below is Start
        // plus the same counter, so one step ages both sides alike. The counter is atomic so that
        // the server can read it while a test moves it.
        PlayerInfoModel::RealtimeClock = [this] { return static_cast<float>(elapsedMs.load()) / 1000.0f; };
        HomeFeature::Start();
        loopback_login::StartNet();
        // Listening begins before Connect, or a login that finished early would go unheard and the
        // wait at the end would fail.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Start);
        // The server's answers work on this same player, so tests can read it later as the
        // server's side of the state.
        loginroad::Teach(game, player, [this] { return Start + elapsedMs.load(); });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~HomeRoadTest() override {
        // The delegate and the clock capture this, so they are taken out before the members are
        // destroyed. The stored token goes too, so that it does not carry over into the next
        // test's login.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        HomeFeature::ClearAccount();
        PlayerInfoModel::RealtimeClock = nullptr;
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    // Tests ask for the record again inside their waits, since a push from the server may put a
    // new one in place of the old.
    HomeModel::Record Record(int id) const { return HomeModel::Instance().GetBuildingByBId(id); }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    std::atomic<std::int64_t> elapsedMs{0};
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(HomeRoadTest, TheLoginPushesTheWholeHome) {
    HomeModel& home = HomeModel::Instance();
    // End means that the closing message of the push has been handled, so the counts below are of
    // a complete home.
    EXPECT_EQ(home.serverPushState, HomeModel::eServerPushState::End);
    EXPECT_EQ(home.GetBuildings().size(), 10u) << "nine buildings and the magic one";
    EXPECT_EQ(home.StrongholdLevel(), 3);
    EXPECT_EQ(HomeGridLockModel::Instance().UnlockArea(), 4);
    EXPECT_EQ(Record(loginroad::HomeServer::kFarmId)->collected, 500);
    EXPECT_EQ(WatchtowerModel::Instance().buildingId, loginroad::HomeServer::kWatchtowerId);
    EXPECT_NE(CraftModel::Instance().GetBuildingCraft(loginroad::HomeServer::kForgeId), nullptr);
    // The building tests rely on this: with no work under way, their first order can start at
    // once.
    EXPECT_TRUE(BuildQueueModel::Instance().IsIdle());
    EXPECT_TRUE(BuildQueueModel::Instance().vipQueue.IsActive());
}

TEST_F(HomeRoadTest, BuildUpgradeFinishNowAndCollect) {
    HomeModel& home = HomeModel::Instance();
    const int grid = loginroad::HomeServer::kFreeResourceGrid;
    // Row 6000 is the farm before its first level. It stands on its grid as soon as the buy is
    // accepted, under construction, and reaches level 1 when that work ends.
    home.CSBuyBuilding(6000, grid);
    ASSERT_TRUE(FramesUntil([&] { return home.HasBuilding(grid); }));
    const int id = home.GetBuildingByGId(grid)->buildingId;
    // The building and its place in the queue are waited for one after the other, since the record
    // can be there before the queue knows of it.
    ASSERT_TRUE(FramesUntil([&] { return BuildQueueModel::Instance().freeQueue.buildingId == id; }));
    EXPECT_EQ(Record(id)->State, eBuildingState::Construct);
    // This can be exact because elapsedMs stands still throughout the test: 60 seconds of work
    // counted from a clock that has not moved.
    EXPECT_EQ(Record(id)->timerEndTime, PlayerInfoModel::Instance().CurrentTimestamp() + 60);
    EXPECT_NE(BuildingTipModel::Instance().GetBuildingTimeData(id), nullptr);
    EXPECT_EQ(PlayerModel::Instance().Food, 15000 - 500);

    // Ends the running work at once for its skip price. Price and end time are taken from one
    // record, read only after the queue holds the building, so that they describe the work being
    // paid for.
    auto finishNow = [&] {
        ASSERT_TRUE(FramesUntil([&] { return BuildQueueModel::Instance().freeQueue.buildingId == id; }));
        const auto record = Record(id);
        ASSERT_TRUE(BuildQueueModel::Instance().JumpCD(record->JumpCDGem(), id, record->timerEndTime));
        // Both the id in CdBuildingId and the idle state are awaited. The id is then put back to
        // -1, or the second call could take the first one's answer for its own.
        ASSERT_TRUE(FramesUntil([&] { return SDKManager::CdBuildingId == id && Record(id)->State == eBuildingState::Idle; }));
        SDKManager::CdBuildingId = -1;
    };
    finishNow();
    EXPECT_EQ(Record(id)->level, 1);
    EXPECT_EQ(BuildingTipModel::Instance().GetBuildingTimeData(id), nullptr);
    // A building id of 0 marks the queue as free again, ready for the upgrade that follows.
    EXPECT_EQ(BuildQueueModel::Instance().freeQueue.buildingId, 0);

    home.CSUpgradeBuilding(id);
    ASSERT_TRUE(FramesUntil([&] { return Record(id)->State == eBuildingState::Upgrade; }));
    finishNow();
    EXPECT_EQ(Record(id)->level, 2);

    // A buy on a taken grid is refused; the collect that follows shows the answer came and went.
    home.CSBuyBuilding(6000, 1002);
    // Food is read before the collect is sent. The farm has held 500 since the login, so the purse
    // must grow by at least that much.
    const std::int64_t food = PlayerModel::Instance().Food;
    home.CSCollectBuilding(Record(loginroad::HomeServer::kFarmId));
    // The purse and the farm's store come in separate pushes, which may land on separate frames.
    ASSERT_TRUE(FramesUntil([&] { return Record(loginroad::HomeServer::kFarmId)->collected == 0; }));
    EXPECT_GE(PlayerModel::Instance().Food, food + 500);
    // Ten from the login and the one built here: the refused buy added nothing.
    EXPECT_EQ(home.GetBuildings().size(), 11u);
}

TEST_F(HomeRoadTest, ForgeCraftAndCollect) {
    CraftModel& forge = CraftModel::Instance();
    const int id = loginroad::HomeServer::kForgeId;
    // Formula 501 can be crafted straight away in the sample, while 503 below is refused for want
    // of research.
    forge.CSCraftBuildItem(id, 501);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 501; }));
    EXPECT_TRUE(BuildingTipModel::Instance().IsBusyFunction(id));

    forge.CSCraftBuildItem(id, 503);  // not researched here: refused, the record stays
    // A refusal changes nothing in the model that could be waited for, so the test waits until the
    // server has received both craft requests.
    ASSERT_TRUE(FramesUntil([&] { return game.Received(msg::MsgDef::CSCraftBuildItem).size() == 2; }));
    // The unit is done on the server's clock; the collect finds it made.
    elapsedMs += 61'000;
    const auto potion = ConfCraftFormula::Get(501)->craftItem;
    // An item that is not in the bag gives null, which counts here as holding none.
    const std::int32_t held = ItemModel::Instance()[potion] ? ItemModel::Instance()[potion]->Num : 0;
    forge.CSCraftDrawItem(id);
    // Both must be zero: itemcnt counts the units lying ready, and buildid names the formula still
    // in work.
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->itemcnt() == 0 && forge.GetBuildingCraft(id)->buildid() == 0; }));
    EXPECT_FALSE(BuildingTipModel::Instance().IsBusyFunction(id));
    // The collected item is in the bag at once, marked as the new gain it is.
    ASSERT_TRUE(FramesUntil([&] { return ItemModel::Instance()[potion] && ItemModel::Instance()[potion]->Num == held + 1; }));
    EXPECT_EQ(ItemModel::Instance()[potion]->NewAmount, 1);
    // The bag seen, the server keeps no mark for the next login.
    EXPECT_EQ(loginroad::HeldItem(player, potion), held + 1);
    msg::CSClearRedPoint seen;
    // Type 1 stands for the bag. The check that follows polls the server's own items until none is
    // marked new or has a new amount.
    seen.set_type(1);
    Functions::Net::Send(seen, false);
    EXPECT_TRUE(FramesUntil([&] {
        for (const auto& item : player.items.items())
            if (item.isnew() || item.newamount() > 0) return false;
        return true;
    }));
}

// The hero list seen clears the heroes' and the equipment's new marks on the server, so the next
// login reads them seen; the bag's own mark leaves them as they are.
TEST_F(HomeRoadTest, TheHeroListsSeenMarksAreKeptForTheNextLogin) {
    // Counts the new marks in the server's copy of the player. WhileIdle keeps the count apart
    // from the server's own work, so the lists are not read in the middle of a change.
    const auto anyNew = [this] {
        int heroes = 0, pieces = 0;
        game.WhileIdle([&] {
            for (const auto& hero : player.heroes.hero()) heroes += hero.isnew();
            for (const auto& piece : player.equipment.equip()) pieces += piece.isnew();
        });
        return std::pair{heroes, pieces};
    };
    // Both counts must start above zero, or the zeros expected later would prove nothing.
    ASSERT_GT(anyNew().first, 0) << "the sample has a new hero";
    ASSERT_GT(anyNew().second, 0) << "the sample has a new piece";
    // The marks are checked on the server, so the wait is for the request to arrive there: one
    // more than had been received before this call. A few client frames then pass before the next
    // check.
    const auto seen = [this](std::int32_t type) {
        const std::size_t before = game.Received(msg::MsgDef::CSClearRedPoint).size();
        msg::CSClearRedPoint request;
        request.set_type(type);
        Functions::Net::Send(request, false);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSClearRedPoint, before + 1));
        for (int i = 0; i < 5; ++i) Frame();
    };
    // Types 1 and 3 leave heroes and equipment as they are. Below, 2 clears the heroes and leaves
    // the equipment, which 4 then clears.
    seen(1);
    seen(3);
    EXPECT_GT(anyNew().first, 0);
    EXPECT_GT(anyNew().second, 0);
    seen(2);
    EXPECT_EQ(anyNew().first, 0) << "heroes";
    EXPECT_GT(anyNew().second, 0);
    seen(4);
    EXPECT_EQ(anyNew().second, 0) << "equipment";
}

TEST_F(HomeRoadTest, DroppingThePlayersDataLeavesNoHomeBehind) {
    const int forge = loginroad::HomeServer::kForgeId;
    // One outpost is entered by hand, so that the count of 0 below shows that something was
    // cleared.
    WatchtowerModel::Instance().completeOutpostsList = {10105};
    // A single call has to empty the home, the forge, the tips, the watchtower and the queues. A
    // model left out would carry the old player's data over to the next one.
    NetServices::HomeModelClear();
    EXPECT_TRUE(HomeModel::Instance().GetBuildings().empty());
    // With the state back at None, the next login's building records are taken in without
    // announcements until that push ends.
    EXPECT_EQ(HomeModel::Instance().serverPushState, HomeModel::eServerPushState::None);
    EXPECT_EQ(CraftModel::Instance().GetBuildingCraft(forge), nullptr);
    EXPECT_EQ(CraftModel::Instance().GetBuildingTimeData(forge), nullptr);
    EXPECT_FALSE(BuildingTipModel::Instance().IsBalloon(forge));
    EXPECT_TRUE(BuildingTipModel::Instance().functionTimes().empty());
    EXPECT_EQ(WatchtowerModel::Instance().CompleteOutpostsCount(), 0);
    EXPECT_EQ(BuildQueueModel::Instance().vipQueue.lifeTime, 0);
}

TEST_F(HomeRoadTest, ForgeResearchThenCraftThenCollect) {
    CraftModel& forge = CraftModel::Instance();
    const int id = loginroad::HomeServer::kForgeId;
    // The order matters: the research is started, its time passes, the result is drawn, and only
    // then can 502 be crafted.
    forge.CSCraftResearchItem(id, 502);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->researchid() == 502; }));
    // One hour passes on both clocks at once, so the server finds the research finished when the
    // draw request reaches it.
    elapsedMs += 3'600'000;
    forge.CSCraftDrawResearchItem(id);
    ASSERT_TRUE(FramesUntil([&] { return forge.IsResearchComplete(id, 502); }));

    forge.CSCraftBuildItem(id, 502);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 502; }));
    // 91 seconds are enough for the unit to be made, so the draw finds it ready and leaves the
    // forge empty.
    elapsedMs += 91'000;
    forge.CSCraftDrawItem(id);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 0; }));
    EXPECT_FALSE(BuildingTipModel::Instance().IsBusyFunction(id));
}

constexpr int kHouseId = 2;  // the sample's house, free to upgrade

// The building windows on their packaged templates over the same road: each button's request
// goes out, the server answers, the model changes and the window closes or the result window opens
// with the server's outcome.
class HomeWindowsRoad : public HomeRoadTest {
protected:
    // The base constructor has already started the interface and logged in, so these registrations
    // come last and decide what the ids open. The windows under test get their packaged templates;
    // the others are bare UIWindows without one, which is enough to hold the data they are opened
    // with.
    HomeWindowsRoad() {
        Real<Window_ConstrustListScript>(1502, "Window_Building/Window_ConstrustList", 1);
        Real<Window_BuildingUpGradeScript>(1503, "Window_Building/Window_BuildingUpGrade", 2);
        Real<Window_SpeedCard>(1524, "Window_SpeedCard/Window_SpeedCard", 1);
        Real<Window_SpeedCardTwiceTokenConfirmScript>(1526, "Window_TwiceTokenConfirm/Window_SpeedCardTwiceTokenConfirm", 2);
        Real<Window_BuildCraftConsume>(1702, "Window_BuildCraft/Window_BuildCraftConsume", 2);
        Real<Window_BuildTrainConsume>(1602, "Window_BuildTrain/Window_BuildTrainConsume", 2);
        // The windows the road opens beside them are known by id: what they are opened with is checked.
        for (int id : {1114, 1514, 1603, 1605, 1606, 1703, 1705})
            UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 3);
    }

    // An earlier window of this id is dropped first, so that the id leads to W on its packaged
    // template.
    template <class W>
    static void Real(int id, const char* path, int level) {
        UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<W>(id, path, path, false, false, AlignType::Center, false, level);
    }
    // Showing a window may leave its template still loading, hence the wait before it is fetched.
    // The cast gives null if the window is of another class.
    template <class W>
    W* OpenWindow(int id, std::any data) {
        UITwoManager::ShowWindow(id, std::move(data));
        EXPECT_TRUE(FramesUntil(Opened(id))) << id;
        return dynamic_cast<W*>(UITwoManager::GetWindow(id));
    }
    // Each poll also runs the template loader, so that loading goes on while the test waits.
    static std::function<bool()> Opened(int id) {
        return [id] {
            ViewTemplateLoader::OnUpdate();
            return UITwoManager::IsOpen(id);
        };
    }
    // A window that never opened counts as closed too, so this proves something only after Opened
    // has been seen.
    static std::function<bool()> Closed(int id) {
        return [id] {
            ViewTemplateLoader::OnUpdate();
            return !UITwoManager::IsOpen(id);
        };
    }
    // Without window data the result is an empty any, which Given reads as not opened yet.
    static std::any DataOf(int id) {
        WindowData* data = UITwoManager::GetWindowData(id);
        return data ? data->Data : std::any();
    }
    // Used for the bare windows, which have no template to wait for: the arrival of their data
    // shows that the road opened them.
    static std::function<bool()> Given(int id) {
        return [id] { return DataOf(id).has_value(); };
    }
    // A press as the player makes it: past the button's interval first.
    void Press(UIWindow* window, const char* path) {
        // A missing window or button ends the press with a recorded failure and no null access.
        // The click goes through the button's own event, so the way the window wired it is tested
        // as well.
        ASSERT_NE(window, nullptr);
        engine::Transform* t = window->ViewRoot()->transform().Find(path);
        auto* button = t ? t->gameObject().GetComponent<GameButton>() : nullptr;
        ASSERT_NE(button, nullptr) << path;
        for (int i = 0; i < 10; ++i) Frame();
        button->ExecuteClickEvent();
    }
    // Builds the data a confirm window is opened with. The building's record is read during this
    // call, so the answer to the step before must already have reached the model.
    template <class Traits, class Model>
    static std::any Consume(ConsumeType type, Model& model, int buildingId, std::shared_ptr<const typename Traits::Formula> formula) {
        return std::any(WorkshopConsumeParam<Traits>{type, model.GetRecord(buildingId), formula});
    }
};

// A farm from the construction list, the house's upgrade from its panel, and the upgrade cut short
// by the one-click card choice and its confirm.
TEST_F(HomeWindowsRoad, BuildUpgradeAndSpeedUpThroughTheWindows) {
    HomeModel& home = HomeModel::Instance();
    auto* list = OpenWindow<Window_ConstrustListScript>(
        1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, loginroad::HomeServer::kFreeResourceGrid}));
    ASSERT_NE(list, nullptr);
    engine::Transform* content = list->list()->content();
    ConstrustListItemScript* farm = nullptr;
    // The content can hold rows that are switched off or have no building, so both are ruled out
    // before the class is compared; 6 is the farm's class.
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* row = content->GetChild(i)->gameObject().GetComponent<ConstrustListItemScript>();
            row && row->gameObject().activeSelf() && row->confBuilding() && row->confBuilding()->buildingClass == 6)
            farm = row;
    ASSERT_NE(farm, nullptr);
    farm->onhandleClick();
    ASSERT_TRUE(FramesUntil([&] { return home.HasBuilding(loginroad::HomeServer::kFreeResourceGrid); }));
    EXPECT_TRUE(FramesUntil(Closed(1502))) << "the accepted buy closes the list";

    // The house is read before the upgrade, and its level is kept to be compared at the end of the
    // test.
    const auto house = Record(kHouseId);
    const int level = house->level;
    auto* upgrade = OpenWindow<Window_BuildingUpGradeScript>(
        1503, std::any(Window_BuildingUpGradeScriptParam{house->buildingType, house->config, kHouseId}));
    Press(upgrade, "Image_Bg/GameButton_UpGrade");
    ASSERT_TRUE(FramesUntil([&] { return Record(kHouseId)->State == eBuildingState::Upgrade; }));
    EXPECT_TRUE(FramesUntil(Closed(1503)));
    // This is the end time before any card is used; the cards are judged by whether they bring it
    // forward.
    const std::int64_t end = Record(kHouseId)->timerEndTime;
    ASSERT_GT(end, PlayerInfoModel::Instance().CurrentTimestamp());

    auto* cards = OpenWindow<Window_SpeedCard>(
        1524, std::any(Window_SpeedCardParam{eBuildingType::None, kHouseId, eBuildSelect::BuildingSpeedUp, Record(kHouseId)}));
    ASSERT_NE(cards, nullptr);
    ASSERT_FALSE(cards->Cards().empty()) << "the sample player holds building cards";
    // Choosing the cards opens window 1526, and the use requests counted below go out when that
    // window is confirmed.
    cards->OnEnabledOneClicked();
    auto* confirm = dynamic_cast<Window_SpeedCardTwiceTokenConfirmScript*>(UITwoManager::GetWindow(1526));
    ASSERT_TRUE(FramesUntil(Opened(1526)));
    // Fetched after the wait, when the window is known to be open.
    confirm = dynamic_cast<Window_SpeedCardTwiceTokenConfirmScript*>(UITwoManager::GetWindow(1526));
    ASSERT_NE(confirm, nullptr);
    // Counted right before the press, so that only requests made after it can satisfy the wait.
    const std::size_t uses = game.Received(msg::MsgDef::CSItemUseNew).size();
    Press(confirm, "Image_Bg/GameButton_Confirm");
    ASSERT_TRUE(FramesUntil([&] { return game.Received(msg::MsgDef::CSItemUseNew).size() > uses; }));
    // Two outcomes are right: the cards cover all the time left and the upgrade is over, or it
    // still runs with an earlier end.
    ASSERT_TRUE(FramesUntil([&] {
        const auto record = Record(kHouseId);
        return record->State != eBuildingState::Upgrade || record->timerEndTime < end;
    })) << "the cards take time off the upgrade";
    // If the cards finished the upgrade, the level must have gone up by exactly one.
    if (Record(kHouseId)->State != eBuildingState::Upgrade) {
        EXPECT_EQ(Record(kHouseId)->level, level + 1);
    }
}

// Formula 502 researched from its confirm, collected with its result window, then crafted from its
// confirm and collected with the crafted items' window.
TEST_F(HomeWindowsRoad, ResearchThenCraftThenCollectThroughTheForgesWindows) {
    CraftModel& forge = CraftModel::Instance();
    const int id = loginroad::HomeServer::kForgeId;
    const auto formula = ConfCraftFormula::Get(502);
    // One window serves both research and crafting; the ConsumeType in its data decides which
    // request its confirm sends.
    auto* research = OpenWindow<Window_BuildCraftConsume>(1702, Consume<CraftTraits>(ConsumeType::Research, forge, id, formula));
    ASSERT_NE(research, nullptr);
    research->OnConfirmClick();
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->researchid() == 502; }));
    // The window has to be closed before the same id is opened again for the crafting step, or
    // that wait could be met by the old one.
    EXPECT_TRUE(FramesUntil(Closed(1702)));
    elapsedMs += 3'600'000;
    forge.CSCraftDrawResearchItem(id);
    ASSERT_TRUE(FramesUntil(Given(1703)));
    // The data is the bare formula id; any_cast throws if the window was given another type.
    EXPECT_EQ(std::any_cast<int>(DataOf(1703)), 502);
    EXPECT_TRUE(forge.IsResearchComplete(id, 502));

    auto* craft = OpenWindow<Window_BuildCraftConsume>(1702, Consume<CraftTraits>(ConsumeType::Craft, forge, id, formula));
    craft->OnConfirmClick();
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 502; }));
    EXPECT_TRUE(FramesUntil(Closed(1702)));
    // One second more than the unit takes, turned into milliseconds; the LL keeps the product in
    // 64 bits.
    elapsedMs += (formula->produceCostTime + 1) * 1000LL;
    // No request is sent while the clock moves, so the test has the server push whatever is due at
    // the new time.
    player.home->PushDue(game, Start + elapsedMs);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->itemcnt() > 0; }));
    forge.CSCraftCollect(id);
    ASSERT_TRUE(FramesUntil(Given(1705)));
    const auto done = std::any_cast<Window_BuildCraftDoneParam>(DataOf(1705));
    EXPECT_EQ(done.ItemId, formula->craftItem);
    EXPECT_EQ(done.ItemNum, 1);
}

// One trainee of formula 801 from its confirm, collected with the trained heroes' window. The
// training ends while the player only watches: the heartbeat's answer brings the trained hero.
TEST_F(HomeWindowsRoad, TrainThenCollectThroughTheCampsWindows) {
    TrainModel& camp = TrainModel::Instance();
    const int id = loginroad::HomeServer::kCampId;
    const auto formula = ConfTrainningFormula::Get(801);
    // PeopleNum is lifted only if it is below what the formula costs, so that the confirm is not
    // held back for want of people.
    PlayerModel::Instance().PeopleNum = std::max<std::int64_t>(PlayerModel::Instance().PeopleNum, formula->produce2ResourceNum);
    auto* train = OpenWindow<Window_BuildTrainConsume>(1602, Consume<TrainTraits>(ConsumeType::Craft, camp, id, formula));
    ASSERT_NE(train, nullptr);
    train->OnConfirmClick();
    ASSERT_TRUE(FramesUntil([&] { return camp.GetBuildingTrain(id)->buildid() == 801; }));
    EXPECT_TRUE(FramesUntil(Closed(1602)));
    elapsedMs += (formula->produceCostTime + 1) * 1000LL;
    // The heartbeat says nothing about the camp. The server uses the occasion to send what has
    // fallen due, so the trained hero arrives without a request for it.
    msg::CSPing heartbeat;
    Functions::Net::Send(heartbeat, false);
    ASSERT_TRUE(FramesUntil([&] { return camp.GetBuildingTrain(id)->heroids_size() > 0; }));
    camp.CSTrainCollect(id, true);
    ASSERT_TRUE(FramesUntil(Given(1605)));
    const auto heroes = std::any_cast<Window_BuildTrainHerosParam>(DataOf(1605));
    // One trainee gives one id, the formula's getHero; a missing, extra or repeated hero would
    // fail the comparison.
    EXPECT_EQ(heroes.HeroIds, std::vector<std::int32_t>{formula->getHero});
}

