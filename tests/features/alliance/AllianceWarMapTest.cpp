// The war map on its packaged template over a fixture war: the travel time and bridge rules, the
// tug-of-war bars drawn offscreen, the slots by rank then power with no enemies in preparation, the
// main button by stage and selection, and an attack from the lock to the battle screen with the
// lock held while the team editor hides for the battle.
#include <cmath>

#include "AllianceFixture.h"

#include "battle/flow/BattleWindowParams.h"
#include "battle/presentation/ScreenBattle.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "features/alliance/Screen_AllianceWarMap.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "features/social/chat/NewChatModel.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"

using namespace alliance_fixture;

namespace {

// Builds one member's grid message with heroes at positions 1 to heroes, so a count of 0 gives a
// member without a team. The hit points go to every hero alike: passing 0 makes a member whose
// whole team has fallen.
msg::DWarGrid MapGrid(std::int64_t id, int rank, int heroes, int hp = 10) {
    msg::DWarGrid g;
    g.set_humanid(id);
    g.set_name("w" + std::to_string(id));
    g.set_rank(rank);
    // Marks the hero list as news to be taken over. An update that carries no heroes sets this to
    // false instead, and the member's team then has to survive it.
    g.set_herochange(true);
    for (int position = 1; position <= heroes; ++position) {
        auto& h = *g.add_heros();
        auto& d = *h.mutable_hero()->mutable_hero();
        d.set_id(position);
        d.set_confid(10001);
        // Levels rise with the position, so a larger team is also the stronger one: three heroes
        // have levels 1 to 3, five have levels 1 to 5.
        d.set_level(position);
        d.set_exp(0);
        d.set_rank(1);
        d.set_skilllevel(1);
        d.set_locked(false);
        h.mutable_hero()->set_position(position);
        h.mutable_hero()->set_troopsn(0);
        h.mutable_hero()->set_trooplevel(1);
        h.set_hp(hp);
    }
    return g;
}

}  // namespace

// Fixture for the map as screen 7. The constructor registers the message handler and the screens,
// StartWar delivers a whole war to the model, and Open then shows the map drawn from that model.
// Tests therefore call StartWar before Open, and read the result through Part, the map's own
// accessors and the messages collected in sent.
class AllianceWarMap : public AllianceTest {
protected:
    AllianceWarMap() {
        // Both resets reach state held outside the fixture, so timers and objects left by one test
        // do not run on into the next.
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        war.Register();
        // The war's times are written as offsets from kNow, so the server clock has to stand at
        // kNow before any count-down is read.
        PlayerInfoModel::Instance().LoadServerTime(kNow);
        UIOneManager::RegistScreen<Screen_AllianceWarMap>(7, "Window_Alliance/Screen_AllianceWarMap",
                                                          "Window_Alliance/Screen_AllianceWarMap", AlignType::Center);
        Window(1221, 1);
        Template("Screen2");
        // The battle screen's number gets a recording screen, which lets a test read the parameter
        // the map hands over without running a battle.
        UIOneManager::RegistScreen<RecordingScreen>(2, "Screen2", "Screen2", AlignType::None);
        Join(1);
    }
    ~AllianceWarMap() override {
        // The handler is a member of this fixture, so it is unregistered here, while it still
        // exists and before the base class tears down the rest.
        war.UnRigester();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }

