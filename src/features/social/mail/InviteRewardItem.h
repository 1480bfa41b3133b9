#pragma once
// A reward tier of the invitations as a strip of reward cells: the tier's caption, its drop's
// cells in the invitation order, and the cover of a claimed tier. The row's template carries one
// hidden cell template of each kind under "Templates".
#include "engine/SceneObject.h"

class ConfInviteReward;

struct InviteRewardItem {
    static constexpr const char* TemplateName = "InviteRewardItem";
    // As inviter the tier at `index` is claimed below the claimed count; as invitee once claimed.
    static void SetItemData(engine::SceneObject* row, const ConfInviteReward* tier, int index, bool asInviter);
};
