static constexpr int INVITER_STEP = 1;
// The inviter's steps, listed in the invitation tab.
static std::vector<RowPtr> InviterSteps();
// The pop-up is due once the invite count reaches the step after the claimed ones.
static bool NextStepReached(int inviteCount, int claimedSteps);
