/*
 * Fills the two kinds of row in the battle item picker and passes their taps on. Both kinds are
 * made through team_rows::MakeRow and have their buttons wired when they are made, while InitUI
 * only replaces the stored item and callback, so the listeners act on the latest values. The
 * common look is drawn by fillItem; the counts are worked out apart, because the list shows what
 * is owned or left and the slot card what is carried.
 */
#include "features/teams/ItemForEditTeamRows.h"

#include <algorithm>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfItem.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TeamRows.h"
#include "foundation/EventHelper.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/ItemTipsScript.h"
#include "ui/TipManager.h"

namespace {
// The card's look shared by both rows: name, icon and stars.
void fillItem(engine::SceneObject* row, const ConfItem& conf) {
    // The paths are looked up under the object passed in, which is the whole row for a list item
    // but only the Rect_Info child for a slot card.
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_Name"), team_rows::UpperText(std::string(conf.name)));
    hero_view::SetIcon(hero_view::Find(row, "Image_ItemIcon"), IconType::Item, std::string(conf.icon));
    hero_view::ShowFirst(hero_view::Find(row, "Rect_Stars"), conf.star);
}
}  // namespace

ItemForEditTeamListItem_New* ItemForEditTeamListItem_New::GetItemForBag(engine::SceneObject* parent) {
    auto* row = team_rows::MakeRow<ItemForEditTeamListItem_New>(parent, TemplateName);
    if (row) row->bind();
    return row;
}

// Only GetItemForBag calls this and InitUI does not, so a row must be obtained there to answer
// taps.
void ItemForEditTeamListItem_New::bind() {
    if (bound_) return;
    bound_ = true;
    if (auto* touch = hero_view::Find<GameButton>(&gameObject(), "Image_Bg")) touch->onEnableClick().AddListener([this] { OnClick(); });
    if (auto* info = hero_view::Find<GameButton>(&gameObject(), "GameButton_Introduce"))
        info->onEnableClick().AddListener([this] { OnClickTip(); });
}

void ItemForEditTeamListItem_New::InitUI(std::shared_ptr<ItemData> item, bool inTeam, Action clickCallback) {
    itemData_ = std::move(item);
    // A missing item gives 0, which cannot match the guide item tested below.
    ID = itemData_ ? itemData_->ID : 0;
    clickCallback_ = std::move(clickCallback);
    if (ID == GuideItemId) DialogServices::GuideManagerAdd(GuideStep, &gameObject());
    if (!itemData_ || !itemData_->ConfItem) return;
    engine::SceneObject* row = &gameObject();
    fillItem(row, *itemData_->ConfItem);
    // With 10 owned and 4 in the team this shows 6; with 3 owned and 4 in the team the floor gives
    // 0 instead of -1. Without inTeam the owned count is shown as it is.
    const std::int32_t left = inTeam ? std::max(0, itemData_->Num - itemData_->CanFittingNum) : itemData_->Num;
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_Nums"), std::to_string(left));
}

void ItemForEditTeamListItem_New::OnClick() { EventHelper::Instance.Do(clickCallback_, itemData_); }

void ItemForEditTeamListItem_New::OnClickTip() {
    // The tip stays closed during a guide, and the null test has to precede the use of itemData_
    // below.
    if (StateHooks::IsGuide() || !itemData_) return;
    const engine::Vector3 p = transform().position();
    TipManager::Instance().ShowItemTip(itemData_->ConfItem, {p.x, p.y}, 0, false, PageTipType::EditTeam);
}

ItemForEditTeamTop_New* ItemForEditTeamTop_New::GetItemForEdit(engine::SceneObject* parent) {
    auto* row = team_rows::MakeRow<ItemForEditTeamTop_New>(parent, TemplateName);
    // MakeRow adds a new object on each call, so wiring here gives each row one listener without a
    // flag. A null row skips the lookup.
    if (auto* down = row ? hero_view::Find<GameButton>(&row->gameObject(), "GameButton_Down") : nullptr)
        down->onEnableClick().AddListener([row] { row->downItem(); });
    return row;
}

void ItemForEditTeamTop_New::InitUI(std::shared_ptr<ItemData> item, int position, Action onClickDown) {
    itemData_ = std::move(item);
    position_ = position;
    onClickDown_ = std::move(onClickDown);
    engine::SceneObject* row = &gameObject();
    // An item without its config row counts as no item: the card shows its empty face and offers
    // no take-out button.
    const bool has = itemData_ && itemData_->ConfItem;
    hero_view::Show(hero_view::Find(row, "Text_NoData"), !has);
    hero_view::Show(hero_view::Find(row, "Rect_Info"), has);
    hero_view::Show(hero_view::Find(row, "GameButton_Down"), has);
    if (!has) return;
    const ConfItem& conf = *itemData_->ConfItem;
    engine::SceneObject* info = hero_view::Find(row, "Rect_Info");
    fillItem(info, conf);
    hero_view::SetText(hero_view::Find<engine::Text>(info, "Text_Nums"),
                       team_rows::Text("UI_Window_EditTeamScript_17", itemData_->CanFittingNum, AmountOrNone(conf.carryNum)));
    hero_view::SetText(hero_view::Find<engine::Text>(info, "Text_Info"), team_rows::Text(std::string(conf.tips)));
}

void ItemForEditTeamTop_New::downItem() { EventHelper::Instance.Do(onClickDown_, position_); }
