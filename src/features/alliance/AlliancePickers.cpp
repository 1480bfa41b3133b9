/*
 * Keeps the choices of the alliance forms within their lists and draws them. A BannerPicker holds
 * the rows and the selection; BannerPickerDrag measures a drag, turns it into a list position and
 * reports it through a callback, without changing the picker itself. Drawing only reads the
 * picker, so after a selection changes the caller has to draw again. The language and trophy
 * steppers keep no state: they take the current value and return the next one.
 */
#include "features/alliance/AlliancePickers.h"

#include <algorithm>
#include <cmath>

#include "config/tables/ConfAllianceLanguage.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "features/alliance/AllianceViewParts.h"
#include "foundation/GlobalConstants.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"

void BannerPicker::SetList(std::vector<ConfAllianceFlag::RowPtr> list) {
    // The stored selection is applied again because it may have been made without a list. A
    // selection of 9 kept from before becomes 4 once a list of 7 rows (5 real entries between two
    // blanks) arrives.
    list_ = std::move(list);
    Select(selection_);
}

// The form's first selection is made before the lists arrive: it is kept as asked until there is a
// list to clamp it to.
void BannerPicker::Select(int selection) { selection_ = list_.empty() ? selection : std::clamp(selection, 0, std::max(0, Count() - 3)); }

bool BannerPicker::SnapTo(int p) {
    // With 7 rows, positions 1 to 5 become selections 0 to 4, while the blanks at 0 and 6 are
    // refused. An empty list refuses every position. The position already selected also gives
    // true.
    if (p < 1 || p > Count() - 2) return false;
    selection_ = p - 1;
    return true;
}

ConfAllianceFlag::RowPtr BannerPicker::At(int p) const {
    // Callers may ask for positions outside the list, as Draw does near the ends, so the range is
    // checked before the index is cast to unsigned.
    return p >= 0 && p < Count() ? list_[static_cast<std::size_t>(p)] : nullptr;
}

int BannerPicker::SelectedSn(int blank) const {
    const auto row = Selected();
    return row ? row->sn : blank;
}

namespace {
void ShowPiece(engine::Image* image, const ConfAllianceFlag& row, bool symbol) {
    if (!image) return;
    engine::SpritePtr sprite =
        symbol ? CommonUtil::GetAllianceSymbolSprite(row.image) : DialogServices::GetIconSprite(IconType::Alliance, row.image);
    // The sprite is tested before it is moved into the image. Without one the object is hidden and
    // keeps its former sprite.
    image->gameObject().SetActive(sprite != nullptr);
    if (sprite) image->set_sprite(std::move(sprite));
}
}  // namespace

void BannerPicker::Draw(engine::SceneObject* picker, bool symbols) const {
    constexpr float kCellSpacing = 120.0f;
    for (int c = 0; c < 5; ++c) {
        engine::SceneObject* cell = alliance_view::Find(picker, engine::Format("Cells/Cell{0}", c));
        if (!cell) continue;
        // Cell 2 is the centre. At selection 0 the cells ask for positions -1 to 3: cell 0 is past
        // the end and cell 1 is the blank, so both are hidden, and cell 2 shows the first real
        // entry.
        const auto row = At(selection_ + 1 + c - 2);
        alliance_view::Show(cell, row != nullptr);
        if (!row) continue;
        // A cell shows every piece's picture, a symbol that draws as none included: the player
        // picks among pictures. A picture that is missing leaves the cell empty, not a white tile.
        ShowPiece(alliance_view::Find<engine::Image>(cell, "Rect_Icon/Image_Icon"), *row, symbols);
        // The centre cell gets scale 1, its neighbours 1 - 120/260, about 0.54, and the outer two
        // 1 - 240/260, about 0.08.
        const float scale = alliance_pick::CellScale(static_cast<float>(c - 2) * kCellSpacing);
        if (auto* icon = alliance_view::Find(cell, "Rect_Icon")) icon->transform().SetLocalScale({scale, scale, scale});
    }
}