    // Delivers a complete war as the server would. Stage 3 is the preparation and stage 4 the
    // fighting; endsIn is in milliseconds, so the default of 3'600'000 is one hour. It can be
    // called again in a test to replace the war, but it does not open the map.
    void StartWar(int stage, float own, float enemy, std::vector<msg::DWarGrid> ours, std::vector<msg::DWarGrid> theirs,
                  std::int64_t endsIn = 3'600'000) {
        msg::SCLeagueWarInit init;
        init.set_joinwar(true);
        init.set_warchestamount(0);
        init.set_warchestcomplete(false);
        init.set_warstatus(stage);
        init.set_nexttime(kNow + endsIn);
        init.set_energy(3);
        // The next energy point is always 60 seconds away, so the energy count-down depends on the
        // stage and not on this figure.
        init.set_nextcovertime(kNow + 60'000);
        // Both tuples must have the same type for the braced list to compile. The explicit int64
        // ids and the decay of both names to const char* see to that, although the two literals
        // differ in length.
        for (auto [id, name, point, grids] : {std::tuple{std::int64_t{9001}, "Us", own, ours}, std::tuple{std::int64_t{9100}, "Foe", enemy, theirs}}) {
            auto& side = *init.add_warinfos();
            side.set_leagueid(id);
            side.set_name(name);
            side.set_warpoint(point);
            side.set_gridchange(true);
            for (auto& g : grids) *side.add_grids() = g;
        }
        Deliver(init);
    }
    // Hides a map that is already up, so each call is a new visit. The loads must complete before
    // the frame, and the cast gives null when screen 7 is not the map.
    Screen_AllianceWarMap* Open() {
        if (UIOneManager::IsOpen(7)) UIOneManager::HideScreen(7);
        UIOneManager::ShowScreen(7, std::any(WindowParams::AllianceWarMap{3, false}));
        CompleteLoads();
        Frame();
        return dynamic_cast<Screen_AllianceWarMap*>(UIOneManager::GetScreen(7));
    }
    // Looks a path up from the map's view root and gives null when nothing stands there. Hidden
    // objects are found too, which the activeSelf checks rely on. Screen 7 must be up, because its
    // result is used unchecked.
    engine::SceneObject* Part(const std::string& path) {
        engine::Transform* t = UIOneManager::GetScreen(7)->ViewRoot()->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // The margin of 60 keeps greys and blends out of both tests: red 100 with blue 150 is neither
    // blueish nor reddish.
    static bool Blueish(engine::Color32 c) { return c.b > c.r + 60; }
    static bool Reddish(engine::Color32 c) { return c.r > c.b + 60; }

    SCLeagueBattleHandler war;
};

// The time is 1.2 s plus 0.3 s for the row of each end, with five slots to a row counted from 1.
// Slots 7 and 12 stand in rows 2 and 3: 1.2 + 0.3 * 5 = 2.7. Slots 5 and 6 are neighbours across a
// row border, rows 1 and 2, which gives 2.1.
TEST(AllianceWarRules, TravelTimeCountsTheSlotRowsOfBothEnds) {
    struct Case {
        int a, b;
        float d;
    };
    for (const Case c : {Case{7, 12, 2.7F}, Case{1, 1, 1.8F}, Case{5, 6, 2.1F}, Case{30, 26, 4.8F}})
        EXPECT_NEAR(Screen_AllianceWarMap::GetMoveTime(c.a, c.b), c.d, 1e-5) << c.a << "->" << c.b;
}

TEST(AllianceWarRules, TheBridgeFollowsTheStartSideAndTheCrossingDirection) {
    // The order matters to the path: left low, left high, right low, right high. The river lies
    // between y -95 and 95, and a start inside that band gets no bridge point.
    const std::array<engine::Vector3, 4> bridges{{{-300, -95, 0}, {-300, 95, 0}, {300, -95, 0}, {300, 95, 0}}};
    struct Case {
        engine::Vector3 start, end;
        std::vector<engine::Vector3> via;
    };
    const Case cases[] = {
        {{0, -100, 0}, {-50, 300, 0}, {{-300, -95, 0}, {-300, 95, 0}}},  // centre start, end left: left, low end first
        {{0, -100, 0}, {50, 300, 0}, {{300, -95, 0}, {300, 95, 0}}},     // centre start, end right
        {{30, 200, 0}, {-400, -300, 0}, {{300, 95, 0}, {300, -95, 0}}},  // right start always right; from above, high end first
        {{-30, 10, 0}, {400, 300, 0}, {}},                               // on the river: no bridge point
    };
    for (const Case& c : cases) {
        const auto path = Screen_AllianceWarMap::SetBridgeMovePath(c.start, c.end, bridges);
        // The path is the start, the bridge points and the end, hence two more than via. This has
        // to be fatal, since the loop below indexes the path by that length.
        ASSERT_EQ(path.size(), c.via.size() + 2);
        for (std::size_t i = 0; i < c.via.size(); ++i) EXPECT_EQ(path[i + 1], c.via[i]) << c.start.x << "," << c.start.y;
        EXPECT_EQ(path.back(), c.end);
    }
}

TEST_F(AllianceWarMap, TheBarsShareTheTrackByPointsAndDrawOnTheMap) {
    // The track is 1000 wide and shared by points: 30 of 40 gives 750 to the own bar and leaves
    // 250 to the enemy's. The partition is measured from the middle of the track, so it stands at
    // 750 - 500 = 250.
    StartWar(4, 30, 10, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    // The qualified name is needed because the fixture's own Open hides the base class's. The
    // alliance window is opened first so that there is something for the map to close.
    AllianceTest::Open(1802);
    Screen_AllianceWarMap* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(UITwoManager::IsOpen(1802));  // the map stands alone
    auto* own = Part("Rect_View/Rect_Up/Rect_Contest/Item1/Score")->GetComponent<engine::RectTransform>();
    auto* enemy = Part("Rect_View/Rect_Up/Rect_Contest/Item2/Score")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(own->sizeDelta().x, 750.F);
    EXPECT_FLOAT_EQ(enemy->sizeDelta().x, 250.F);
    EXPECT_FLOAT_EQ(Part("Rect_View/Rect_Up/Rect_Contest/Partition")->GetComponent<engine::RectTransform>()->anchoredPosition().x, 250.F);
    // Drawn: 60 % along the track is the own colour, 85 % the enemy's.
    engine::SceneObject* partition = Part("Rect_View/Rect_Up/Rect_Contest/Partition");
    // The samples lie 100 to either side of the partition, so they check that the colours meet
    // there and not just that the rects have the right sizes.
    EXPECT_TRUE(Blueish(PixelAt(partition, -100, 0)));
    EXPECT_TRUE(Reddish(PixelAt(partition, 100, 0)));

    // With no points on either side there is no ratio to take, and the track is split evenly. The
    // map is not reopened: the rects held from above must change through the refresh itself.
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    msg::SCLeagueWarUpdate touch;
    touch.set_energy(3);
    Deliver(touch);
    DeliverNotifications();
    EXPECT_FLOAT_EQ(own->sizeDelta().x, 500.F);
    EXPECT_FLOAT_EQ(enemy->sizeDelta().x, 500.F);
}

// The map's close and back key lead back to the alliance on its war page, not its members.
TEST_F(AllianceWarMap, LeavingTheMapOpensTheAllianceOnItsWarPage) {
    PlayerModel::Instance().Level = 20;
    StartWar(4, 30, 10, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    Screen_AllianceWarMap* map = Open();
    ASSERT_NE(map, nullptr);
    map->OnCloseClick();
    CompleteLoads();
    Frame();
    // Must be fatal, because the window is dereferenced on the next line.
    ASSERT_TRUE(UITwoManager::IsOpen(1802));
    // Casting a pointer to the any gives null on a wrong type instead of throwing, so a wrong
    // parameter shows up as a plain test failure.
    const auto* shown = std::any_cast<param::Window_AllianceScript>(&UITwoManager::GetWindow(1802)->Data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->MenuType, 3);
}

TEST_F(AllianceWarMap, TheEnergyAndTugTipsStandBelowTheirButtons) {
    StartWar(4, 30, 10, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    ASSERT_NE(Open(), nullptr);
    // Each button has its own drop in world units, so the expected height is taken from the
    // button's position at run time and not from a fixed coordinate.
    for (const auto& [path, dy] : {std::pair{"Rect_View/Rect_Up/Rect_Contest/GameButton_Partition", -1.3F},
                                   std::pair{"Rect_View/Rect_Up/Rect_Consume/Rect_Energy/Rect_Content", -1.1F}}) {
        engine::SceneObject* button = Part(path);
        ASSERT_NE(button, nullptr) << path;
        Press(button->GetComponent<GameButton>());
        engine::SceneObject* tip = TipManager::GetElement(TipElement::CommonTips);
        ASSERT_NE(tip, nullptr);
        EXPECT_NEAR(tip->transform().position().y, button->transform().position().y + dy, 1e-3F) << path;
        // Both buttons use the same kind of tip, so the first is put away before the second round
        // looks for its own.
        TipManager::HideAllTips();
    }
}

// The time to the next energy point shows only while the fighting lasts.
TEST_F(AllianceWarMap, TheEnergyCountDownShowsWhileTheFightingLasts) {
    const std::string label = "Rect_View/Rect_Up/Rect_Consume/Rect_Energy/Text_Time";
    StartWar(3, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Active(UIOneManager::GetScreen(7)->ViewRoot(), label));
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Active(UIOneManager::GetScreen(7)->ViewRoot(), label));
    const std::string shown = TextOf(UIOneManager::GetScreen(7)->ViewRoot(), label);
    // The frames run by Open may carry the clock past a full second, so both 60 and 59 seconds are
    // right.
    EXPECT_TRUE(shown == TimeHelper::ToTimeText4(60) || shown == TimeHelper::ToTimeText4(59)) << shown;
}

// The opening tip speaks of the map, so it goes when another screen takes the map's place.
TEST_F(AllianceWarMap, TheOpeningTipGoesWithTheMapHoweverTheMapIsLeft) {
    StartWar(4, 30, 10, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    // The drift message keeps the time of its last showing in a static. Setting it far back keeps
    // an earlier test's message from holding the opening tip down.
    Window_DriftMessageScript::clickTime = -100.0f;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(LastErrorTip(), LanguageManager::Instance().GetLanguageText("alliance_war_attack_opponents_tips"));
    // The map is replaced by another screen without OnCloseClick, so the tip has to go with the
    // hiding of the map and not with its close button.
    UIOneManager::ShowScreen(2, {});
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UIOneManager::IsOpen(7));
    EXPECT_EQ(LastErrorTip(), "");
}

TEST_F(AllianceWarMap, SlotsFollowRankThenPowerAndTheEnemyWaitsForTheFighting) {
    // Thirty-two members: the player at rank 4 with three heroes, and ids 100 to 130 with one to
    // five heroes in turn. Id 100 alone has rank 1 but just a single hero, so its first place
    // shows that rank counts before power.
    std::vector<msg::DWarGrid> ours{MapGrid(kPlayer, 4, 3)};
    for (int i = 0; i < 31; ++i) ours.push_back(MapGrid(100 + i, i == 0 ? 1 : 4, 1 + i % 5));
    StartWar(3, 0, 0, ours, {MapGrid(50, 1, 5)});
    Screen_AllianceWarMap* map = Open();
    // The war message already names enemy 50, yet in stage 3 its slot stays hidden and the lookup
    // by id further down gives null.
    EXPECT_FALSE(Part("Rect_MapRoot/Rect_MapList/Rect_Up/Item1")->activeSelf());
    EXPECT_TRUE(Part("Rect_MapRoot/Rect_MapList/Rect_Down/Item30")->activeSelf());
    ASSERT_NE(map->GetMyWarMemberItemScript(100), nullptr);
    EXPECT_EQ(map->GetMyWarMemberItemScript(100)->Index(), 1);  // the leader first
    EXPECT_NE(map->MyselfMemberItem(), nullptr);
    int shown = 0;
    // The two members over the limit have no item, so their lookup gives null. The loop leaves out
    // the player, whom the check below adds as the one extra.
    for (std::int64_t id = 100; id < 131; ++id) shown += map->GetMyWarMemberItemScript(id) ? 1 : 0;
    EXPECT_EQ(shown + 1, 30);  // thirty slots for thirty-two members
    EXPECT_EQ(map->GetEnemyWarMemberItemScript(50), nullptr);

    StartWar(4, 0, 0, ours, {MapGrid(50, 1, 5)});
    map = Open();
    EXPECT_NE(map->GetEnemyWarMemberItemScript(50), nullptr);
    EXPECT_TRUE(Part("Rect_MapRoot/Rect_MapList/Rect_Up/Item1")->activeSelf());
}

TEST_F(AllianceWarMap, AnAttackLocksSendsTheBattleAndKeepsTheLockWhileTheEditorHidesForIt) {
    // Enemy 51 has a full team at 0 hit points, so 50 is the one enemy left to fight.
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5), MapGrid(51, 4, 5, 0)});
    Screen_AllianceWarMap* map = Open();
    AllianceWarMemberItemScript* target = map->GetEnemyWarMemberItemScript(50);
    ASSERT_NE(target, nullptr);
    const std::string fight = LanguageManager::Instance().GetLanguageText("raids_ready_fight_panel_btn_002");
    const auto label = [this] {
        return Part("Rect_View/Rect_Down/Rect_Button/GameButton_Find/Text")->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(label(), LanguageManager::Instance().GetLanguageText("alliance_war_btn_find_opponent"));
    // Selecting an enemy is what turns the main button from finding to fighting. The next click on
    // it therefore attacks 50 and does not pick at random.
    map->LookWithAnimation(*target);
    EXPECT_EQ(label(), fight);

    // Cleared so that the first entry below is the first message of the attack: the lock has to go
    // out before anything else.
    sent.clear();
    map->OnFindClick();
    CompleteLoads();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "msg.CSLockTarget targetId: 50");
    ASSERT_TRUE(UITwoManager::IsOpen(1221));
    // Takes a copy of the parameter, so its callbacks can still be called once the editor has
    // gone.
    auto param = std::any_cast<alliance_param::EditTeamAllianceWar>(UITwoManager::GetWindow(1221)->Data());
    EXPECT_EQ(param.playerId, 50);
    EXPECT_EQ(param.teamId, 202);
    // Plays the editor's fight button: the battle request goes out, and the model remembers whom
    // the player is attacking.
    param.OnSendFight(TeamData(202));
    EXPECT_EQ(sent.back(), "msg.CSLeagueWarBattle targetId: 50");
    EXPECT_EQ(Model().CurAtkWarMemberInfo->Id, 50);

    sent.clear();
    // Must come before OnCloseWindow. It tells the map that a battle follows; without it the same
    // close call sends msg.CSReleaseLock and gives the target up.
    param.OnBeforeBattle();
    param.OnCloseWindow();  // the editor reports its hiding: the lock stays
    EXPECT_TRUE(sent.empty());
    // The battle does not open at once: the travel across the map comes first.
    EXPECT_FALSE(UIOneManager::IsOpen(2));
    // Both ends are slot 1 in row 1, so the travel takes 1.8 s; 180 frames of a sixtieth make 3 s
    // and leave room to spare.
    for (int i = 0; i < 60 * 3; ++i) Frame(1.0 / 60);  // 1.2 + 0.3 + 0.3 s of travel
    CompleteLoads();
    ASSERT_TRUE(UIOneManager::IsOpen(2));
    const auto* battle = std::any_cast<ScreenBattle::Param>(&UIOneManager::GetScreen(2)->Data());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battleType, 6);
}

