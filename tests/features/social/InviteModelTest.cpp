// The invitation state's pop-ups by level, the device's "SHOW_INVITE" flag and the inviter tiers.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "engine/SettingsStore.h"
#include "features/social/mail/InviteModel.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/social/mail/Window_Friend.h"
#include "features/social/mail/Window_FriendReward.h"
#include "foundation/GlobalConstants.h"
#include "ui/RichTextEscape.h"
#include "ui/TipManager.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/MessageQueueManager.h"

// Feeds SCInviteInfoMsg messages to InviteModel and checks which pop-up entry lands in
// MessageQueueManager: Invited for the dialog, Invite for a reward claim. The last two tests then
// open the matching windows, 2901 and 2902, and check that each takes its entry out of the queue.
// The model, the queue, the player and the hooks are global, so the fixture clears the queue and
// the model on both sides of a test and removes its hooks at the end.
class InviteModelTest : public DialogTest {
protected:
    // The tiers and the hero figure the tests expect come from the sample game, so its loading is
    // checked once for the suite.
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    InviteModelTest() {
        // Stands in for the network send: nothing leaves the process, and the reward type of each
        // claim is kept for ClaimQueued.
        DialogServices::NetSend.Install([this](const google::protobuf::Message& m, bool) {
            if (const auto* r = dynamic_cast<const msg::CSGetInviteReward*>(&m)) claims.push_back(r->rtype());
        });
        // The windows' hero figure asks for its skeleton; the test keeps the names it asked for.
        HeroDisplayLoads::Load = [this](const std::string& name, AssetItemCallback) { figureLoads.push_back(name); };
        MessageQueueManager::Instance().Clear();
        InviteModel::Instance().Reset();
    }
    ~InviteModelTest() override {
        // Both hooks capture this, so they are taken out before the fixture goes.
        HeroDisplayLoads::Load = nullptr;
        DialogServices::NetSend.Install(nullptr);
        MessageQueueManager::Instance().Clear();
        InviteModel::Instance().Reset();
        PlayerModel::Instance().Level = 1;
    }
    // The reward type of the queued claim, as the queue sends it when the claim comes up.
    int ClaimQueued() {
        auto& queue = MessageQueueManager::Instance();
        if (!queue.IsContainKey(MessageQueueType::Invite)) return 0;
        // Emptied first, so that the size below counts only what this one queue check sends.
        claims.clear();
        queue.CheckMessageQueue(MessageQueueType::Invite);
        // No case expects -1, so a queued claim that sends nothing, or sends twice, fails the
        // comparison.
        return claims.size() == 1 ? claims[0] : -1;
    }
    std::vector<int> claims;
    std::vector<std::string> figureLoads;
};

TEST_F(InviteModelTest, TheQueueFollowsTheLevelTheFlagAndTheTiers) {
    // Sample tiers: 1 needs 1 invited player, 2 needs 3, 3 needs 5.
    struct Case {
        const char* what;
        int level, showInvite;
        std::int64_t introducer;
        // An introducerRewardIndex of 0 means the invitee reward is still open, and it goes before
        // any tier. inviteRewardIndex is the last tier claimed, so the next one is index + 1: with
        // index 1 and 3 players invited, tier 2 needs 3 and is queued; with 2 invited it is not.
        // The largest int has no index + 1, and the last case expects no claim for it.
        int introducerRewardIndex, inviteNum, inviteRewardIndex;
        bool invitedDialog;
        int claim;  // 0 none, 1 inviter tier, 2 invitee reward
    } cases[] = {
        {"not invited, no tier reached", 4, 0, 0, 0, 0, 0, false, 0},
        {"invited at 4", 4, 0, 77, 0, 0, 0, true, 0},
        {"invited at 4, dialog seen", 4, 1, 77, 0, 0, 0, false, 0},
        {"invited at 5: the invitee reward, never a tier", 5, 0, 77, 0, 9, 0, false, 2},
        {"invitee reward taken: the first tier", 5, 0, 77, 1, 1, 0, false, 1},
        {"second tier not reached", 12, 0, 0, 0, 2, 1, false, 0},
        {"second tier reached", 12, 0, 0, 0, 3, 1, false, 1},
        {"every tier claimed", 12, 0, 0, 0, 50, 4, false, 0},
        {"the highest claimed count has no next tier", 12, 0, 0, 0, 50, 2147483647, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageQueueManager::Instance().Clear();
        // Level and flag must be set before the message is handed over, because the model chooses
        // the pop-up while handling it.
        PlayerModel::Instance().Level = c.level;
        engine::SettingsStore::SetInt(InviteModel::ShowInviteKey, c.showInvite);
        msg::SCInviteInfoMsg m;
        m.set_introducer(c.introducer);
        m.set_introducerrewardindex(c.introducerRewardIndex);
        m.set_invitenum(c.inviteNum);
        m.set_inviterewardindex(c.inviteRewardIndex);
        InviteModel::Instance().SCInviteInfoMsg(&m);
        EXPECT_EQ(MessageQueueManager::Instance().IsContainKey(MessageQueueType::Invited), c.invitedDialog);
        EXPECT_EQ(ClaimQueued(), c.claim);
    }
}

TEST_F(InviteModelTest, AClaimAlreadyQueuedIsOnlyLogged) {
    // Level 6 with an inviter and no reward taken queues the invitee claim, type 2, so the second
    // identical message meets an entry that is already there.
    PlayerModel::Instance().Level = 6;
    msg::SCInviteInfoMsg m;
    m.set_introducer(77);
    InviteModel::Instance().SCInviteInfoMsg(&m);
    ASSERT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::Invite));
    InviteModel::Instance().SCInviteInfoMsg(&m);
    EXPECT_EQ(log.Count("MessageQueueType.Invite already exist 2"), 1);
    InviteModel::Instance().SCInviteInfoMsg(nullptr);
    EXPECT_EQ(log.Count("SCInviteInfoMsg error null"), 1);
    // The null message is logged and leaves the inviter from the earlier message in place.
    EXPECT_EQ(InviteModel::Instance().introducer, 77);
}

