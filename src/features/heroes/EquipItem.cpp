/*
 * Fills an equipment row from a piece and turns the panel's selection into a frame, a tip or an
 * info window. InitItem stores the panel, mode, hero and piece that the other methods read, so it
 * has to run first. A tap flips the picked mark and then calls the panel, while Cick takes the
 * panel's answer and reads that mark to decide what opens. The tips carry a callback that leads
 * back to ClickEquip, which opens the info window for the piece the tip was showing.
 */
#include "features/heroes/EquipItem.h"

#include <any>
#include <string>

#include "config/tables/ConfEquip.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "state/EquipData.h"
#include "state/HeroData.h"
#include "ui/GameButton.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kEquipInfoWindow = 1840;
}

// May run again on the same row: the stored values are replaced and both marks cleared. A null
// piece and a piece without its config row are drawn the same way, as an empty cell.
void EquipItem::InitItem(EquipItemOwner* panel, OpenHeroInfoType mode, std::shared_ptr<HeroData> hero,
                         std::shared_ptr<EquipData> piece, int type) {
    // Bound once, since a second listener would flip picked_ twice per tap and leave it unchanged.
    // If the button is not found, the flag stays false and the next InitItem tries again.
    if (!clickBound_)
        if (auto* button = GetComponent<GameButton>()) {
            button->onEnableClick().AddListener([this] { OnTap(); });
            clickBound_ = true;
        }
    panel_ = panel;
    mode_ = mode;
    hero_ = std::move(hero);
    piece_ = std::move(piece);
    picked_ = selected_ = false;
    // The piece's own class wins over the argument: a piece of classA 5 passed with type 1 gives
    // type_ 5. The argument counts only for an empty cell, which has no piece to ask.
    type_ = piece_ && piece_->ConfEquipData ? piece_->ConfEquipData->classA : type;
    engine::SceneObject* row = &gameObject();
    const bool has = piece_ && piece_->ConfEquipData;
    hero_view::Show(hero_view::Find(row, "IconMask/Img_Icon"), has);
    hero_view::Show(hero_view::Find(row, "IconMask/Img_NullBg"), !has);
    hero_view::Show(hero_view::Find(row, "Text_EquipLevel"), has);
    hero_view::Show(hero_view::Find(row, "Rect_Rank"), has);
    if (has) {
        // A filled cell never offers wear or take-off on its own face: the tip its tap opens does.
        // Wear is left enabled for whoever shows it again.
        hero_view::Show(hero_view::Find(row, "GameButton_UnLoad"), false);
        hero_view::Show(hero_view::Find(row, "GameButton_Load"), false);
        if (auto* load = hero_view::Find<GameButton>(row, "GameButton_Load")) load->SetButtonEnable(true);
        const ConfEquip& conf = *piece_->ConfEquipData;
        hero_view::SetIcon(hero_view::Find(row, "IconMask/Img_Icon"), IconType::Equip, std::string(conf.icon));
        hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_EquipLevel"), "Lv." + std::to_string(piece_->Level));
        hero_view::ShowFirst(hero_view::Find(row, "Rect_Rank/Image_BlackRankBg"), conf.maxTitle);
        hero_view::ShowFirst(hero_view::Find(row, "Rect_Rank/Image_LightRankBg"), piece_->Deuip.rank());
    }
    // Outside the block above because an empty cell needs it too: it passes 0, so the star count
    // of an earlier piece is not kept.
    hero_view::ShowFirst(hero_view::Find(row, "Rect_Stars"), has ? piece_->Star : 0);
    showFrame();
}

// For example, a worn slot (Index -1) that is selected but not picked stays without a frame, while
// list row 3 needs only to be selected.
void EquipItem::showFrame() {
    // A worn slot shows its frame only while it is also picked.
    const bool frame = selected_ && (Index != -1 || picked_);
    hero_view::Show(hero_view::Find(&gameObject(), "Rect_Select"), frame);
}

// The mark is flipped before the panel is told, because Cick reads picked_ and the panel may call
// it from within SelectOnrItem.
void EquipItem::OnTap() {
    picked_ = !picked_;
    if (panel_) panel_->SelectOnrItem(Index, type_);
}

// Losing the selection clears the picked mark of a worn slot, so the next tap on that slot counts
// as a first tap again. Nothing opens on a deselection.
void EquipItem::Cick(bool selected, EquipPosition position) {
    selected_ = selected;
    if (!selected && Index == -1) picked_ = false;
    showFrame();
    if (!selected) return;
    const auto at = transform().position();
    const engine::Vector2 pos{at.x, at.y};
    // In raid mode the info window opens at once, with no tip and no type list, and an empty slot
    // opens nothing.
    if (mode_ == OpenHeroInfoType::FromRaids) {
        if (!piece_) return;
        WindowParams::EquipInfo info;
        info.EquipData = piece_;
        info.OpenEquipInfoType = OpenEquipItemType::FromRaid;
        UITwoManager::ShowWindow(kEquipInfoWindow, std::any(std::move(info)));
        return;
    }
    const std::int64_t heroId = hero_ ? hero_->ID : 0;
    // A list row opens its tip whenever it is selected, whatever picked_ says; only the worn slots
    // below use the mark as a toggle.
    if (position == EquipPosition::EquipBackpack) {
        if (piece_)
            TipManager::Instance().ShowHeroEquipItemTips(pos, heroId, piece_->ID, static_cast<int>(EquipPosition::EquipBackpack),
                                                         std::any(piece_), detailsAction());
        return;
    }
    // For a worn slot of type 3, the first tap shows the tip and calls ShowTypeEquipItems(3); a
    // second tap has turned picked_ off and calls it with 0. An empty slot skips the tip but still
    // asks for its type's pieces.
    if (picked_) {
        if (piece_)
            TipManager::Instance().ShowHeroEquipItemTips(pos, heroId, piece_->ID, static_cast<int>(EquipPosition::EquipFance),
                                                         std::any(piece_), detailsAction());
        if (panel_) panel_->ShowTypeEquipItems(type_);
    } else if (panel_) {
        panel_->ShowTypeEquipItems(0);
    }
}

// Uses the piece handed over by the tip and not piece_, which may have changed if the row was
// filled again meanwhile. The hero is the row's current one.
void EquipItem::ClickEquip(const std::shared_ptr<EquipData>& piece) {
    WindowParams::EquipInfo info;
    info.EquipData = piece;
    info.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    info.heroData = hero_;
    info.isFromWhere = IsFromWhere::HeroEquip;
    UITwoManager::ShowWindow(kEquipInfoWindow, std::any(std::move(info)));
}

// The callback holds the row weakly, since the tip may outlive it, and does nothing once the row
// is gone. The pointer form of any_cast gives null for another type instead of throwing, so the
// argument must hold exactly a shared_ptr<EquipData>, as Cick passes it.
std::function<void(const std::any&)> EquipItem::detailsAction() {
    engine::WeakRef<EquipItem> self(this);
    return [self](const std::any& piece) {
        const auto* held = std::any_cast<std::shared_ptr<EquipData>>(&piece);
        if (EquipItem* cell = self.get(); cell && held) cell->ClickEquip(*held);
    };
}
