// The alliance against the loopback game server: the login's alliance, an applicant accepted and
// then kicked with the badges following, a join of an open alliance, and a member's kick that
// the server refuses for want of permission, whatever the client allowed.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/alliance/AllianceFeature.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/Window_AllianceWarScripts.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "features/alliance/SCLeagueHandler.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/Window_AllianceTitanScripts.h"
#include "net/Net.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "ui/MessageQueueManager.h"
#include "state/PlayerModel.h"
#include "state/EditTeamNewModel.h"
#include "ui/NotificationManager.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/AllianceRoad.h"
#include "loginroad/SocialRoad.h"
#include "protocol/schema/account.pb.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "state/AccountSwitch.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_DriftMessageScript.h"
#include "../LoopbackLogin.h"

using loginroad::AllianceSample;
using loopserver::LoopServer;

// Each test gets its own login: the constructor starts the client layers, teaches the loopback
// server its answers, connects, and runs frames until the login reports success. The tests then
// send through the model and run frames until its state shows the reply. Much of the client state
// is static, so both ends of the fixture reset it.
class AllianceRoad : public NetTest {
protected:
    // A fixed clock in milliseconds, given to the sample player, the login and the alliance server
    // alike, so that times derived from it can be compared exactly.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // The order matters. The layers exist before the navigators that take their containers, the
    // handlers start before messages can arrive, and the server is taught before Connect. The
    // checks are EXPECT because the fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    explicit AllianceRoad(bool inAlliance = true) {
        EXPECT_TRUE(sample_game::Loaded());
        engine::Screen::SetOverride(1080, 1920);
        LayerManager::Initialize();
        UITwoManager::Navigator =
            std::make_shared<UIWinNavigator>(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr);
        // The join notice is queued against the screens, so the screen navigator stands too.
        UIOneManager::Navigator =
            std::make_shared<UIWinNavigator>(LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer), 0.7f, nullptr);
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;
        HongDianManager::Instance().Clear();
        AccountSwitch::Reset();
        StateLayer::Start();
        AllianceModel::Reset();
        SCLeagueHandler::Start();
        SCLeagueBattleHandler::Start();
        loopback_login::StartNet();
        // Added before Connect, so that the success signal cannot fire while nothing listens and
        // leave the wait below running out.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, Now, inAlliance));
        loopback_login::Connect(game, chat);
        // The test body starts after the login has succeeded, but the alliance data may come
        // later, which is why the tests begin with a wait of their own.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~AllianceRoad() override {
        // The delegate belongs to this fixture and captures it, while OnConnectSucceed outlives
        // it. Left in place, a later login would call into a destroyed object.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        // The stored token is removed so that the next test's login does not start from this one's
        // credentials.
        engine::CredentialStore::Delete("token");
        AllianceModel::Reset();
        HongDianManager::Instance().Clear();
        TipManager::ResetRun();
        UITwoManager::Navigator.reset();
        UIOneManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    static AllianceModel& Model() { return AllianceModel::Instance(); }
    static std::size_t Members() { return Model().MyAllianceData().AllianceMemberInfoDict().size(); }
    static std::string Lang(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }
    static int Dot(int id) { return HongDianManager::Instance().GetDianShu(id); }
    // Gives an empty string when there is no tip, no script, or the tip is inactive. The tests can
    // therefore wait for a non-empty result, and the text of a hidden tip is not taken for a
    // current one.
    static std::string LastErrorTip() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    // The count must be taken before the send: with 1 frame received earlier, this waits for 2.
    // Taken afterwards, it could already include the new frame and the wait would ask for one too
    // many. A failed ASSERT here leaves just this helper, and the test goes on.
    void Sent(std::int32_t id, std::size_t before) { ASSERT_TRUE(game.WaitForFrames(id, before + 1)); }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    // The default initializers run before the constructor body, so the delegate is ready when the
    // body registers it. Its action sets the flag that the login wait polls.
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(AllianceRoad, AnApplicantIsAcceptedThenKickedAndTheEntryBadgeFollows) {
    ASSERT_TRUE(FramesUntil([] { return Model().HasLeague(); }));
    EXPECT_EQ(Model().MyAllianceInfo().Id, AllianceSample::Own);
    EXPECT_EQ(Members(), 5u);
    EXPECT_EQ(Model().MyAllianceMemberInfo()->Type, AllianceMemberType::Leader);
    EXPECT_EQ(Model().MyAllianceData().GetAllianceMemberRequestInfos().front()->Id, AllianceSample::Applicant);
    // The player leads the alliance, so the two waiting requests count on the entry badge. Badge
    // 602 leaves requests out and there is no chat or notice, hence 0.
    EXPECT_EQ(Dot(601), 2);
    EXPECT_EQ(Dot(602), 0);

    Model().CSLeagueRequestAccept(AllianceSample::Applicant, AllianceSample::Own);
    // The member count is the signal that the acceptance has come back. The checks after it do not
    // wait again, so the request must have gone and the badge dropped from 2 to 1 by the time the
    // sixth member is in.
    ASSERT_TRUE(FramesUntil([] { return Members() == 6; }));
    EXPECT_EQ(Model().MyAllianceData().GetMemberRequestCount(), 1);
    EXPECT_EQ(Dot(601), 1);
    EXPECT_EQ(Model().MyAllianceInfo().CurMemberNum, 6);

    Model().CSLeagueKick(AllianceSample::Applicant, AllianceSample::Own);
    ASSERT_TRUE(FramesUntil([] { return Members() == 5; }));
    EXPECT_EQ(Model().MyAllianceData().AllianceMemberInfoDict().count(AllianceSample::Applicant), 0u);
    // Read without a further wait: the tip for the kick must be showing as soon as the member
    // count has fallen back to 5.
    EXPECT_EQ(LastErrorTip(), Lang("alliance_kick_tips_001"));
}