TEST_F(AllianceWarMap, ClosingTheEditorWithoutABattleReleasesTheLockAndTheRandomPickSkipsTheFallen) {
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5), MapGrid(51, 4, 5, 0)});
    Screen_AllianceWarMap* map = Open();
    // The only living enemy is picked; once it was the last one selected, nothing is left to pick.
    map->OnFindClick();
    ASSERT_NE(map->TargetMemberItem(), nullptr);
    EXPECT_EQ(map->TargetMemberItem()->WarMemberInfo()->Id, 50);
    // A touch on the screen drops the selection, but the map still remembers 50 as the last one
    // selected, which leaves the next search without a candidate.
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_SCREEN_DOWN_EVENT");
    EXPECT_EQ(map->TargetMemberItem(), nullptr);
    map->OnFindClick();
    EXPECT_EQ(map->TargetMemberItem(), nullptr);
    // The attack is started directly, since the search has just shown that it finds nobody.
    map->BeganAttack(*map->GetEnemyWarMemberItemScript(50));
    CompleteLoads();
    auto param = std::any_cast<alliance_param::EditTeamAllianceWar>(UITwoManager::GetWindow(1221)->Data());
    sent.clear();
    param.OnCloseWindow();
    // The whole list is compared, so the release must be the one message sent, neither missing nor
    // doubled.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSReleaseLock targetId: 50"});
}

