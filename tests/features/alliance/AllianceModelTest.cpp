// The alliance model against fixture pushes and replies: the update order, the member and
// request orders with the badges they drive, the settings diff, the permission rule by rank,
// the notice routing by screen and window, and the reply-code maps.
#include <limits>

#include "AllianceFixture.h"
#include "config/tables/ConfAllianceFlag.h"
#include "features/alliance/AlliancePickers.h"
#include "engine/SettingsStore.h"
#include "state/PlayerAvatarModel.h"
#include "ui/NotificationManager.h"
#include "ui/UIOneManager.h"

using namespace alliance_fixture;

// Join takes the player's own rank first (1 is the leader), then the other members and the waiting
// requests. Member takes id, rank, trophies and join time. The push carries every kind of change
// at once, so the counts at the end depend on the order in which the model applies them.
TEST_F(AllianceTest, AnUpdateAppliesInfoAddsModsDeletesAndRequestsInOrder) {
    Join(1, {Member(2, 4, 100, 5), Member(3, 4, 100, 6)}, {Request(40, 7)});
    Listen({"ApplicationCMD_ALLIANCE_UPDATE", "ApplicationCMD_ALLIANCE_REFRESH"});
    msg::SCLeagueUpdate update;
    auto& u = *update.mutable_updateinfo();
    u.set_hasleague(true);
    auto info = Info();
    info.set_name("Renamed");
    *u.mutable_leagueinfo() = info;
    // One member both added and modified ends with the modification; a deleted id without a
    // record is ignored; a request added and deleted in the same push is gone.
    *u.add_memberadd() = Member(5, 4, 200, 9);
    *u.add_membermod() = Member(5, 3, 300, 9);
    // The roster starts as the player, 2 and 3. Adding 5 and deleting 3 leaves the player, 2 and
    // 5, which is the count of 3 asserted below.
    u.add_memberdel(3);
    u.add_memberdel(777);
    *u.add_requestadd() = Request(41, 8);
    // Request 40 was there from the join and 41 comes and goes in this push, so the count must end
    // at 1. If deletions ran before additions, 41 would survive and the count would be 2.
    u.add_requestdel(41);
    Deliver(update);
    DeliverNotifications();

    AllianceData& own = Model().MyAllianceData();
    EXPECT_EQ(Model().MyAllianceInfo().Name, "Renamed");
    const auto members = own.GetAllianceMemberInfos();
    // This assertion and the counts after it read the model once, after the whole push has been
    // handled, so they check the end state and not the steps between.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(own.AllianceMemberInfoDict().count(3), 0u);
    EXPECT_EQ(own.AllianceMemberInfoDict().at(5)->Type, AllianceMemberType::Elder);
    EXPECT_EQ(own.AllianceMemberInfoDict().at(5)->Trophies, 300);
    EXPECT_EQ(own.GetMemberRequestCount(), 1);
    // Comparing the whole vector fixes the order of the two notifications and also that neither is
    // raised twice for one push.
    EXPECT_EQ(heard, (std::vector<std::string>{"ApplicationCMD_ALLIANCE_UPDATE", "ApplicationCMD_ALLIANCE_REFRESH"}));
}

TEST_F(AllianceTest, LeavingClearsTheOwnAllianceAndItsBadgesWithRefreshOnly) {
    Join(1, {Member(2, 4, 100, 5)}, {Request(40, 7)});
    // Badge 603 is raised by hand so that its return to 0 proves the leave cleared it. The waiting
    // request gives the requests something to clear as well.
    HongDianManager::Instance().SetDianShu(603, 1, 0);
    Listen({"ApplicationCMD_ALLIANCE_UPDATE", "ApplicationCMD_ALLIANCE_REFRESH"});
    msg::SCLeagueUpdate gone;
    gone.mutable_updateinfo()->set_hasleague(false);
    Deliver(gone);
    DeliverNotifications();
    EXPECT_FALSE(Model().HasLeague());
    EXPECT_EQ(Model().MyAllianceInfo().Id, 0);
    EXPECT_TRUE(Model().MyAllianceData().AllianceMemberInfoDict().empty());
    EXPECT_EQ(Model().MyAllianceData().GetMemberRequestCount(), 0);
    for (int dot : {601, 602, 603}) EXPECT_EQ(Dot(dot), 0) << dot;
    // ALLIANCE_UPDATE is listened for too, so an update raised on leaving would show up in this
    // vector and fail the comparison.
    EXPECT_EQ(heard, std::vector<std::string>{"ApplicationCMD_ALLIANCE_REFRESH"});
}

