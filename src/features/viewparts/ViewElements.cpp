/*
 * Gives windows and rows small helpers for showing, placing and colouring elements, and for
 * reading an item count. They keep no state of their own, and those that take an element pointer
 * and use it here do nothing when it is null.
 */
#include "features/viewparts/ViewElements.h"

#include "engine/Selectable.h"
#include "state/ItemData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LayerManager.h"

namespace hero_view {

void SetIcon(engine::SceneObject* image, IconType set, const std::string& name) {
    DialogServices::SetIcon(image, set, name);
}

// A count of 0 or less hides the whole row, and one above the number of children shows it all.
void ShowFirst(engine::SceneObject* row, int count) {
    if (!row) return;
    for (int i = 0; i < row->transform().childCount(); ++i) row->transform().GetChild(i)->gameObject().SetActive(i < count);
}

void Adopt(engine::Component& pooled, engine::SceneObject* parent) {
    engine::Transform& t = pooled.transform();
    t.SetParent(parent ? &parent->transform() : nullptr, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    // With no parent the element is detached and keeps the layer it had.
    if (parent) pooled.gameObject().SetLayer(parent->layer());
}

void ShowRankMarks(engine::SceneObject* strip, int maxTitle, int rank) {
    if (!strip) return;
    for (int i = 0; i < strip->childCount(); ++i) {
        engine::SceneObject& mark = *strip->GetChild(i);
        // With maxTitle 3 and rank 2, children 0 to 2 show as frames and children 4 and 5 as
        // marks; child 3 and those from 6 on are hidden.
        const bool shown = i < 4 ? i < maxTitle : i - 4 < rank;
        if (mark.activeSelf() != shown) mark.SetActive(shown);
    }
}

// The shift starts from the current position, so every call lowers the element by another notch
// height; call it once per placement. It also resets z to 0.
void BelowNotch(engine::SceneObject* o) {
    if (!o) return;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    const float notch = info ? info->NotchHeight : 0.0f;
    const engine::Vector3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({p.x, p.y - notch, 0});
}

engine::Color Html(std::string_view text) { return CommonUtil::GetColorFromHtml(text); }

void SetBar(engine::Slider* bar, std::int64_t have, std::int64_t need) {
    // Having 50 of 200 gives 0.25; a surplus passes a value above 1 to the slider.
    if (bar) bar->set_value(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
}

std::int32_t Held(std::int32_t itemSn) {
    const auto item = ItemModel::Instance().KeyChaData(itemSn);
    return item ? item->Num : 0;
}

engine::Color ElementColour(int relation) {
    switch (relation) {
        case 1: return {0.78f, 0.25f, 0.2f, 1};
        case 2: return {0.25f, 0.62f, 0.3f, 1};
        case 3: return {0.22f, 0.42f, 0.78f, 1};
        case 4: return {0.55f, 0.3f, 0.72f, 1};
        case 5: return {0.85f, 0.68f, 0.2f, 1};
        default: return {0.4f, 0.4f, 0.45f, 1};
    }
}

}  // namespace hero_view

namespace hero_view {
// Each child's whole subtree is searched before its next sibling, so with duplicate names a deeper
// match in an earlier child wins.
engine::SceneObject* Deep(engine::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (engine::SceneObject* found = Deep(root->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace hero_view