BannerPickerDrag* BannerPickerDrag::Attach(engine::SceneObject* cells, const BannerPicker& picker, std::function<void(int)> snap) {
    if (!cells) return nullptr;
    auto* drag = cells->GetComponent<BannerPickerDrag>();
    // An existing component is reused, so attaching again replaces the picker and callback instead
    // of adding a second handler. The picker is held by address and must outlive the drags.
    if (!drag) drag = cells->AddComponent<BannerPickerDrag>();
    drag->picker_ = &picker;
    drag->snap_ = std::move(snap);
    return drag;
}

int BannerPickerDrag::Settle(int centre, float dx, int count) {
    // Dragging the cells to the left brings the later entries to the centre.
    const int steps = static_cast<int>(std::lround(-dx / CellSpacing));
    // For example, dx = -250 gives 2 steps, so centre 3 becomes 5. Half a spacing already counts,
    // as lround rounds halves away from zero. The result may still be a blank end, which SnapTo
    // refuses.
    return std::clamp(centre + steps, 0, std::max(0, count - 1));
}

float BannerPickerDrag::LocalX(engine::Vector2 screen) const {
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    // Local units are needed because Settle divides by a spacing in the cells' own units. If the
    // conversion fails, the raw screen x is used.
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, GlobalConstants::UICamera(), local))
        return screen.x;
    return local.x;
}

// Starts from the press position, so movement made before the drag was recognised counts too.
void BannerPickerDrag::OnBeginDrag(engine::PointerEventData& e) { start_ = LocalX(e.pressPosition); }

void BannerPickerDrag::OnEndDrag(engine::PointerEventData& e) {
    if (!picker_ || !snap_) return;
    snap_(Settle(picker_->Selection() + 1, LocalX(e.position) - start_, picker_->Count()));
}

namespace alliance_pick {

void DrawBanner(engine::SceneObject* patternPicker, engine::SceneObject* symbolPicker, engine::SceneObject* preview,
                const BannerPicker& pattern, const BannerPicker& symbol) {
    pattern.Draw(patternPicker, false);
    symbol.Draw(symbolPicker, true);
    // With no pattern selected the preview keeps the background it had.
    if (const auto bg = pattern.Selected()) CommonUtil::SetAllianceIconBg(preview ? preview->GetComponent<engine::Image>() : nullptr, bg->sn);
    // The first symbol stands for none; any other shows its picture as its cell does.
    auto* image = alliance_view::Find<engine::Image>(preview, "Image_Icon");
    const auto row = symbol.Selected();
    if (row && symbol.Selection() > 0) ShowPiece(image, *row, true);
    else if (image) alliance_view::Show(&image->gameObject(), false);
}

int StepLanguage(int index, int direction, int count) {
    if (count <= 0) return index;
    // A step past an end lands on the other end: with 5 rows, 4 + 1 gives 0 and 0 - 1 gives 4.
    const int next = index + direction;
    if (next < 0) return count - 1;
    if (next > count - 1) return 0;
    return next;
}

int ShowLanguage(engine::SceneObject* row, int index, int keep) {
    // The index is a row position while the result is the row's key, so the two must not be mixed
    // up. Without a row the display is left as it was.
    if (index < 0 || index >= static_cast<int>(ConfAllianceLanguage::array.size())) return keep;
    const auto& language = ConfAllianceLanguage::array[static_cast<std::size_t>(index)];
    if (auto* flag = alliance_view::Find<engine::Image>(row, "Image_Flag"))
        flag->set_sprite(DialogServices::GetIconSprite(IconType::CountryIcon, language->flag));
    alliance_view::SetText(row, "Text_Value", alliance_view::Lang(language->language));
    return language->sn;
}

std::int32_t StepTrophies(std::int32_t value, int direction, std::int32_t unit, std::int32_t min, std::int32_t max) {
    // Wide: the server's requirement and the table's step may lie near the int's ends.
    const std::int64_t next = static_cast<std::int64_t>(value) + static_cast<std::int64_t>(direction) * unit;
    // Overshoot goes to the opposite limit and is not carried over. With limits 0 and 5000 and a
    // unit of 200, 4900 steps up to 0, and 0 steps down to 5000 rather than back to 4900.
    if (next < min) return max;
    if (next > max) return min;
    return static_cast<std::int32_t>(next);
}

}  // namespace alliance_pick