TEST_F(AllianceTest, MembersSortByTrophiesThenJoinTimeAndCountTheRanks) {
    // Member 4 leads with 900 trophies. Members 2 and 3 tie at 700, and 3 goes first because its
    // join time 1 is earlier than 2. The player ends last.
    Join(2, {Member(2, 3, 700, 2), Member(3, 4, 700, 1), Member(4, 2, 900, 9)});
    const auto members = Model().MyAllianceData().GetAllianceMemberInfos();
    std::vector<std::int64_t> ids;
    for (const auto& m : members) ids.push_back(m->Id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 3, 2, kPlayer}));
    // The player's own row counts too: rank 2 for the player and for member 4 makes two
    // co-leaders, while member 2 is the single elder.
    EXPECT_EQ(Model().MyAllianceInfo().CurCoLeaderNum, 2);
    EXPECT_EQ(Model().MyAllianceInfo().CurElderNum, 1);
    EXPECT_EQ(Model().MyAllianceInfo().Score(), 60);
}

// The entry badge is 601. For ranks 1 to 3 it shows 4 chat + 1 notice + 3 requests = 8, and for
// rank 4 it shows 4 + 1 = 5. Badge 602 leaves the requests out for every rank, so it stays at 5.
TEST_F(AllianceTest, RequestsComeOldestFirstAndCountOnTheEntryBadgeOnlyForOfficers) {
    struct Case {
        int rank;
        int entry;
    };
    // Chat 4 and notice 1 reach both badges; the three requests only an officer's entry.
    for (const Case c : {Case{1, 8}, Case{2, 8}, Case{3, 8}, Case{4, 5}}) {
        // Model and badges are both wiped, so no count from the previous rank carries over. Badge
        // 603 has to be set after the Clear, which would otherwise erase it.
        AllianceModel::Reset();
        HongDianManager::Instance().Clear();
        HongDianManager::Instance().SetDianShu(603, 1, 0);
        Join(c.rank, {}, {Request(40, 30), Request(41, 10), Request(42, 20)});
        NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_CHAT_RED", std::int32_t{4});
        EXPECT_EQ(Dot(601), c.entry) << c.rank;
        EXPECT_EQ(Dot(602), 5) << c.rank;
    }
    // The list read here is the one left by the last case, rank 4. A plain member's model
    // therefore still holds the requests in order, though they do not count on that member's
    // badge. The join times 10, 20 and 30 belong to 41, 42 and 40.
    std::vector<std::int64_t> order;
    for (const auto& r : Model().MyAllianceData().GetAllianceMemberRequestInfos()) order.push_back(r->Id);
    EXPECT_EQ(order, (std::vector<std::int64_t>{41, 42, 40}));
}

// Leaving clears the badges, and this guards against it also cutting the link from the chat
// notification to them. Rank 4 with no requests and no notice makes the chat count of 3 the whole
// value of both badges.
TEST_F(AllianceTest, TheChatCountReachesTheBadgesAgainAfterARejoin) {
    Join(4);
    msg::SCLeagueUpdate gone;
    gone.mutable_updateinfo()->set_hasleague(false);
    Deliver(gone);
    Join(4);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_CHAT_RED", std::int32_t{3});
    EXPECT_EQ(Dot(602), 3);
    EXPECT_EQ(Dot(601), 3);
}

