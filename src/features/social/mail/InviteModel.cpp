/*
 * Stores the server's invitation reply in the model, then decides from those fresh fields and the
 * player's level which pop-ups to queue. A player with an introducer passes the invited dialog and
 * the invitee's claim first; the inviter's tier check runs only when no invitee reward is open.
 * Both kinds of claim share one queue key and differ in the reward type they carry.
 */
#include "features/social/mail/InviteModel.h"

#include <any>
#include <limits>

#include "config/tables/ConfInviteReward.h"
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "state/PlayerModel.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"

namespace {
using Q = MessageQueueType;
constexpr int kInvitedDialogMaxLevel = 4, kInviteeRewardLevel = 5;

void QueueClaim(int rewardType) {
    MessageQueueManager::Instance().AddMessage(Q::Invite, false, MessageQueueManager::Data{std::any(rewardType)});
}
}  // namespace

void InviteModel::SCInviteInfoMsg(const msg::SCInviteInfoMsg* msg) {
    if (!msg) {
        engine::EngineLog::Error("SCInviteInfoMsg error null");
        return;
    }
    introducer = msg->introducer();
    introducerName = msg->introducername();
    introducerRewardIndex = msg->introducerrewardindex();
    inviteNum = msg->invitenum();
    inviteRewardIndex = msg->inviterewardindex();
    MessageQueueManager& queue = MessageQueueManager::Instance();
    const int level = PlayerModel::Instance().Level;
    if (introducer > 0) {
        // The fields are stored before this call because a listener may read the model at once.
        NotificationManager::Instance().Notify("ApplicationCMD_INVITE_INFO_SUCCESS");
        if (engine::SettingsStore::GetInt(ShowInviteKey, 0) == 0 && level <= kInvitedDialogMaxLevel &&
            !queue.IsContainKey(Q::Invited))
            queue.AddMessage(Q::Invited, false);
        // 0 means not yet claimed, and every path in here returns: level 4 queues no claim, level
        // 5 queues one, and neither goes on to the inviter tiers.
        if (introducerRewardIndex == 0) {
            if (level < kInviteeRewardLevel) return;
            if (queue.IsContainKey(Q::Invite)) {
                engine::EngineLog::Log("MessageQueueType.Invite already exist 2");
                return;
            }
            QueueClaim(RewardInvitee);
            return;
        }
    }
    QueueInviterTier();
}

void InviteModel::QueueInviterTier() {
    // The highest int32 index has no next tier.
    if (inviteRewardIndex == std::numeric_limits<std::int32_t>::max()) return;
    // The next tier is one past the claimed ones: at index 2 row 3 is read, and if it asks for 10
    // invites, 9 queue nothing and 10 queue a claim.
    const auto& tier = ConfInviteReward::Get(inviteRewardIndex + 1);
    if (!tier || inviteNum < tier->inviteNum) return;
    if (MessageQueueManager::Instance().IsContainKey(Q::Invite)) {
        engine::EngineLog::Log("MessageQueueType.Invite already exist 1");
        return;
    }
    QueueClaim(RewardInviter);
}
