// Running while the box waits for its timer, cooling down while its cool-down lasts, open after
// (the box cell reads the phase off the server's record).
enum class BoxPhase { Running, CoolingDown, Open };

// Icon of a running or cooling-down box: a box of group 4 keeps its own.
std::string_view WaitingIcon() const { return group == 4 ? std::string_view(icon) : std::string_view("icon_box_normal"); }
std::string_view BackgroundBar(BoxPhase phase) const {
    return phase == BoxPhase::Open ? std::string_view(boxBgBar) : std::string_view("Ui_common_frame_075");
}
bool IsRare() const { return rare != 0; }
// A target below 0 reads as none, as the cell shows it.
bool ReachedTarget(std::int32_t progress) const { return progress >= (targetNum > 0 ? targetNum : 0); }
// A finished box is claimed outside its timer; only a rare one during its cool-down as well.
bool CanClaim(BoxPhase phase, std::int32_t progress) const;
// Gems to finish a running box now: the left share of skipCost, ceil(left × skipCost / (hours ×
// 3600)), in whole numbers; the whole cost for a row without a length; never below 1.
std::int32_t SkipCost(std::int64_t secondsLeft) const;
static std::int32_t SkipPrice(std::int32_t secondsLeft, std::int32_t hours, std::int32_t skipCost);
// The drop row whose rewards the box-reward window lists; 0 without one.
std::int32_t RewardDropId() const { return dropID.empty() ? 0 : dropID.front(); }
