#pragma once
#include <cstdint>
#include <string>

#include "foundation/Singleton.h"
#include "protocol/schema/account.pb.h"

// The last invitation state the server sent, and the two pop-ups it queues: the invitation dialog
// for a newly invited player, and a reward claim (the invitee's own reward from level 5, or the
// inviter's next tier once enough players were invited).
class InviteModel : public Singleton<InviteModel> {
public:
    static constexpr int RewardInviter = 1, RewardInvitee = 2;
    static constexpr const char* ShowInviteKey = "SHOW_INVITE";

    std::int64_t introducer = 0;
    std::string introducerName;
    std::int32_t introducerRewardIndex = 0;
    std::int32_t inviteNum = 0;
    std::int32_t inviteRewardIndex = 0;

    void SCInviteInfoMsg(const msg::SCInviteInfoMsg* msg);
    void Reset() { *this = InviteModel(); }

private:
    friend class Singleton<InviteModel>;
    InviteModel() = default;
    InviteModel& operator=(const InviteModel&) = default;
    void QueueInviterTier();
};
