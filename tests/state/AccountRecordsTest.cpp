/*
 * These tests drive the account handler and the player-state models with protocol messages built
 * in place, then compare what comes out. Requests to the server collect in sent, while hooks, tips
 * and listened notifications append text to calls, so one comparison checks both content and
 * order. Notifications are queued: they reach calls only when a test runs Deliver, after the
 * entries the handlers wrote directly. The advert tests also share two stored settings, a pending
 * flag and a reward type, which they set before acting.
 */
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "net/NetServices.h"
#include "protocol/schema/account.pb.h"
#include "state/AdNetManager.h"
#include "state/HeroData.h"
#include "state/OtherPlayerInfoModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/SCAccountHandler.h"
#include "state/StateFixture.h"
#include "state/TalentModel.h"
#include "state/TroopData.h"

class AccountRecordsTest : public StateTest {
protected:
    // The screen hook reads the member at call time, so a test moves the player to another screen
    // just by assigning screen.
    void SetUp() override {
        StateTest::SetUp();
        Install(StateHooks::CurrentScreen, [this] { return screen; });
        Install(StateHooks::ShowWindow, [this](int id, std::any) { calls.push_back("window " + std::to_string(id)); });
        // The tip's height is cut to a whole number and joined to its text, which lets the reward
        // test expect "tip collect_food_full_tips 400" as one entry.
        SetTip(NetServices::Tips().ShowErrorTip, [this](const std::string& text, float height, bool, float) {
                    calls.push_back("tip " + text + " " + std::to_string(static_cast<int>(height)));
                });
    }
    // A stored 0 in HasGetRewardVideo means a reward is still to be claimed, and 1 means none is.
    // The type is stored next to it because the claim request is chosen from it.
    static void Pending(int type) {
        engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 0);
        engine::SettingsStore::SetInt(GlobalConstants::CurrentRewardVideoType, type);
    }

    // 3 is the home screen, where a pending reward may be claimed; tests that need another screen
    // overwrite it.
    int screen = 3;
    SCAccountHandler account;
};

// The full record sets the starting state, and the update then carries only the box day. The three
// kinds of field react differently to being absent: avatar 2 stays owned, the guide list is
// replaced by an empty one, and the unset combo keeps its 9.
TEST_F(AccountRecordsTest, RecordUpdateAddsAvatarsReplacesGuideRecordsAndNotifiesBeforeTheAdvertBox) {
    msg::SCHumanRecordInit init;
    auto* bought = init.mutable_humanrecord()->add_buyavatar();
    bought->set_avatarsn(2);
    init.mutable_humanrecord()->add_guiderecords(7);
    init.mutable_humanrecord()->set_highestcombo(9);
    account.OnSCHumanRecordInit(init);
    EXPECT_EQ(PlayerModel::Instance().HighestCombo, 9);
    EXPECT_EQ(*PlayerModel::Instance().GuideRecords, (std::vector<std::int32_t>{7}));

    // Starting at -1 separates a listener that never ran from one that ran before the box day was
    // stored.
    int boxDayWhenNotified = -1;
    NotificationManager::Instance().Add("ApplicationCMD_SCHumanRecordUpdate", MsgCallbackForVoid([&] {
                                            boxDayWhenNotified = PlayerModel::Instance().videoAdverBoxDay;
                                        }));
    msg::SCHumanRecordUpdate update;
    update.mutable_humanrecord()->set_videoadverboxday(4);
    account.OnSCHumanRecordUpdate(update);
    EXPECT_TRUE(PlayerAvatarModel::Instance().IsAcatarOwned(2));  // an update only adds
    EXPECT_TRUE(PlayerModel::Instance().GuideRecords->empty());
    EXPECT_EQ(PlayerModel::Instance().HighestCombo, 9);
    EXPECT_EQ(PlayerModel::Instance().videoAdverBoxDay, 4);
    Deliver();
    EXPECT_EQ(boxDayWhenNotified, 4);  // queued: its listeners run after the reaction stored the box

    account.OnSCHumanRecordInit(msg::SCHumanRecordInit{});
    EXPECT_FALSE(PlayerAvatarModel::Instance().IsAcatarOwned(2));  // the full record replaces the list
}