// A chosen enemy beaten while chosen is no longer fought: the main button turns back to Find and
// finds another; the player's own card takes the energy an attack left without losing its team.
TEST_F(AllianceWarMap, ABeatenChosenEnemyIsFoughtNoMoreAndTheOwnCardKeepsTheWarsEnergy) {
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5), MapGrid(52, 4, 5)});
    Screen_AllianceWarMap* map = Open();
    const auto label = [this] {
        return Part("Rect_View/Rect_Down/Rect_Button/GameButton_Find/Text")->GetComponent<engine::Text>()->text();
    };
    // Enemy 50 is chosen while still standing, so the button offers the fight before the update
    // arrives.
    map->LookWithAnimation(*map->GetEnemyWarMemberItemScript(50));
    EXPECT_EQ(label(), LanguageManager::Instance().GetLanguageText("raids_ready_fight_panel_btn_002"));
    msg::SCUpdateWarGrid beaten;
    *beaten.add_grids() = MapGrid(50, 1, 5, 0);
    msg::DWarGrid& own = *beaten.add_grids();
    own.set_humanid(kPlayer);
    // With no hero change the empty hero list means nothing new. Were it read as the new team, the
    // player's five heroes would be lost.
    own.set_herochange(false);
    own.set_energy(1);
    Deliver(beaten);
    NotificationManager::Instance().Update();  // the queued notifications
    Frame();
    EXPECT_EQ(label(), LanguageManager::Instance().GetLanguageText("alliance_war_btn_find_opponent"));
    sent.clear();
    // The same click that would have attacked 50 now searches, so it sends no lock and opens no
    // editor.
    map->OnFindClick();
    CompleteLoads();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(sent.empty()) << sent.front();
    EXPECT_FALSE(UITwoManager::IsOpen(1221));
    ASSERT_NE(map->TargetMemberItem(), nullptr);
    // With 50 fallen, 52 is the only candidate, which makes the random pick certain.
    EXPECT_EQ(map->TargetMemberItem()->WarMemberInfo()->Id, 52);
    const WarMemberPtr self = Model().MyWarData().GetAllianceWarInfo().MyWarButtleInfo().GetWarMemberInfo(kPlayer);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->Energy, 1);
    EXPECT_EQ(self->WarHeroInfos().size(), 5u) << "an energy-only card keeps its team";
}