// A rename reaches the alliance at once, not at the next login: the player's member record, the
// alliance's leader (the sample player leads it) and the titan hunt's damage list.
TEST_F(AllianceRoad, ARenameReachesTheMemberTheLeaderAndTheHuntAtOnce) {
    // HasLeague alone is not enough here, as the next line dereferences the player's own member
    // record.
    ASSERT_TRUE(FramesUntil([] { return Model().HasLeague() && Model().MyAllianceMemberInfo(); }));
    const std::string before = Model().MyAllianceMemberInfo()->Name;
    ASSERT_EQ(Model().MyAllianceInfo().LeaderName, before);
    // Collects the names on the damage list that stand under the player's id. Comparing the whole
    // vector checks the name and also that the player is listed exactly once, before and after the
    // rename.
    const auto names = [] {
        std::vector<std::string> out;
        for (const auto& e : Model().MyAllianceData().GetAllianceTitanData().GetTopAllianceTitanDamageList())
            if (e && e->MemberId == Model().MyAllianceMemberInfo()->Id) out.push_back(e->MemberName);
        return out;
    };
    ASSERT_EQ(names(), std::vector<std::string>{before}) << "the player is on the hunt's list";
    // The fixture's constructor does not teach the social answers, so this has to come before the
    // rename is sent.
    loginroad::TeachSocial(game, player, [] { return Now; });
    const std::string renamed = "Renamed Captain";
    msg::CSChangeName request;
    request.set_name(renamed);
    Functions::Net::Send(request, true);
    ASSERT_TRUE(FramesUntil([&] { return Model().MyAllianceMemberInfo()->Name == renamed; })) << "the member record";
    // Only the member record is waited for. The leader's name and the damage list are read
    // straight after it, so the client must change them no later than the record.
    EXPECT_EQ(Model().MyAllianceInfo().LeaderName, renamed);
    EXPECT_EQ(names(), std::vector<std::string>{renamed});
    EXPECT_EQ(Members(), 5u) << "the change renames, it adds no member";
}

TEST_F(AllianceRoad, ARejectedRequestLeavesTheListAndAStaleOneIsRefused) {
    ASSERT_TRUE(FramesUntil([] { return Model().HasLeague(); }));
    Model().CSLeagueRequestReject(AllianceSample::Applicant2, AllianceSample::Own);
    // Of the two sample requests one remains. Waiting for this before repeating the rejection
    // makes sure that the first one has been handled.
    ASSERT_TRUE(FramesUntil([] { return Model().MyAllianceData().GetMemberRequestCount() == 1; }));
    // The same request again: the server no longer holds it.
    const std::size_t before = game.Received(msg::MsgDef::CSLeagueRequestReject).size();
    Model().CSLeagueRequestReject(AllianceSample::Applicant2, AllianceSample::Own);
    Sent(msg::MsgDef::CSLeagueRequestReject, before);
    // The refused repeat leaves the list as it was, so the tip is the one visible sign that the
    // reply has arrived.
    ASSERT_TRUE(FramesUntil([] { return !LastErrorTip().empty(); }));
    EXPECT_EQ(LastErrorTip(), Lang("alliance_application_error_001"));
    EXPECT_EQ(Model().MyAllianceData().GetMemberRequestCount(), 1);
}

