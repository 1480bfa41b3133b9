/*
 * Shares out a pack's rewards over rows that already exist in the window. The constructor finds
 * the rows by path, hides them and attaches the taps; each Fill then hides them all again, hands
 * the pack's entries to the hero rows, the item rows or the reward block, and shows the lists by
 * what was used. The serials stored in the rows link the two halves: setHero and setItem write
 * them, and the tap handlers read them later. Every lookup goes by path below the base and may
 * yield null.
 */
#include "features/gifts/HeroGiftRows.h"

#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include <algorithm>

#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "foundation/OrbexUtil.h"
#include "state/HeroWindowParams.h"
#include "state/ItemData.h"
#include "ui/GameButton.h"
#include "ui/ItemTipsScript.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"

namespace {

// The hero-train pack's hero cells are drawn big.
constexpr engine::Vector2 kHeroBigSize{125, 200};

// A reward brings none or more: a negative amount from the server shows as none.
std::string Count(int n) { return engine::Format("<color=#A1CAEC>x</color> {0}", std::max(n, 0)); }

void SetText(engine::SceneObject* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->set_text(text);
}

// Null in gives null out, as does a path that is not found, so calls can be nested and only the
// last result needs a check.
engine::SceneObject* Child(engine::SceneObject* o, const std::string& path) {
    engine::Transform* t = o ? o->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

// The handlers capture this object and an index, so it must stay at its address while the buttons
// can be tapped, and the two row vectors must keep their order.
HeroGiftRows::HeroGiftRows(engine::SceneObject* root, std::string base, bool train)
    : root_(root), base_(std::move(base)), train_(train) {
    // A row is stored even when its path is not found, which keeps index and name in step: index 0
    // is HeroItem1, index 9 is HeroItem10. Code that uses a row therefore checks its pointer.
    for (std::size_t k = 1; k <= kHeroRows; ++k) {
        heroes_.push_back({find(engine::Format("LayoutHeroList/HeroItem{0}", static_cast<int>(k))), 0});
        hero_view::Show(heroes_.back().row, false);
    }
    for (std::size_t k = 1; k <= kItemRows; ++k) {
        items_.push_back({find(engine::Format("LayoutItemList/PropItem{0}", static_cast<int>(k))), 0, 0});
        hero_view::Show(items_.back().row, false);
    }
    // The rows live as long as the window: a tap reads the row's current hero or item.
    for (std::size_t k = 0; k < heroes_.size(); ++k)
        if (auto* head = Child(heroes_[k].row, "Image_Head"); head && head->GetComponent<GameButton>())
            head->GetComponent<GameButton>()->onEnableClick().AddListener([this, k] {
                const auto& hero = ConfHero::Get(heroes_[k].heroSn);
                if (!hero) return;
                // The level shown is the last entry of the hero's titleLv, or 1 when that list is
                // empty, since back() on an empty list is undefined.
                reward_view::ShowHeroInfo(hero->sn, hero->titleLv.empty() ? 1 : hero->titleLv.back(), hero->maxTitle,
                                          OpenHeroInfoType::FromSummonNormal);
            });
    for (std::size_t k = 0; k < items_.size(); ++k)
        if (auto* icon = Child(items_[k].row, "Image_Icon"); icon && icon->GetComponent<GameButton>())
            icon->GetComponent<GameButton>()->onEnableClick().AddListener([this, k] {
                const ItemRow& row = items_[k];
                if (!row.row || !row.row->activeSelf()) return;
                const engine::Vector3 p = row.row->transform().position();
                TipManager::Instance().ShowItemTip(ConfItem::Get(row.itemSn), engine::Vector2{p.x, p.y - 0.4f}, 0, false,
                                                   PageTipType::Common);
            });
    // Only the hero-train pop-up has a reward block, and with it the block's cell template.
    if (train_)
        if (engine::SceneObject* cell = find("Item")) cell->SetActive(false);
}

engine::SceneObject* HeroGiftRows::find(const std::string& path) const { return Child(root_, base_ + "/" + path); }

// One bonus of type 2 is enough to switch the whole pack to item mode; an empty bonus list gives
// false.
bool HeroGiftRows::ItemMode(const msg::DDropInfo& drop) {
    for (const msg::DBonus& bonus : drop.bonus())
        if (bonus.type() == 2) return true;
    return false;
}

// The checks come before any change, so an id without a table row leaves the row hidden, as Fill
// left it, with its former heroSn.
void HeroGiftRows::setHero(HeroRow& row, int id, int count) {
    const auto& hero = ConfHero::Get(id);
    if (!hero || !row.row) return;
    row.heroSn = id;
    hero_view::Show(row.row, true);
    // The relation number completes the sprite name: relation 3 gives Ui_common_avatarBg_03.
    hero_view::SetIcon(Child(row.row, "Image"), IconType::HeroFrame, engine::Format("Ui_common_avatarBg_0{0}", hero->relation));
    hero_view::SetIcon(Child(row.row, "Image_Head"), IconType::YXIcon, hero->icon);
    if (const auto& relation = ConfRelation::Get(hero->relation)) {
        engine::SceneObject* frame = Child(row.row, "Image_Relation");
        hero_view::SetIcon(frame, IconType::HeroFrame, relation->cardFrameImage);
        if (frame) frame->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    SetText(Child(row.row, "Text_Num"), Count(count));
    // All five stars are set each time because the row is reused: a 3-star hero shows stars 1 to 3
    // and hides the 4 and 5 an earlier hero may have lit.
    for (int k = 1; k <= 5; ++k) hero_view::Show(Child(row.row, engine::Format("StarContent/Image_Star{0}", k)), k <= hero->star);
}

void HeroGiftRows::setItem(ItemRow& row, int id, int count) {
    if (!row.row) return;
    hero_view::Show(row.row, true);
    row.itemSn = id;
    row.number = count;
    if (const auto& item = ConfItem::Get(id)) hero_view::SetIcon(Child(row.row, "Image_Icon"), IconType::Item, item->icon);
    SetText(Child(row.row, "Text_Num"), Count(count));
}

// Builds the block afresh from copies of the cell template. The template sits beside
// LayoutEquipLists, not inside it, so clearing the two holders does not remove it.
void HeroGiftRows::rebuildBlock(const msg::DDropInfo& drop) {
    engine::SceneObject* grid = find("LayoutEquipLists/LayoutEquipList");
    engine::SceneObject* diamond = find("LayoutEquipLists/DiamondObj");
    engine::SceneObject* cell = find("Item");
    if (grid) OrbexUtil::ClearChildrenImmediate(&grid->transform());
    if (diamond) OrbexUtil::ClearChildrenImmediate(&diamond->transform());
    const auto add = [cell](engine::SceneObject* parent, int type, int id, int amount, float scale) {
        if (!parent || !cell) return;
        engine::SceneObject* copy = UGUIHelper::AddChild(parent, cell);
        if (!copy) return;
        // The constructor switched the template off, so a copy has to be switched on to be seen.
        copy->SetActive(true);
        if (auto* item = copy->GetComponentInChildren<AwardItemScript1>(true)) item->SetItemData(type, id, amount, scale, 1, false);
    };
    if (drop.diamond() > 0) add(diamond, 1, 1, drop.diamond(), 1.2f);
    if (drop.food() > 0) add(grid, 1, 2, drop.food(), 1.0f);
    if (drop.iron() > 0) add(grid, 1, 3, drop.iron(), 1.0f);
    for (const msg::DBonus& bonus : drop.bonus()) add(grid, bonus.type(), bonus.amounttype(), bonus.amount(), 0.8f);
}

// Entries are dealt in the order they arrive. Without train, types 3, 2, 2 give one hero row and
// two item rows. With train, types 3 and 1 contain no item, so item mode is off: one hero row is
// used and the block counts one.
HeroGiftRows::Filled HeroGiftRows::Fill(const msg::DDropInfo* drop) {
    Filled filled;
    // Rows an earlier pack filled and this one does not are hidden.
    for (HeroRow& row : heroes_) hero_view::Show(row.row, false);
    for (ItemRow& row : items_) hero_view::Show(row.row, false);
    if (drop) {
        // Outside the hero-train pop-up there is no block to fall back on, so items go to the item
        // rows unconditionally.
        const bool itemMode = !train_ || ItemMode(*drop);
        for (const msg::DBonus& bonus : drop->bonus()) {
            if (bonus.type() == 2 && itemMode) {
                // The limit is tested inside the branch, so a fifth item is dropped and does not
                // move on to the block; the counter stays at 4. The hero branch does the same
                // after ten.
                if (filled.items < items_.size()) setItem(items_[filled.items++], bonus.amounttype(), bonus.amount());
            } else if (bonus.type() == 3) {
                if (filled.heroes < heroes_.size()) setHero(heroes_[filled.heroes++], bonus.amounttype(), bonus.amount());
            } else if (train_ && (bonus.type() == 7 || !itemMode)) {
                ++filled.block;
            }
        }
        if (train_ && !itemMode) rebuildBlock(*drop);
    }
    // With a null drop the counters are still zero, so the lists are hidden rather than left
    // showing the previous pack.
    hero_view::Show(find("LayoutItemList"), filled.items > 0);
    engine::SceneObject* heroList = find("LayoutHeroList");
    if (auto* grid = train_ && heroList ? heroList->GetComponent<engine::GridLayoutGroup>() : nullptr) grid->cellSize = kHeroBigSize;
    hero_view::Show(heroList, filled.heroes > 0);
    if (train_) hero_view::Show(find("LayoutEquipLists"), filled.block > 0);
    return filled;
}