TEST_F(InviteModelTest, TheInvitedDialogNamesTheInviterAndTheRewardLevelAndLeavesTheQueue) {
    UITwoManager::RegistWindow<Window_Friend>(2901, "Window_Friend/Window_Friend", "Window_Friend/Window_Friend", true, false,
                                              AlignType::Center, false, 1);
    Keys({{"Mail.invited.dialog.message", "{0} invited you, reward at level {1}"}});
    std::vector<int> guideSteps;
    // The hook holds a reference to the local vector, so it has to be removed before the test
    // returns.
    DialogServices::GuideManagerAdd.Install([&guideSteps](int id, engine::SceneObject*) { guideSteps.push_back(id); });
    DialogServices::GuideManagerRemove.Install([](int) {});
    msg::SCInviteInfoMsg m;
    m.set_introducer(77);
    m.set_introducername("<b>Oskar</b>");
    // Level 3 is below the reward level of 5, so the message queues the dialog and not a claim.
    PlayerModel::Instance().Level = 3;
    InviteModel::Instance().SCInviteInfoMsg(&m);
    ASSERT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::Invited));
    Open(2901, std::any(Window_Friend::Param{1}));
    Frame();
    // The inviter's name shows as they typed it.
    EXPECT_EQ(TextAt(2901, "content"), RichTextEscape::Escape("<b>Oskar</b>") + " invited you, reward at level 5");
    // The sample game has the figure's hero, so the window loads its body.
    EXPECT_EQ(figureLoads, (std::vector<std::string>{"hero_card_5311"}));
    // Opening the window is what removes the entry; the button has not been pressed yet.
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::Invited));
    EXPECT_EQ(guideSteps, (std::vector<int>{Window_Friend::GuideStep}));
    Click(2901, "GameButton_Ok");
    EXPECT_FALSE(UITwoManager::IsOpen(2901));
    DialogServices::GuideManagerAdd.Install(nullptr);
    DialogServices::GuideManagerRemove.Install(nullptr);
}

TEST_F(InviteModelTest, TheRewardWindowIsTitledByTheClaimAndLeavesWithTheVipNote) {
    BoxRewardScript::Register();
    UITwoManager::RegistWindow<Window_FriendReward>(2902, "Window_Friend/Window_FriendReward", "Window_Friend/Window_FriendReward", true,
                                                    false, AlignType::Center, false, 1);
    Keys({{"Mail.invites.Sreward.title", "Your friends' reward"}, {"Mail.invites.Rreward.title", "Your welcome reward"}});
    struct Case {
        int type;
        const char* title;
    } cases[] = {{1, "Your friends' reward"}, {2, "Your welcome reward"}};
    Window_FriendReward::Param reward;
    reward.DDropInfo.set_diamond(50);
    for (const Case& c : cases) {
        // The global and the queued entry get the same type: 1 is the inviter's tier reward and 2
        // the invitee's, and the title follows.
        GlobalConstants::inviteType = c.type;
        MessageQueueManager::Instance().AddMessage(MessageQueueType::Invite, false, MessageQueueManager::Data{c.type});
        Open(2902, std::any(reward));
        Frame();
        ASSERT_TRUE(UITwoManager::IsOpen(2902));
        EXPECT_EQ(TextAt(2902, "title"), c.title);
        EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::Invite)) << "the claim leaves the queue";
        Click(2902, "GameButton_Ok");
        // The note is looked for only after the pending loads are completed.
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(2902));
        EXPECT_TRUE(TipManager::IsShowing(TipElement::Dialog)) << "the VIP note follows";
        // Hidden again so that the second round cannot pass on the note left by the first.
        TipManager::Instance().HideDialog();
    }
    // Opened without a drop, it closes at once.
    Open(2902);
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2902));
    // The loop leaves the global at 2, so it is set to 1 for whatever runs next.
    GlobalConstants::inviteType = 1;
}