TEST_F(AllianceWarMap, TheChatPreviewOpensTheAllianceRoomOnlyOnceTheChatHasARoom) {
    Window(2001, 1);
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    Open();
    auto& chat = NewChatModel::Instance();
    // The chat model is a singleton that outlives the test, so the room is cleared here and again
    // at the end.
    chat.roomInfo.reset();
    Press(Part("Rect_View/Rect_Down/Chat_Content")->GetComponent<GameButton>());
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(2001));
    // An empty room message is enough: the preview asks whether there is a room, not what is in
    // it.
    chat.roomInfo = msg::DPellioRoomInfo();
    Press(Part("Rect_View/Rect_Down/Chat_Content")->GetComponent<GameButton>());
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2001));
    EXPECT_EQ(chat.roomType, ChatType::ALLIANCECHAT);
    chat.roomInfo.reset();
}

// The tip of the player's own attack tells its points whole past 2^31, and none for a figure that
// is not a number, never the lowest int.
TEST_F(AllianceWarMap, AnAttacksPointTipShowsTheWholeFigure) {
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    ASSERT_NE(Open(), nullptr);
    Keys({{"alliance_war_get_point_txt", "+{0} points"}});
    struct Case {
        float point;
        const char* tip;
    };
    // 3e9 lies above the largest int, 2147483647, and a float holds it exactly, so every digit can
    // be compared. 12.9 shows that the fraction is cut off and not rounded.
    for (const Case& c : {Case{3e9F, "+3000000000 points"}, Case{NAN, "+0 points"}, Case{12.9F, "+12 points"}}) {
        Frame(1.5);  // past the tip's interval
        msg::SCAddWarLog logs;
        auto& log = *logs.add_addlogs();
        log.set_attackerid(kPlayer);
        log.set_defenderid(50);
        log.set_point(c.point);
        log.set_createtime(kNow);
        Deliver(logs);
        DeliverNotifications();
        EXPECT_EQ(LastErrorTip(), c.tip) << c.point;
    }
    // The log's rows show the same whole figures.
    std::string rows;
    engine::SceneObject* list = Part("Rect_View/Rect_Up/Rect_Log/Scroll View/Viewport/Content");
    // Joins the points of the visible rows into one string. The figures stand between markup tags,
    // so searching for ">0<" finds a lone zero and not the zeros inside 3000000000.
    for (int i = 0; list && i < list->transform().childCount(); ++i)
        if (engine::SceneObject& row = list->transform().GetChild(i)->gameObject(); row.activeSelf())
            rows += TextOf(&row, "Rect_Content/Text_AttackPoint");
    EXPECT_NE(rows.find(">3000000000<"), std::string::npos) << rows;
    EXPECT_NE(rows.find(">0<"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("-2147483648"), std::string::npos) << rows;
}

TEST_F(AllianceWarMap, TheLatestLogsStandNewestFirstAndTheChatPreviewEndsOnItsNewestLines) {
    // Gives the active children of a list in their order on the screen; hidden rows are passed
    // over so that they do not count as shown.
    const auto shown = [this](const std::string& content) {
        std::vector<engine::SceneObject*> rows;
        engine::SceneObject* list = Part(content);
        for (int i = 0; list && i < list->transform().childCount(); ++i)
            if (engine::SceneObject& row = list->transform().GetChild(i)->gameObject(); row.activeSelf()) rows.push_back(&row);
        return rows;
    };
    auto& chat = NewChatModel::Instance();
    // The list belongs to the chat singleton and has to be empty for the no-message sign to show.
    chat.allianceChatList.clear();
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    Open();
    EXPECT_TRUE(Part("Rect_View/Rect_Down/Chat_Content/no_msg")->activeSelf());
    EXPECT_TRUE(shown("Rect_View/Rect_Up/Rect_Log/Scroll View/Viewport/Content").empty());

    msg::SCAddWarLog logs;
    // Sent out of order, with the points serving as labels. By time they run 7, 3, 1, 9 from the
    // newest; three rows fit, so 9, the oldest, drops out.
    for (auto [point, at] : {std::pair{1.F, kNow - 300}, std::pair{7.F, kNow - 100}, std::pair{3.F, kNow - 200}, std::pair{9.F, kNow - 400}}) {
        auto& log = *logs.add_addlogs();
        log.set_attackerid(kPlayer);
        log.set_defenderid(50);
        log.set_point(point);
        log.set_createtime(at);
    }
    Deliver(logs);
    DeliverNotifications();
    const auto logRows = shown("Rect_View/Rect_Up/Rect_Log/Scroll View/Viewport/Content");
    ASSERT_EQ(logRows.size(), 3u);
    EXPECT_NE(TextOf(logRows[0], "Rect_Content/Text_AttackPoint").find(">7<"), std::string::npos) << "the newest on top";
    EXPECT_NE(TextOf(logRows[2], "Rect_Content/Text_AttackPoint").find(">1<"), std::string::npos);
    // Laid out, each row is a fingertip high on the screen, and the strip holds all three.
    Frame();
    // Turns the lower left and upper right corners into screen pixels, so that heights and edges
    // are compared as the player sees them, after all scaling.
    const auto onScreen = [](engine::SceneObject* o) {
        const auto corners = o->GetComponent<engine::RectTransform>()->GetWorldCorners();  // lower left first, upper right third
        const engine::Vector2 lo = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[0]);
        const engine::Vector2 hi = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[2]);
        return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    };
    const engine::Rect strip = onScreen(Part("Rect_View/Rect_Up/Rect_Log/Scroll View/Viewport"));
    for (engine::SceneObject* row : logRows) {
        const engine::Rect tap = onScreen(&row->transform().Find("Rect_Content/GameButton_Content")->gameObject());
        EXPECT_GT(tap.height, 83.5F) << "a fingertip";
        // Half a pixel of slack absorbs the rounding of the projection at both edges of the strip.
        EXPECT_TRUE(tap.yMin() >= strip.yMin() - 0.5F && tap.yMax() <= strip.yMax() + 0.5F) << tap.yMin() << ".." << tap.yMax();
    }

    Keys({{"chat_player_title_001", "{0}: {1}"}});
    for (int i = 1; i <= 8; ++i) {
        auto line = std::make_shared<msg::DPellioMessageInfo>();
        line->mutable_uidinfo()->set_name("m" + std::to_string(i));
        line->set_content("line " + std::to_string(i));
        chat.allianceChatList.push_back(line);
    }
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
    EXPECT_FALSE(Part("Rect_View/Rect_Down/Chat_Content/no_msg")->activeSelf());
    const auto chatRows = shown("Rect_View/Rect_Down/Chat_Content/Viewport/Content");
    ASSERT_FALSE(chatRows.empty());
    ASSERT_LT(chatRows.size(), 8u);
    EXPECT_EQ(TextOf(chatRows.back(), "Text_Content"), "line 8");
    EXPECT_EQ(TextOf(chatRows.back(), "Text_Name"), "m8: ");

    // A system line reads as the alliance window's preview reads it, never as its JSON.
    Keys({{"chat_system_title_001", "[System] {0}"}});
    auto join = std::make_shared<msg::DPellioMessageInfo>();
    join->mutable_uidinfo()->set_name("server");
    // Content type 2 marks a system line, whose content is JSON to be turned into text and whose
    // sender is not shown.
    join->set_contenttype(2);
    join->set_content(R"({"type":"Join","params":["Mira"]})");
    chat.allianceChatList.push_back(join);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
    const auto withSystem = shown("Rect_View/Rect_Down/Chat_Content/Viewport/Content");
    ASSERT_FALSE(withSystem.empty());
    const std::string system = TextOf(withSystem.back(), "Text_Content");
    // A search from the back limited to position 0 asks whether the text starts with the prefix.
    EXPECT_EQ(system.rfind("[System] ", 0), 0u) << system;
    EXPECT_EQ(system.find("\"type\""), std::string::npos) << system;
    EXPECT_EQ(TextOf(withSystem.back(), "Text_Name"), "");
    chat.allianceChatList.clear();
}