TEST_F(AllianceRoad, TheLoginBringsTheHuntAndTheWarAndAnAttackIsLockedStartedAndCharged) {
    using War = loginroad::AllianceWarSample;
    // The war stage is the condition to wait on, because the war checks that follow read the two
    // sides' members and the log.
    ASSERT_TRUE(FramesUntil([] { return Model().MyWarInfo().WarStage == AllianceWarStage::BattleBegan; }));
    AllianceWarInfo& war = Model().MyWarInfo();
    EXPECT_EQ(war.EnemyWarButtleInfo().AllianceId, War::Enemy);
    EXPECT_EQ(war.MyWarButtleInfo().WarMemberInfoDict().size(), 5u);
    // The player's grid reads the level of the player's own record, the others theirs.
    ASSERT_NE(war.MyWarButtleInfo().GetWarMemberInfo(PlayerModel::Instance().ID), nullptr);
    EXPECT_EQ(war.MyWarButtleInfo().GetWarMemberInfo(PlayerModel::Instance().ID)->Level, PlayerModel::Instance().Level);
    EXPECT_NE(war.EnemyWarButtleInfo().GetWarMemberInfo(War::EnemyChief)->Level,
              war.EnemyWarButtleInfo().GetWarMemberInfo(War::EnemyScout)->Level);
    EXPECT_TRUE(war.EnemyWarButtleInfo().GetWarMemberInfo(War::EnemyFallen)->IsDeath());
    EXPECT_EQ(war.AllianceWarLatestLogs().size(), 3u);
    const AllianceTitanData& titan = Model().MyAllianceData().GetAllianceTitanData();
    EXPECT_EQ(titan.CurAllianceTitanInfo()->Id, War::Titan);
    EXPECT_FALSE(titan.IsClose);

    std::vector<std::any> locks;
    // The callback stores into the local vector by reference, so it is removed again below once
    // the lock's answer has been read.
    const MsgCallback onLock(this, 2, [&locks](const std::any& m) { locks.push_back(m); });
    NotificationManager::Instance().Add("ApplicationCMD_AllianceWarLockTarget", onLock);
    Model().CSLockTarget(War::EnemyChief);
    ASSERT_TRUE(FramesUntil([&locks] { return !locks.empty(); }));
    // The pointer form of any_cast gives null when the payload has another type, so a wrong
    // message fails the assertion and does not throw.
    const auto* lock = std::any_cast<msg::SCLockTarget>(&locks[0]);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->result());
    NotificationManager::Instance().Remove("ApplicationCMD_AllianceWarLockTarget", onLock);

    // The battle starts as the campaign's do, against the chief's team, and costs an energy.
    const int energy = war.CurEnergy;
    Model().CSLeagueWarBattle(EditTeamNewModel::Instance().GetTeamData(1), War::EnemyChief);
    // Waits until the optional is filled, since the next line dereferences it.
    ASSERT_TRUE(FramesUntil([] { return Model().MatchInfo().has_value(); }));
    EXPECT_EQ(Model().MatchInfo()->id(), War::EnemyChief);
    EXPECT_EQ(Model().TeamHeroDatas().size(), 5u);
    // The energy gets a wait of its own, so the test does not depend on the charge arriving
    // together with the match.
    ASSERT_TRUE(FramesUntil([&war, energy] { return war.CurEnergy == energy - 1; }));

    // A member the war lacks is refused and the opponent stays.
    const std::size_t before = game.Received(msg::MsgDef::CSLeagueWarBattle).size();
    Model().CSLeagueWarBattle(EditTeamNewModel::Instance().GetTeamData(1), 777);
    Sent(msg::MsgDef::CSLeagueWarBattle, before);
    // The refusal changes nothing to wait on: a run of frames lets it arrive and be applied.
    int frames = 0;
    // The predicate counts its own calls and turns true on the 61st, so this run ends by number of
    // frames and its result is not checked.
    FramesUntil([&frames] { return ++frames > 60; }, 0.02);
    // The refused attack on 777 must neither replace the match with the chief nor take a second
    // energy: the balance stays one below the start.
    EXPECT_EQ(Model().MatchInfo()->id(), War::EnemyChief);
    EXPECT_EQ(war.CurEnergy, energy - 1);
}