// The claim on screen 8 sends nothing and leaves the reward pending, so the same reward goes out
// once the screen is 3. Type 2 uses the typed request; type 0 uses the one without an advert type.
TEST_F(AccountRecordsTest, PendingAdvertRewardIsClaimedAgainOnlyOnTheHomeScreen) {
    Pending(2);
    screen = 8;
    SCAccountHandler::ReclaimAdReward();
    EXPECT_TRUE(sent.empty());
    screen = 3;
    SCAccountHandler::ReclaimAdReward();
    Pending(0);
    SCAccountHandler::ReclaimAdReward();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSWatchAdverReward adType: 2 videoSource: 1",
                                              "msg.CSWatchVideoAdver videoSource: 1"}));
}

// The tower's start request has no type field, while the Pve one sends type 2. The claim repeats
// the type of the last start, here 2, and passes its argument 3 on as the video source.
TEST_F(AccountRecordsTest, AdvertRequestsByType) {
    AdNetManager::Instance().WatchAdverRewardStart(AdType::AdTower);
    AdNetManager::Instance().WatchAdverRewardStart(AdType::Pve);
    AdNetManager::Instance().GetAdReward(3);  // nothing pending
    AdNetManager::Instance().ReadyGetReward();
    AdNetManager::Instance().GetAdReward(3);
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSWatchVideoAdverStart ", "msg.CSWatchAdverRewardStart adType: 2",
                                              "msg.CSWatchAdverReward adType: 2 videoSource: 3"}));
}

// Three replies go in: a refusal, a tower reward without food or iron, and one with 300 food.
// Together they leave one tip, one window and two notifications, and the notifications come last
// because they wait for Deliver.
TEST_F(AccountRecordsTest, TypedAdvertRewardEndsThePendingStateWhateverItsOutcome) {
    Listen({"ApplicationCMD_GET_AD_REWARD_SUCCESS"});
    Pending(1);
    msg::SCWatchAdverReward refused;
    refused.set_errorcode(5);
    account.OnSCWatchAdverReward(refused);
    // Checked before the accepted replies arrive, so the refusal alone must have ended the pending
    // state.
    EXPECT_EQ(engine::SettingsStore::GetInt(GlobalConstants::HasGetRewardVideo), 1);
    msg::SCWatchAdverReward tower;
    tower.set_adtype(1);
    account.OnSCWatchAdverReward(tower);  // a drop of neither food nor iron
    tower.mutable_dropinfo()->set_food(300);
    account.OnSCWatchAdverReward(tower);
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"tip collect_food_full_tips 400", "window 2105",
                                               "ApplicationCMD_GET_AD_REWARD_SUCCESS 1",
                                               "ApplicationCMD_GET_AD_REWARD_SUCCESS 1"}));
}

// Each result has its own analytics code: 0 gives 430005, 1052 gives 430011 and 7 gives 430010.
// Only the two non-zero results also notify a failure, with the server's code as the argument.
TEST_F(AccountRecordsTest, InvitationResultsReachAnalyticsWithTheirCodes) {
    PlayerModel::Instance().inviteCode = "ABC";
    Listen({"ApplicationCMD_INVITE_INFO_FAILED"});
    for (int ret : {0, 1052, 7}) {
        msg::SCInvitePushMsg result;
        result.set_ret(ret);
        account.OnSCInvitePushMsg(result);
    }
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"invite 430005", "invite 430011", "invite 430010",
                                               "ApplicationCMD_INVITE_INFO_FAILED 1052",
                                               "ApplicationCMD_INVITE_INFO_FAILED 7"}));
}

