#pragma once
// The choices of the create and settings forms: the banner carousels (blank, real entries, blank;
// a selection counts real entries from 0 and sits at list position selection + 1), the trophy
// requirement and the language, both wrapping at their ends.
#include <cstdint>
#include <vector>

#include <functional>

#include "config/tables/ConfAllianceFlag.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"

class BannerPicker {
public:
    void SetList(std::vector<ConfAllianceFlag::RowPtr> list);
    // A selection past the real entries is clamped, so a short table never reads past its end;
    // before the list is set it is kept as asked.
    void Select(int selection);
    int Selection() const { return selection_; }
    int Count() const { return static_cast<int>(list_.size()); }
    void Left() { Select(selection_ > 0 ? selection_ - 1 : selection_); }
    void Right() { Select(selection_ < Count() - 3 ? selection_ + 1 : selection_); }
    // The list settled on position p; a blank end is ignored. True when the selection moved there.
    bool SnapTo(int p);
    // The entry at position p, null for a blank or past the ends.
    ConfAllianceFlag::RowPtr At(int p) const;
    ConfAllianceFlag::RowPtr Selected() const { return At(selection_ + 1); }
    // The selected key, or `blank` for a blank entry.
    int SelectedSn(int blank) const;

    // The cells show positions centre-2 .. centre+2, scaled by their distance from the centre.
    void Draw(engine::SceneObject* picker, bool symbols) const;

private:
    std::vector<ConfAllianceFlag::RowPtr> list_;
    int selection_ = 0;
};

// A drag across a carousel's cells: when it ends, the list settles on the position the drag
// carried to the centre, a cell for every cell spacing travelled, never past the list's ends. The
// picker then decides (a blank end is not settled on).
class BannerPickerDrag : public engine::Copyable<BannerPickerDrag>,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr float CellSpacing = 120.0f;
    // Puts the component on the cells of a picker; `snap` is given the list position to settle on.
    static BannerPickerDrag* Attach(engine::SceneObject* cells, const BannerPicker& picker, std::function<void(int)> snap);
    // The list position centred after a drag of `dx` units from `centre` over `count` positions.
    static int Settle(int centre, float dx, int count);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override {}
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    float LocalX(engine::Vector2 screen) const;
    const BannerPicker* picker_ = nullptr;
    std::function<void(int)> snap_;
    float start_ = 0.0f;
};

namespace alliance_pick {
// Both carousels and the banner preview they drive; the first symbol stands for none.
void DrawBanner(engine::SceneObject* patternPicker, engine::SceneObject* symbolPicker, engine::SceneObject* preview,
                const BannerPicker& pattern, const BannerPicker& symbol);
// One step of the language position, wrapping at both ends; unchanged with no rows.
int StepLanguage(int index, int direction, int count);
// Shows the language row at `index` (its flag and name under `row`); its key, or `keep` when the
// index has no row.
int ShowLanguage(engine::SceneObject* row, int index, int keep);
// One step of the trophy requirement, wrapping past either end to the other.
std::int32_t StepTrophies(std::int32_t value, int direction, std::int32_t unit, std::int32_t min, std::int32_t max);
// The row scale of a carousel cell `distance` units from the centre.
inline float CellScale(float distance) { return 1.0f - (distance < 0 ? -distance : distance) / 260.0f; }
}  // namespace alliance_pick