TEST_F(AllianceRoad, TheWarMemberWindowAsksTheServerWhetherTheMemberMayBeAttacked) {
    using War = loginroad::AllianceWarSample;
    AllianceFeature::RegisterTemplateParts();
    // The id is unregistered first so that the registration below is the one in force, whatever
    // was registered for it before.
    UITwoManager::UnRegistWindow(Window_AllianceWarPlayerInfoScript::Id);
    UITwoManager::RegistWindow<Window_AllianceWarPlayerInfoScript>(Window_AllianceWarPlayerInfoScript::Id, "Window_Alliance/Window_AllianceWarPlayerInfo",
                                                                   "Window_Alliance/Window_AllianceWarPlayerInfo", false, false,
                                                                   AlignType::Center, false, 2);
    ASSERT_TRUE(FramesUntil([] { return Model().MyWarInfo().WarStage == AllianceWarStage::BattleBegan; }));
    // Opens the window on one enemy and returns its root, or null if the window or its view is
    // gone. It closes the window and waits for that first; otherwise the wait for IsOpen could be
    // satisfied by the view of the previous member.
    const auto openOn = [this](std::int64_t id) {
        UITwoManager::HideWindow(Window_AllianceWarPlayerInfoScript::Id);
        FramesUntil([] { return !UITwoManager::IsOpen(Window_AllianceWarPlayerInfoScript::Id); });
        // Counted before ShowWindow, because the question to the server comes from opening the
        // window and not from a call in this test.
        const std::size_t before = game.Received(msg::MsgDef::CSCanAttackTarget).size();
        UITwoManager::ShowWindow(Window_AllianceWarPlayerInfoScript::Id,
                                 std::any(Model().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(id)));
        FramesUntil([] {
            // Template loading advances through this call. It sits inside the predicate so that it
            // runs with the frames while the window is waited for.
            ViewTemplateLoader::OnUpdate();
            return UITwoManager::IsOpen(Window_AllianceWarPlayerInfoScript::Id);
        });
        Sent(msg::MsgDef::CSCanAttackTarget, before);
        // The answer changes nothing else to wait on: a run of frames lets it arrive.
        int frames = 0;
        FramesUntil([&frames] { return ++frames > 60; }, 0.02);
        UIWindow* w = UITwoManager::GetWindow(Window_AllianceWarPlayerInfoScript::Id);
        return w && w->ViewRoot() ? w->ViewRoot() : nullptr;
    };
    // A path that does not exist and an inactive object both give false. The chief's check is
    // meaningful because the fallen member's check has found the same path in the same window.
    // Just the object's own active flag is read, not that of its parents.
    const auto shown = [](engine::SceneObject* root, const char* path) {
        engine::Transform* t = root->transform().Find(path);
        return t && t->gameObject().activeSelf();
    };
    engine::SceneObject* fallen = openOn(War::EnemyFallen);
    ASSERT_NE(fallen, nullptr);
    EXPECT_TRUE(shown(fallen, "Text_Prompt")) << "a team with no hit points left";

    engine::SceneObject* chief = openOn(War::EnemyChief);
    ASSERT_NE(chief, nullptr);
    EXPECT_FALSE(shown(chief, "Text_Prompt"));
    const auto member = Model().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfo(War::EnemyChief);
    // 120 days are 120 * 86,400,000 = 10,368,000,000 ms, which gives a join time of
    // 1,689,632,000,000. The LL suffix keeps the product in 64 bits, as it is too large for a
    // 32-bit int.
    EXPECT_EQ(member->JoinTime, Now - 120LL * 86'400'000) << "the sample war's members joined their alliance days ago";
}

class AllianceRoadWithout : public AllianceRoad {
protected:
    // The choice has to go through the base constructor, because the server is taught and the
    // login run there, before a derived body could change anything.
    AllianceRoadWithout() : AllianceRoad(false) {}
};

TEST_F(AllianceRoadWithout, AJoinOfAnOpenAllianceMakesAMemberWhoseKickTheServerRefuses) {
    // HasLeague is false from the beginning, so waiting on it would prove nothing. The icon list
    // goes from empty to filled, which gives the test something to wait for before it checks that
    // there is no alliance.
    ASSERT_TRUE(FramesUntil([] { return Model().AllianceIconList().size() > 0; }));
    EXPECT_FALSE(Model().HasLeague());
    Model().CSLeagueSearch("meadow");
    ASSERT_TRUE(FramesUntil([] { return Model().SearchAllianceInfoList.size() == 1; }));
    EXPECT_EQ(Model().SearchAllianceInfoList[0]->Id, AllianceSample::Open);

    Model().CSLeagueRequest(AllianceSample::Open, "");
    // The joining player is one of the 3 members. Both conditions are awaited together because the
    // lines below read the player's record and the leader's.
    ASSERT_TRUE(FramesUntil([] { return Model().HasLeague() && Members() == 3; }));
    EXPECT_EQ(Model().MyAllianceMemberInfo()->Type, AllianceMemberType::Member);
    const std::int64_t chief = Model().MyAllianceLeaderInfo()->Id;
    // The sample server numbers an alliance's leader as the alliance id times ten plus one: an
    // alliance 12 would have leader 121.
    EXPECT_EQ(chief, AllianceSample::Open * 10 + 1);

    // The client's gate would hide this; the server decides regardless.
    const std::size_t before = game.Received(msg::MsgDef::CSLeagueKick).size();
    Model().CSLeagueKick(chief, AllianceSample::Open);
    Sent(msg::MsgDef::CSLeagueKick, before);
    // The member list does not change on a refusal, so the test waits for the tip and then checks
    // that the count is still 3.
    ASSERT_TRUE(FramesUntil([] { return !LastErrorTip().empty(); }));
    EXPECT_EQ(LastErrorTip(), Lang("without_permission_tips_001"));
    EXPECT_EQ(Members(), 3u);
}

