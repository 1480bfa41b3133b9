// The mailbox and the leaderboards against the loopback game server: the silent first list, a
// read and a delete, a claim that pays its gems and is refused the second time, and all three
// boards from one request.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/DesktopHost.h"
#include "features/social/mail/InviteModel.h"
#include "foundation/LogCapture.h"
#include "shell/SDKManager.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"
#include "features/social/mail/EmailModel.h"
#include "features/social/mail/SCMailHandler.h"
#include "features/WindowSharedMembers.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "protocol/schema/account.pb.h"
#include "features/social/rank/RankModel.h"
#include "features/social/rank/SCRankingHandler.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/SocialRoad.h"
#include "net/Net.h"
#include "net/NetFixture.h"
#include "net/WaitManager.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "ui/HongDianManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;
using loginroad::MailRoad;

// Runs the mail, ranking, rename and invitation code against loopback servers in the same process.
// The constructor starts the net, teaches the game server its answers, logs in and waits for the
// first mail list, so each test begins with a connected player and a loaded mailbox. A test sends
// a request and runs frames with FramesUntil until the model shows the answer. Where a refusal
// leaves the model as it was, the test waits for a later answer or a log line instead.
class MailRoadTest : public NetTest {
protected:
    // A fixed clock in milliseconds, given to the sample player and the server, so that times do
    // not depend on when the test runs.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    MailRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        MessageManger::Add(std::make_unique<SCMailHandler>());
        MessageManger::Add(std::make_unique<SCRankingHandler>());
        loopback_login::StartNet();
        // The models are singletons and may hold an earlier test's data. An uncleared mailbox
        // would still count as initialised, and the wait for the first list below would end before
        // that list arrived.
        model.ClearData();
        RankModel::Instance().Reset();
        // Added before Connect, so that the end of the login cannot be missed.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachSocial(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
        // A silent fetch takes the list in without opening the inbox; a list that arrives with no
        // silent fetch under way opens it.
        model.FetchSilently();
        EXPECT_TRUE(FramesUntil([this] { return model.IsInit(); }));
    }
    ~MailRoadTest() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        // Removes the stored token so that the next test's login does not find it.
        engine::CredentialStore::Delete("token");
        model.ClearData();
        RankModel::Instance().Reset();
        UITwoManager::Navigator.reset();
    }
    static int Badge() { return HongDianManager::Instance().GetDianShu(EmailModel::MailBadge); }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    EmailModel& model = EmailModel::Instance();
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(MailRoadTest, ReadDeleteAndClaimChangeTheBoxOnlyWhenTheServerAnswers) {
    // The sample box holds five mails, two of them unread. The badge then goes 2, 1 after the
    // read, 1 after deleting a mail already read, and 0 after the claim.
    EXPECT_EQ(model.Length(), 5);
    EXPECT_EQ(Badge(), 2);
    EXPECT_FALSE(UITwoManager::IsOpen(EmailModel::Window_Email));

    // The last argument is the state asked for: 1 marks the mail read, 2 deletes it.
    model.CSModifyMailStateMessage(1, MailRoad::LinkMail, 1);
    EXPECT_EQ(model.KeyChaData(MailRoad::LinkMail)->State, 0) << "nothing changes before the reply";
    ASSERT_TRUE(FramesUntil([this] { return model.KeyChaData(MailRoad::LinkMail)->State == 1; }));
    EXPECT_EQ(Badge(), 1);

    model.CSModifyMailStateMessage(1, MailRoad::ReadMail, 2);
    ASSERT_TRUE(FramesUntil([this] { return !model.IsBaoHanKey(MailRoad::ReadMail); }));
    EXPECT_EQ(Badge(), 1);

    // Kept before the claim, so the checks hold for any starting balance and show that the gems
    // are paid exactly once.
    const std::int64_t gems = PlayerModel::Instance().Gem;
    model.CSReceivingAwardsMessage(1, MailRoad::RewardMail);
    ASSERT_TRUE(FramesUntil([this] { return model.KeyChaData(MailRoad::RewardMail)->IsGetReward; }));
    EXPECT_EQ(PlayerModel::Instance().Gem, gems + MailRoad::RewardGems);
    EXPECT_EQ(model.KeyChaData(MailRoad::RewardMail)->State, 1);
    EXPECT_EQ(Badge(), 0) << "a claimed unread mail is read";

    // Claimed already, and a mail the server does not hold: refused, nothing changes.
    model.CSReceivingAwardsMessage(1, MailRoad::RewardMail);
    model.CSModifyMailStateMessage(1, "m-none", 2);
    // Replies come in order: once a later answer is in, so are the refusals.
    RankNetManager::Instance().RequestGlobalRankData();
    // The constructor's Reset sets the first-list flag again, and the first global ranking answer
    // clears it, which makes it a marker for that answer.
    ASSERT_TRUE(FramesUntil([] { return !RankModel::Instance().isFirstGlobal; }));
    EXPECT_EQ(PlayerModel::Instance().Gem, gems + MailRoad::RewardGems);
    // Five less the one deleted; the refused deletion of "m-none" took nothing away.
    EXPECT_EQ(model.Length(), 4);
}