TEST_F(AllianceTest, PermissionsFollowTheRankRowsAndNoRecordGrantsNothing) {
    using J = AllianceJurisdiction;
    // The check runs before the first Join, when the model has no record for the player. It must
    // answer false here and not fail on the absent row.
    EXPECT_FALSE(Model().IsHaveJurisdiction(J::Leave));  // before any member list: rank 0
    struct Case {
        int rank;
        J what;
        bool granted;
    };
    // Sample masks: leader 1007, co-leader 447, elder 279, member 19: everyone but the leader may recall the leader.
    for (const Case c : {Case{1, J::Transfer, true}, Case{2, J::Kick, true}, Case{2, J::Recell, true}, Case{1, J::Recell, false}, Case{4, J::Recell, true}, Case{2, J::Transfer, false},
                         Case{3, J::Invite, true}, Case{3, J::AllianceSetting, false}, Case{4, J::AllianceChat, true},
                         Case{4, J::Invite, false}}) {
        // The reset makes each row start from a model without an alliance, so a right held by the
        // previous rank cannot leak into this one. Mask 1007 lacks the 16 bit that 447, 279 and 19
        // all contain, which is the difference the Recell rows rest on.
        AllianceModel::Reset();
        Join(c.rank);
        EXPECT_EQ(Model().IsHaveJurisdiction(c.what), c.granted) << c.rank << " " << static_cast<int>(c.what);
    }
}

TEST_F(AllianceTest, TheSettingsChangeSendsTheIdAndOnlyWhatDiffers) {
    Join(1);
    // This refers to the model's own record. The test delivers no reply to the calls below, so
    // each of them is compared with the alliance as it was joined, and the second call's true does
    // not affect the third.
    const AllianceInfo& i = Model().MyAllianceInfo();
    // Passing back the current values still sends a message, but one that carries just the id. The
    // false matches the joined alliance, which is open.
    Model().CSLeagueChangeSetting(i.Name, i.Desc, i.IconBgId, i.IconId, false, i.RequiredTrophies, i.LanguageId, i.LeagueNotice, i.IsWar);
    // Switching the open alliance to invite-only fills needRequest alone.
    Model().CSLeagueChangeSetting(i.Name, i.Desc, i.IconBgId, i.IconId, true, i.RequiredTrophies, i.LanguageId, i.LeagueNotice, i.IsWar);
    Model().CSLeagueChangeSetting("New", i.Desc, 102, i.IconId, false, 200, i.LanguageId, "Hello", true);
    // The fields in the expected text do not follow the argument order: bannerBackgroud comes
    // after requiredTrophies although 102 is passed before 200. The unchanged description, icon
    // and language must not appear.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "msg.CSLeagueChangeSetting leagueId: 9001",
                        "msg.CSLeagueChangeSetting leagueId: 9001 needRequest: true",
                        "msg.CSLeagueChangeSetting leagueId: 9001 name: \"New\" requiredTrophies: 200 bannerBackgroud: 102 "
                        "leagueNotice: \"Hello\" battleOpen: true",
                    }));
}

TEST_F(AllianceTest, FlagListsAndIndexQueriesSkipTheLeadingBlank) {
    const auto& bg = Model().AllianceIconBgList();
    // Three entries are the least that leave a real flag between the two null ones. With fewer,
    // bg[1] below would be null or out of range.
    ASSERT_GE(bg.size(), 3u);
    EXPECT_EQ(bg.front(), nullptr);
    EXPECT_EQ(bg.back(), nullptr);
    // The index counts from the first real flag, so the entry at position 1 of the list has index
    // 0. An unknown sn gives -1.
    EXPECT_EQ(Model().GetAllianceIconBgIndex(bg[1]->sn), 0);
    EXPECT_EQ(Model().GetAllianceIconBgIndex(99999), -1);
    EXPECT_EQ(AllianceModel::GetAllianceLabelIds({0, 99}).size(), 1u);
    EXPECT_EQ(AllianceModel::GetAllianceLanguageIndex(99999), -1);
    EXPECT_EQ(Model().AllianceNameMaxLength, 16);
    EXPECT_EQ(Model().AllianceLabelMaxLength, 3);
}

