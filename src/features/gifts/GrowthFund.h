#pragma once
// The growth fund's rules: how a reward row looks by the fund's and the row's packs and the
// chapters, and the pop-up marker's scan over the milestones. The window and the home screen
// both use them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GrowthFund {

// A row's claim button, marks and opacity.
struct RowLook {
    enum class Button { Hidden, Enabled, Disabled };
    Button button = Button::Hidden;
    bool notYet = false;
    bool claimed = false;
    float alpha = 1.0f;
    friend bool operator==(const RowLook&, const RowLook&) = default;
};

// What the table's rows decide about one reward row, the first matching line winning; none when
// the row keeps what it showed (the fund bought and the chapter passed, but the server holds no
// pack for the row, or one bought more than once).
struct Packs {
    std::optional<std::int32_t> fundBought;  // none: no fund pack held
    std::optional<std::int32_t> rowBought;   // none: no pack held for the row
};
std::optional<RowLook> RowState(const Packs& packs, std::int32_t curChapter, std::int32_t rowChapter);

// The milestones are the fund's rows after the first; the scan reads as many as the table has
// (six in a whole table), from the last down, for the first one whose chapter the player has
// passed. Milestones whose level names no chapter are passed over.
std::optional<std::int32_t> PassedMilestone(const std::vector<std::int32_t>& milestoneChapters, std::int32_t curChapter);
// The marker after the window opened.
std::int32_t MarkerAfterOpen(const std::vector<std::int32_t>& milestoneChapters, std::int32_t curChapter, std::int32_t marker);
// Whether the home screen queues the pop-up.
bool ShouldQueue(const std::vector<std::int32_t>& milestoneChapters, std::int32_t curChapter, std::int32_t marker);

// The milestone chapters of the sample fund table; the settings key of the player's marker.
std::vector<std::int32_t> MilestoneChapters();
std::string MarkerKey(std::int64_t playerId);

}  // namespace GrowthFund