TEST_F(AccountRecordsTest, OtherPlayersTeamFillsItsFiveSlots) {
    Listen({"ApplicationCMD_GetOtherPlayerInfo"});
    OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    // The single notification expected further down also proves that this empty reply told nobody.
    other.OnSCGetPlayerInfo(msg::SCGetPlayerInfo{});  // no profile: nothing changes, nothing told
    msg::SCGetPlayerInfo reply;
    msg::DPlayerInfo& info = *reply.mutable_result();
    info.set_id(77);
    // Positions count from 1 and slots from 0, so positions 1 and 3 must fill slots 0 and 2 and
    // leave the others null.
    for (int position : {1, 3}) {
        msg::DMatchHero& entry = *info.add_heros();
        *entry.mutable_hero() = Hero(position, 10001);
        entry.set_position(position);
    }
    other.OnSCGetPlayerInfo(reply);
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"ApplicationCMD_GetOtherPlayerInfo"}));
    ASSERT_EQ(other.teamHeros.size(), 5u);
    EXPECT_TRUE(other.teamHeros[0] && !other.teamHeros[1] && other.teamHeros[2] && !other.teamHeros[3]);
    // The reply sets neither a league nor a last active time; the model then holds 0 for the first
    // and -1 for the second.
    EXPECT_EQ(other.leagueId, 0);
    EXPECT_EQ(other.lastActiveTime, -1);
    // Each hero's power plus its default troop (star 1, level 1: 11).
    EXPECT_EQ(other.teamPower, 2 * (other.teamHeros[0]->FightNum + 11));
    // Both heroes use configuration 10001, so the total of 16 is 8 for each.
    EXPECT_EQ(other.teamCost, 16);
}

// A guard returns true when it stops the player. Level 3 meets the unlock level and passes
// silently, while level 2 stops and opens window 1130. The closed-feature guard stops until the
// switch is "1", and the single dialog title shows that CheckTalentDediva opened none.
TEST_F(AccountRecordsTest, TalentGuardsOpenTheirTipsOnlyWhenTheyStop) {
    std::vector<std::string> dialogs;
    SetTip(NetServices::Tips().Dialog, [&](const std::string& title, const std::string&, const std::string&,
                                               std::function<void()>, bool) { dialogs.push_back(title); });
    Install(StateHooks::StrongholdLevel, [] { return 3; });  // the sample unlock level
    EXPECT_FALSE(TalentModel::Instance().TalentLockTip());
    Install(StateHooks::StrongholdLevel, [] { return 2; });
    EXPECT_TRUE(TalentModel::Instance().TalentLockTip());
    EXPECT_EQ(calls, (std::vector<std::string>{"window 1130"}));
    EXPECT_TRUE(TalentModel::Instance().TalentCloseTip());
    EXPECT_FALSE(TalentModel::Instance().CheckTalentDediva());
    SetSwitch("talent_system_open", "1");
    EXPECT_FALSE(TalentModel::Instance().TalentCloseTip());
    EXPECT_EQ(dialogs, (std::vector<std::string>{NetServices::GetLanguageText("Function_close_title")}));
}

// An allowed start marks the reward pending, so the claim after the video is sent; every place's
// video is played by the host.
TEST_F(AccountRecordsTest, AnAllowedVideoStartMarksItsRewardPendingAndPlaysTheVideo) {
    int played = 0;
    Install(StateHooks::ShowRewaredAd, [&played] { ++played; });
    Install(StateHooks::HideWindow, [](int) {});
    for (AdType type : {AdType::AdTower, AdType::Pve}) {
        // Set back to 1 on each turn, so the 0 checked below comes from this reply and not from
        // the turn before.
        engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 1);
        // The start replies are built empty, so the type expected in the settings is the one set
        // here.
        AdNetManager::Instance().CurrentAdType = type;
        if (type == AdType::AdTower) account.OnSCWatchVideoAdverStart(msg::SCWatchVideoAdverStart{});
        else account.OnSCWatchAdverRewardStart(msg::SCWatchAdverRewardStart{});
        EXPECT_EQ(engine::SettingsStore::GetInt(GlobalConstants::HasGetRewardVideo), 0);
        EXPECT_EQ(engine::SettingsStore::GetInt(GlobalConstants::CurrentRewardVideoType), static_cast<int>(type));
    }
    EXPECT_EQ(played, 2);
    // Drops whatever the starts sent, leaving only the claim to compare. The last turn was Pve,
    // hence type 2 in it.
    sent.clear();
    AdNetManager::Instance().GetAdReward(1);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSWatchAdverReward adType: 2 videoSource: 1"});
}
