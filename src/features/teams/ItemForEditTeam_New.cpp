/*
 * Draws one battle item slot and reports a tap on it with the slot's index and item.
 * GetItemForEdit only makes the row; the first InitUI adds the tap listener, and each InitUI
 * replaces the index, item and callback that the listener uses.
 */
#include "features/teams/ItemForEditTeam_New.h"

#include <string>

#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TeamRows.h"
#include "foundation/EventHelper.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "ui/GameButton.h"

ItemForEditTeam_New* ItemForEditTeam_New::GetItemForEdit(engine::SceneObject* parent) {
    return team_rows::MakeRow<ItemForEditTeam_New>(parent, TemplateName);
}

void ItemForEditTeam_New::InitUI(std::int32_t index, std::shared_ptr<ItemData> item, Action onClick) {
    // InitUI runs again on the same row, and without the flag one tap would call back once for
    // each refill.
    if (!bound_) {
        bound_ = true;
        if (auto* touch = hero_view::Find<GameButton>(&gameObject(), "Image_Bg")) touch->onEnableClick().AddListener([this] { OnClick(); });
    }
    index_ = index;
    item_ = std::move(item);
    onClick_ = std::move(onClick);
    engine::SceneObject* row = &gameObject();
    // An item without a config row is drawn as empty, though a tap still passes it on.
    const bool has = item_ && item_->ConfItem;
    hero_view::Show(hero_view::Find(row, "Image_Add"), !has);
    engine::SceneObject* info = hero_view::Find(row, "Rect_Info");
    hero_view::Show(info, has);
    if (!has) return;
    hero_view::SetIcon(hero_view::Find(info, "Image_Icon"), IconType::Item, std::string(item_->ConfItem->icon));
    hero_view::SetText(hero_view::Find<engine::Text>(info, "Text_Nums"), engine::Format("x {0}", item_->CanFittingNum));
    hero_view::ShowFirst(hero_view::Find(info, "Rect_Stars"), item_->ConfItem->star);
}

void ItemForEditTeam_New::OnClick() {
    EventHelper::Instance.Do(onClick_, index_, item_);
    // The callback goes first, so the guide moves on only after it has returned.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