// The rating answer has no reply of its own: the server's push of the kept answer ends its wait.
TEST_F(MailRoadTest, TheRatingAnswerEndsItsWaitWithTheServersPush) {
    msg::CSGameRate answer;
    answer.set_raterecord(2);
    // Sending with true starts the wait that the next line checks.
    Functions::Net::Send(answer, true);
    EXPECT_TRUE(WaitManager::Instance().IsWaiting());
    ASSERT_TRUE(FramesUntil([] { return !WaitManager::Instance().IsWaiting(); }));
}

TEST_F(MailRoadTest, OneRequestFillsEveryLeaderboard) {
    RankModel& rank = RankModel::Instance();
    RankNetManager::Instance().RequestAllRankData();
    // One reply carries all three boards, so the alliance flag alone shows that the other two are
    // filled as well.
    ASSERT_TRUE(FramesUntil([&] { return !rank.isFirstAlliance; }));
    EXPECT_EQ(rank.globalRankList.size(), static_cast<std::size_t>(MailRoad::GlobalPlayers));
    EXPECT_EQ(rank.localRankList.size(), static_cast<std::size_t>(MailRoad::LocalPlayers));
    EXPECT_EQ(rank.allianceRankList.size(), static_cast<std::size_t>(MailRoad::Alliances));
    ASSERT_TRUE(rank.curGlobalRank.has_value());
    // curGlobalRank is the player's own row, so its id, score and place must agree with
    // PlayerModel.
    EXPECT_EQ(rank.curGlobalRank->id(), PlayerModel::Instance().ID);
    EXPECT_EQ(rank.curGlobalRank->score(), PlayerModel::Instance().MedalNum) << "the trophies the profile shows";
    EXPECT_EQ(PlayerModel::Instance().globalRank, rank.curGlobalRank->ranking());
}

TEST_F(MailRoadTest, ARenameIsFreeOnceThenCostsGemsAndATakenNameChangesNothing) {
    // Makes the name the window holds available under this key; rename sets that static before it
    // sends, so both carry the same text.
    window_shared::Add("Window_ChangeNameScript.Name", [] { return std::any(Window_ChangeNameScript::Name); });
    PlayerModel& pd = PlayerModel::Instance();
    ASSERT_EQ(pd.FreeCnTimes, 1);
    const std::int64_t gems = pd.Gem;
    const auto rename = [](const std::string& name) {
        Window_ChangeNameScript::Name = name;
        msg::CSChangeName request;
        request.set_name(name);
        Functions::Net::Send(request, true);
    };
    // The record follows the answer: once it is in, so is the answer.
    rename("Night Owl");
    // The free rename shows in the counter going from 1 to 0, with the gems unchanged.
    ASSERT_TRUE(FramesUntil([&] { return pd.FreeCnTimes == 0; }));
    EXPECT_EQ(pd.Name, "Night Owl");
    EXPECT_EQ(pd.Gem, gems);
    rename("Dawn Owl");
    // With the counter at 0 the price is charged, so here the balance is the thing to wait for.
    ASSERT_TRUE(FramesUntil([&] { return pd.Gem == gems - MailRoad::RenameGems; }));
    EXPECT_EQ(pd.Name, "Dawn Owl");
    rename(MailRoad::TakenName);
    // A taken name changes neither name nor gems, so there is nothing to wait for; the ranking
    // answer, which comes after the refusal, marks the point where the checks can be made.
    RankNetManager::Instance().RequestGlobalRankData();
    ASSERT_TRUE(FramesUntil([] { return !RankModel::Instance().isFirstGlobal; }));
    EXPECT_EQ(pd.Name, "Dawn Owl");
    EXPECT_EQ(pd.Gem, gems - MailRoad::RenameGems);
}