TEST_F(AllianceWarMap, TheBigCountDownStartsOnceAVisitInTheLastMinuteAndTicksBySeconds) {
    // The war ends in 62 s, so the map opens just outside the last minute and the big count-down
    // is still hidden. Three seconds later 59 are left and it has to be running.
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)}, 62'000);
    Screen_AllianceWarMap* map = Open();
    engine::SceneObject* big = Part("Rect_View/Rect_CountDownTime");
    const auto number = [this] { return Part("Rect_View/Rect_CountDownTime/Text")->GetComponent<engine::Text>()->text(); };
    // Time passes in sixtieths of a second, as in play, so the count-down sees the minute's border
    // go by between frames.
    const auto seconds = [this](int n) {
        for (int i = 0; i < 60 * n; ++i) Frame(1.0 / 60);
    };
    EXPECT_FALSE(big->activeSelf());
    seconds(3);
    ASSERT_TRUE(big->activeSelf());
    ASSERT_TRUE(map->IsCountDownTime());
    const int first = std::stoi(number());
    // The bounds leave room for the frame run by Open and for rounding; the exact second is not
    // the point.
    EXPECT_LE(first, 60);
    EXPECT_GE(first, 57);
    seconds(2);
    EXPECT_LT(std::stoi(number()), first);

    // A refresh puts it away and stops it; this visit does not start it again.
    msg::SCLeagueWarUpdate touch;
    touch.set_energy(3);
    Deliver(touch);
    DeliverNotifications();
    EXPECT_FALSE(big->activeSelf());
    seconds(2);
    EXPECT_FALSE(big->activeSelf());

    // A new visit starts it once more.
    Open();
    seconds(1);
    // Looked up afresh, because the object held in big belongs to the earlier visit.
    EXPECT_TRUE(Part("Rect_View/Rect_CountDownTime")->activeSelf());
}