// The blow that fells the titan brings its outcome: the model keeps it and queues its window, which
// shows each attacker's share and, when it opens, tells the server it was seen.
TEST_F(AllianceRoad, AFelledTitansOutcomeQueuesItsWindowWhichAnswersTheServer) {
    using War = loginroad::AllianceWarSample;
    AllianceFeature::RegisterTemplateParts();
    UITwoManager::UnRegistWindow(Window_AllianceTitanHuntResultsScript::Id);
    UITwoManager::RegistWindow<Window_AllianceTitanHuntResultsScript>(
        Window_AllianceTitanHuntResultsScript::Id, "Window_Alliance/Window_AllianceTitanHuntResults",
        "Window_Alliance/Window_AllianceTitanHuntResults", false, false, AlignType::Center, false, 2);
    AllianceTitanData& titan = Model().MyAllianceData().GetAllianceTitanData();
    ASSERT_TRUE(FramesUntil([&titan] { return titan.CurAllianceTitanInfo() != nullptr; }));
    msg::CSBattleResult hit;
    hit.mutable_result()->set_battletype(3);
    hit.mutable_result()->set_iswin(true);
    hit.mutable_result()->set_bossid(War::Titan);
    // The damage equals the titan's remaining hit points, so this one blow brings them to exactly
    // 0. The wait above is needed because the current titan is dereferenced here.
    hit.mutable_result()->set_bossdamage(titan.CurAllianceTitanInfo()->CurHp);
    Functions::Net::Send(hit, false);
    // A reference into the model, taken before the answer arrives. The wait and the checks below
    // see the outcome because the model fills this same object.
    const AllianceTitanResult& outcome = titan.GetAllianceTitanResult();
    ASSERT_TRUE(FramesUntil([&outcome] { return outcome.TitanId == War::Titan; }));
    EXPECT_EQ(outcome.State, 2);
    EXPECT_EQ(outcome.CurTitanHp, 0);
    ASSERT_FALSE(outcome.MemberDamageInfoList().empty());
    EXPECT_EQ(outcome.MemberDamageInfoList().front().MemberId, PlayerModel::Instance().ID);
    // The attackers' shares must add up to the total exactly, so a share lost or rounded away
    // would fail here.
    std::int32_t shares = 0;
    for (const MemberDamageInfo& m : outcome.MemberDamageInfoList()) shares += m.Damage;
    EXPECT_EQ(shares, outcome.Damage);
    ASSERT_TRUE(outcome.DropInfo.has_value());
    EXPECT_GT(outcome.DropInfo->diamond(), 0);
    // Either state is accepted, because the queue may already have opened the window during the
    // frames that were run.
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceTitanHuntResults) ||
                UITwoManager::IsOpen(Window_AllianceTitanHuntResultsScript::Id))
        << "the results window waits its turn";

    const std::size_t cleared = game.Received(msg::MsgDef::CSClearBossReward).size();
    // The window is opened by hand if the queue has not done so yet. It gets an empty argument, so
    // nothing about the outcome is passed to it from here.
    if (!UITwoManager::IsOpen(Window_AllianceTitanHuntResultsScript::Id))
        UITwoManager::ShowWindow(Window_AllianceTitanHuntResultsScript::Id, {}, nullptr, -1, AlignType::None);
    ASSERT_TRUE(FramesUntil([] {
        ViewTemplateLoader::OnUpdate();
        return UITwoManager::IsOpen(Window_AllianceTitanHuntResultsScript::Id);
    }));
    Sent(msg::MsgDef::CSClearBossReward, cleared);
}