// A step past either bound lands on the opposite bound and drops the remainder: 1000 + 100 gives
// 0, and 0 - 100 gives 1000.
TEST(AlliancePickers, TheTrophyStepWrapsAtItsBoundsEvenNearTheIntsEnds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    struct Case { std::int32_t value; int direction; std::int32_t unit, min, max, expected; };
    // The last three rows would leave the 32-bit range if added directly. From kMax - 50 a step of
    // 100 is 50 too far, so it must wrap to 0 even though the start value is below the maximum.
    // Signed overflow is undefined in C++, so the bound has to be tested without it.
    for (const Case& c : {Case{100, 1, 100, 0, 1000, 200}, Case{1000, 1, 100, 0, 1000, 0}, Case{0, -1, 100, 0, 1000, 1000},
                          Case{kMax, 1, 100, 0, kMax, 0}, Case{kMin, -1, 100, kMin, 0, 0}, Case{kMax - 50, 1, 100, 0, kMax, 0}})
        EXPECT_EQ(alliance_pick::StepTrophies(c.value, c.direction, c.unit, c.min, c.max), c.expected) << c.value << " " << c.direction;
}

TEST_F(AllianceTest, ANoticeChangeSetsItsBadgeAndFlagsOnAnyScreenAndQueuesNothing) {
    // The flag starts at 1 so that the 0 read later must have been written by the notice.
    engine::SettingsStore::SetInt("AllianceMeeage_10001001", 1);
    msg::SCLeagueNotice notice;
    notice.set_type(4);
    Deliver(notice);
    EXPECT_EQ(Dot(603), 1);
    // The default of 9 tells a stored 0 from a key that was not written. That matters most for the
    // chat key, which this test does not set beforehand.
    EXPECT_EQ(engine::SettingsStore::GetInt("AllianceMeeage_10001001", 9), 0);
    EXPECT_EQ(engine::SettingsStore::GetInt("AllianceMeeageChat_10001001", 9), 0);
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceJoin));
}

// The same notice is delivered under changing conditions: away from home, on screen 3 with window
// 1802 open, and on screen 3 with 1803 open. Just the last one shows the dialog at once, with the
// notice's parameter put in place of {0}.
TEST_F(AllianceTest, AJoinNoticeShowsAtOnceOnlyOverTheOtherAllianceWindowOnHome) {
    Keys({{"alliance_join_completion_desc_001", "You joined {0}"}});
    Listen({"ApplicationCMD_ALLIANCE_JOIN_COMPLETE"});
    msg::SCLeagueNotice notice;
    notice.set_type(1);
    notice.add_params("Open Meadow");
    // Away from home: queued, and nothing is raised.
    Deliver(notice);
    DeliverNotifications();
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceJoin));
    EXPECT_TRUE(heard.empty());
    // A second notice while one waits is dropped by the queue.
    Deliver(notice);
    EXPECT_EQ(MessageQueueManager::Instance().MessageList().size(), 1u);
    // The queue must be emptied between the stages. A leftover join notice would cause the next
    // one to be dropped, and would also make the IsContainKey checks answer for the wrong
    // delivery.
    MessageQueueManager::Instance().Clear();

    Template("Screen3");
    UIOneManager::RegistScreen<RecordingScreen>(3, "Screen3", "Screen3", AlignType::None);
    UIOneManager::ShowScreen(3);
    CompleteLoads();
    Open(1802);
    Deliver(notice);
    DeliverNotifications();
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceJoin));
    MessageQueueManager::Instance().Clear();
    Open(1803);
    Deliver(notice);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->InfoID, "You joined Open Meadow");
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceJoin));
    DeliverNotifications();
    // The test does not clear heard, so 2 is the total over all the stages. The first delivery,
    // away from home, was already shown to add nothing.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AllianceTest, ReplyCodesGiveTheirTipsDialogsOrNothing) {
    Keys({{"alliance_join_message_erroe_desc_001", "Cannot join"},
          {"without_permission_tips_001", "No permission"},
          {"alliance_name_erroe_desc_002", "Bad name"}});
    // An empty tip or dialog means that none may appear, so each row also checks that the reply
    // does not use the other channel.
    struct Case {
        std::function<void(AllianceTest&)> deliver;
        std::string tip;
        std::string dialog;
    };
    // The helpers copy the code into the returned function, because that function is run later
    // from the table, after the helper's parameter is gone.
    const auto request = [](int code) {
        return [code](AllianceTest& t) {
            msg::SCLeagueRequest r;
            r.set_result(false);
            r.set_errorcode(code);
            t.Deliver(r);
        };
    };
    const auto canRequest = [](int code) {
        return [code](AllianceTest& t) {
            msg::SCCanRequest r;
            r.set_result(false);
            r.set_errorcode(code);
            t.Deliver(r);
        };
    };
    const auto kick = [](int code) {
        return [code](AllianceTest& t) {
            msg::SCLeagueKick r;
            r.set_result(false);
            r.set_errorcode(code);
            t.Deliver(r);
        };
    };
    const auto setting = [](int code) {
        return [code](AllianceTest& t) {
            msg::SCLeagueChangeSetting r;
            r.set_result(false);
            r.set_errorcode(code);
            t.Deliver(r);
        };
    };
    const auto leave = [](int code) {
        return [code](AllianceTest& t) {
            msg::SCLeagueLeave r;
            r.set_result(false);
            r.set_errorcode(code);
            t.Deliver(r);
        };
    };
    // The same number means different things by reply: 4 is a join tip for a request but a
    // permission tip for a kick or a setting. Code 0 opens a dialog for a request and does nothing
    // for canRequest. The tip for request(4) was given no text in Keys, so the key itself is
    // expected.
    const std::vector<Case> cases{
        {request(0), "", "Cannot join"},        {request(7), "", "Cannot join"}, {request(4), "alliance_join_error_tips_003", ""},
        {canRequest(0), "", ""},                {canRequest(7), "", ""},         {kick(4), "No permission", ""},
        {setting(5), "", "Bad name"},           {setting(4), "No permission", ""}, {leave(3), "", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Tips, the static clickTime and dialog 1810 outlive a case. They are reset first, so that
        // a case expecting nothing does not see the previous one's text.
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;
        if (UITwoManager::IsOpen(1810)) UITwoManager::HideWindow(1810);
        cases[i].deliver(*this);
        CompleteLoads();
        EXPECT_EQ(LastErrorTip(), cases[i].tip) << i;
        const auto* dialog = Dialog();
        EXPECT_EQ(dialog ? dialog->InfoID : std::string(), cases[i].dialog) << i;
        EXPECT_FALSE(Model().HasLeague()) << i;
    }
}

