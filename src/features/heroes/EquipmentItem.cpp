/*
 * Hands out equipment cells, reusing recycled ones before it builds new ones from the template,
 * and draws a piece into them. A cell goes from GetEquipItemByPool to InitUI, which sets its piece
 * and tap action, and ends in Recycle, which clears both and puts it back. The pool is one static
 * list shared by the callers.
 */
#include "features/heroes/EquipmentItem.h"

#include <string>
#include <vector>

#include "config/tables/ConfEquip.h"
#include "features/heroes/HeroViewParts.h"
#include "state/EquipData.h"
#include "ui/GameButton.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {
// Weak references let a pooled cell be destroyed along with its parent object: its entry then
// reads as null and is skipped when cells are taken.
std::vector<engine::WeakRef<EquipmentItem>>& pool() {
    static std::vector<engine::WeakRef<EquipmentItem>> cells;
    return cells;
}
}  // namespace

// Takes the cell recycled last and drops dead entries on the way. The result has no piece yet, so
// InitUI must follow, and it is null when the template cannot be loaded or added.
EquipmentItem* EquipmentItem::GetEquipItemByPool(engine::SceneObject* parent) {
    auto& cells = pool();
    while (!cells.empty()) {
        EquipmentItem* cell = cells.back().get();
        cells.pop_back();
        if (!cell) continue;
        hero_view::Adopt(*cell, parent);
        return cell;
    }
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* cell = root->GetComponent<EquipmentItem>();
    // A template that lacks the component gets one here, so a root that was built still yields a
    // cell.
    return cell ? cell : root->AddComponent<EquipmentItem>();
}

// Clearing the piece and the action keeps an idle cell from holding the piece, or whatever the
// action captured, alive. The button listener stays bound for the next use. Hand a cell back once
// per use, since each call adds an entry.
void EquipmentItem::Recycle(EquipmentItem* cell) {
    if (!cell) return;
    cell->gameObject().SetActive(false);
    cell->piece_.reset();
    cell->tapAction_ = nullptr;
    pool().emplace_back(cell);
}

std::int32_t EquipmentItem::ID() const { return piece_ ? piece_->ID : 0; }

void EquipmentItem::InitUI(std::shared_ptr<EquipData> piece, OpenEquipItemType openType, bool, std::int32_t, int,
                           Action tapAction) {
    // The listener goes through OnTap, which reads tapAction_ at the time of the tap, so one
    // binding serves a reused cell with changing actions.
    if (!clickBound_)
        if (auto* button = GetComponent<GameButton>()) {
            button->onEnableClick().AddListener([this] { OnTap(); });
            clickBound_ = true;
        }
    piece_ = std::move(piece);
    tapAction_ = std::move(tapAction);
    engine::SceneObject* cell = &gameObject();
    // A piece without its config row looks empty, yet it stays in piece_, so ID still returns its
    // id and a tap still reports it.
    const bool has = piece_ && piece_->ConfEquipData;
    hero_view::Show(hero_view::Find(cell, "Rect_Equip"), has);
    if (!has) return;
    const ConfEquip& row = *piece_->ConfEquipData;
    // The star count is held to 1 to 5 before the colour is looked up: 0 stars gives the colour of
    // 1, and 7 would give that of 5.
    if (auto* frame = hero_view::Find<engine::Image>(cell, "Rect_Equip/Image_Frame"))
        frame->set_color(hero_view::ElementColour(std::min(5, std::max(1, piece_->Star))));
    hero_view::SetIcon(hero_view::Find(cell, "Rect_Equip/Image_Icon"), IconType::Equip, std::string(row.icon));
    hero_view::SetText(hero_view::Find<engine::Text>(cell, "Rect_Equip/Text_Level"), "Lv." + std::to_string(piece_->Level));
    hero_view::ShowFirst(hero_view::Find(cell, "Rect_Equip/Rect_Stars"), piece_->Star);
    hero_view::Show(hero_view::Find(cell, "Rect_Equip/Image_New"), piece_->IsNew && openType == OpenEquipItemType::FromEquipsList);
}

void EquipmentItem::OnTap() {
    if (piece_ && tapAction_) tapAction_(piece_);
}