// A code typed into the invite tab goes to the platform, whose desktop host hands it to the
// loopback server: wrong codes come back as errors, the right one as the invited state, and the
// invitee reward is then paid once.
TEST_F(MailRoadTest, AnInviteCodeGoesThroughThePlatformToTheServerAndBack) {
    // A copy, so the fixture's player keeps its level while the invitation side is taught a player
    // of level 3.
    loginroad::SamplePlayer young = player;
    young.character.mutable_human()->set_level(3);
    engine::DesktopHostSettings host;
    // TeachInvites returns the check that the desktop host calls for a typed code. It has to be
    // set before the settings are moved into the host.
    host.checkInviteCode = loginroad::TeachInvites(game, young);
    engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(std::move(host)));
    StateHooks::InviteInfo.Install([](const msg::SCInviteInfoMsg& m) { InviteModel::Instance().SCInviteInfoMsg(&m); });
    std::vector<int> errors;
    MsgCallback onFailed(this, 7, [&errors](const std::any& v) { errors.push_back(std::any_cast<int>(v)); });
    NotificationManager::Instance().Add("ApplicationCMD_INVITE_INFO_FAILED", onFailed);
    // errorsAfter is the total number of errors expected so far, not the number this code adds: 1,
    // 2 and then 3 over the test.
    const auto submit = [&](const std::string& code, std::size_t errorsAfter) {
        SDKManager::CheckInviteInfo(code);
        return FramesUntil([&] {
            // Notifications are delivered by Update, so the wait calls it each time; without it
            // errors would stay empty.
            NotificationManager::Instance().Update();
            return errors.size() == errorsAfter;
        });
    };
    ASSERT_TRUE(submit("NOPE", 1));
    // The player's own id serves as a code, and is refused with OwnCode rather than WrongCode.
    ASSERT_TRUE(submit(std::to_string(player.character.human().id()), 2));
    EXPECT_EQ(errors, (std::vector<int>{loginroad::InviteRoad::WrongCode, loginroad::InviteRoad::OwnCode}));
    EXPECT_EQ(InviteModel::Instance().introducer, 0);

    // The right code raises no error, so submit would have nothing to count; the wait is on the
    // model's inviter instead.
    SDKManager::CheckInviteInfo(loginroad::InviteRoad::Code);
    ASSERT_TRUE(FramesUntil([] { return InviteModel::Instance().introducer == loginroad::InviteRoad::Introducer; }));
    EXPECT_EQ(InviteModel::Instance().introducerName, loginroad::InviteRoad::IntroducerName);
    ASSERT_TRUE(submit(loginroad::InviteRoad::Code, 3));
    EXPECT_EQ(errors.back(), loginroad::InviteRoad::AlreadyInvited);

    msg::CSGetInviteReward claim;
    claim.set_rtype(2);
    Functions::Net::Send(claim, true);
    ASSERT_TRUE(FramesUntil([] { return InviteModel::Instance().introducerRewardIndex > 0; }));
    // Capturing starts after the first claim was paid, so the line found below belongs to the
    // second claim.
    LogCapture log;
    Functions::Net::Send(claim, true);
    ASSERT_TRUE(FramesUntil([&log] {
        const auto lines = log.Messages();
        return std::find(lines.begin(), lines.end(), "GetInviteReward ret====0") != lines.end();
    }));

    // The callback refers to the local errors vector and must be gone before the test returns. The
    // hook and the host are global, so they are removed too.
    NotificationManager::Instance().Remove("ApplicationCMD_INVITE_INFO_FAILED", onFailed);
    StateHooks::InviteInfo.Install(nullptr);
    engine::HostBridge::Install(nullptr);
    InviteModel::Instance().Reset();
}
