static constexpr int INVITER_STEP = 1;
// The inviter's steps, listed in the invitation tab.
static std::vector<RowPtr> InviterSteps();