// The map may be disposed while the team editor it opened stays up, and open again with rows of its
// own: the editor's answers find the attacked enemy by its id, never a row of the map that was.
TEST_F(AllianceWarMap, TheEditorsAnswersFindTheEnemyOfTheMapThatIsUp) {
    StartWar(4, 0, 0, {MapGrid(kPlayer, 1, 5)}, {MapGrid(50, 1, 5)});
    Screen_AllianceWarMap* map = Open();
    map->BeganAttack(*map->GetEnemyWarMemberItemScript(50));
    CompleteLoads();
    // The copied callbacks outlive the map that made them, which is what this test needs: they are
    // called after that map has gone.
    const auto param = std::any_cast<alliance_param::EditTeamAllianceWar>(UITwoManager::GetWindow(1221)->Data());
    UIOneManager::HideScreen(7, true);
    CompleteLoads();
    sent.clear();
    param.OnCloseWindow();
    // No map is up at this moment, and the release still goes out, since it needs the enemy's id
    // and no row.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSReleaseLock targetId: 50"});

    map = Open();
    AllianceWarMemberItemScript* target = map->GetEnemyWarMemberItemScript(50);
    ASSERT_NE(target, nullptr);
    // The callback comes from the first map's editor but has to act on the second map, where the
    // enemy with id 50 has a new row.
    param.OnBeforeBattle();
    EXPECT_EQ(map->TargetMemberItem(), target) << "the travel goes to the enemy's row on the map that is up";
    // Slot 1 to slot 1 takes 1.8 s, so 3 s of frames bring the travel to its end and the battle
    // screen up.
    for (int i = 0; i < 60 * 3; ++i) Frame(1.0 / 60);
    CompleteLoads();
    EXPECT_TRUE(UIOneManager::IsOpen(2));
}
