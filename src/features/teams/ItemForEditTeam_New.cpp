#include "features/teams/ItemForEditTeam_New.h"

#include <string>

#include "config/tables/ConfItem.h"
#include "engine/SceneObject.h"
#include "features/heroes/HeroViewParts.h"
#include "state/ItemData.h"
#include "ui/GameButton.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

ItemForEditTeam_New* ItemForEditTeam_New::GetItemForEdit(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<ItemForEditTeam_New>();
    return row ? row : root->AddComponent<ItemForEditTeam_New>();
}

void ItemForEditTeam_New::InitUI(std::int32_t index, std::shared_ptr<ItemData> item, Action onClick) {
    if (!bound_) {
        bound_ = true;
        if (auto* button = GetComponent<GameButton>()) button->onEnableClick().AddListener([this] { OnClick(); });
    }
    index_ = index;
    item_ = std::move(item);
    onClick_ = std::move(onClick);
    engine::SceneObject* row = &gameObject();
    const bool has = item_ && item_->ConfItem;
    hero_view::Show(hero_view::Find(row, "Image_Empty"), !has);
    hero_view::Show(hero_view::Find(row, "Image_Icon"), has);
    hero_view::Show(hero_view::Find(row, "Text_Num"), has);
    if (!has) return;
    hero_view::SetIcon(hero_view::Find(row, "Image_Icon"), IconType::Item, std::string(item_->ConfItem->icon));
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Text_Num"), std::to_string(item_->Num));
}

void ItemForEditTeam_New::OnClick() {
    if (onClick_) onClick_(index_, item_);
}
