/*
 * Adjusts sizes to the screen using the canvas scaler or the aspect ratio information. The two
 * Awake methods split the cases by IsEnlargeWidth: the list is stretched in height when it is off,
 * the menu row in width when it is on. FitToCanvasHeight stands apart and works on rectangles
 * handed to it.
 */
#include "ui/UIItemListAdaption.h"

#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "ui/LayerManager.h"

namespace {
const AspectRatioInfo* aspectInfo() { return LayerManager::Instance().UIAspectRatioInfo(); }
}  // namespace

void UIItemListAdaption::Awake() {
    const AspectRatioInfo* aspect = aspectInfo();
    // Missing aspect information does not stop the list from being resized, whereas the menu below
    // needs it.
    if (aspect && aspect->IsEnlargeWidth) return;
    engine::RectTransform* root = Root.Get(*this);
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!root || !scaler) return;
    engine::Vector2 size = root->sizeDelta();
    // Adds the canvas height beyond the design to the list: a reference height of 2340 and a list
    // of 1000 give 2340 - 1920 + 1000 = 1420.
    root->SetSizeDelta({size.x, scaler->referenceResolution.y - ScreenHeight + size.y});
}

// The UI root carries the scaler the start-up shapes to the screen.
bool UIItemListAdaption::FitToCanvasHeight(engine::RectTransform* list, const engine::RectTransform* reference) {
    engine::SceneObject* canvas = LayerManager::UIRootObject();
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!list || !reference || !scaler || scaler->matchWidthOrHeight != 0.0f) return false;
    // With a reference height of 2340 and a reference rectangle of -400, the list becomes 1940
    // high.
    list->SetSizeDelta({list->sizeDelta().x, scaler->referenceResolution.y + reference->sizeDelta().y});
    return true;
}

void UIMenuAdaption::Awake() {
    const AspectRatioInfo* aspect = aspectInfo();
    engine::RectTransform* root = Root.Get(*this);
    if (!aspect || !aspect->IsEnlargeWidth || !root) return;
    int shown = 0;
    for (auto& item : MenuItems)
        if (engine::RectTransform* rect = item.Get(*this); rect && rect->gameObject().activeInHierarchy()) ++shown;
    // Also keeps the division below from dividing by zero.
    if (shown < 1) return;
    // With a root width delta of 0, a multiple of 1.25, five shown items and a spacing of 10, each
    // width is 1080 * 1.25 / 5 - 10 = 260.
    float width = (root->sizeDelta().x + ScreenWidth) * aspect->EnlargeMultiple / static_cast<float>(shown) - Spacing;
    for (int i = 0; i < shown && i < static_cast<int>(MenuItems.size()); ++i)
        if (engine::RectTransform* rect = MenuItems[static_cast<std::size_t>(i)].Get(*this))
            rect->SetSizeDelta({width, rect->sizeDelta().y});
}