TEST_F(AllianceTest, TheEntryShowsTheUnlockDialogBelowTheOpeningLevel) {
    Keys({{"alliance_unlock_panel_desc_001", "Opens at level {0}"}});
    const int need = AllianceModel::GetOpenAllianceNeedLevel();
    // The level is set to need - 1 next, so need must be at least 2 for that to be a real level
    // below the threshold.
    ASSERT_GT(need, 1);
    PlayerModel::Instance().Level = need - 1;
    AllianceNotificationModel::Instance().ShowAllianceWindow({});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->InfoID, "Opens at level " + std::to_string(need));
    // This relies on the configured opening level being no higher than 20.
    PlayerModel::Instance().Level = 20;
    AllianceNotificationModel::Instance().ShowAllianceWindow({});
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1801));
}

// The player's own row follows the account as it changes, however the row is read: a new head,
// frame or trophy count reaches it without the member list being fetched again.
TEST_F(AllianceTest, TheOwnRowFollowsTheAccountsHeadAndTrophies) {
    Join(2, {Member(2, 4, 100, 5)});
    PlayerModel& pd = PlayerModel::Instance();
    // The row is taken before the changes and read after them without another lookup. The model
    // must therefore update this same record; replacing it with a new one would leave the old
    // values here.
    const auto row = Model().MyAllianceData().AllianceMemberInfoDict().at(kPlayer);
    pd.SetUserImage(pd.ImageId + 1);
    pd.SetMedal(321);
    PlayerAvatarModel::Instance().SetAvatarInfo(77);
    NotificationManager::Instance().Notify("ApplicationCMD_SCHumanUpdate");
    DeliverNotifications();
    EXPECT_EQ(row->IconId, pd.ImageId);
    EXPECT_EQ(row->Trophies, 321);
    EXPECT_EQ(row->AvatarInfo, 77);
}
