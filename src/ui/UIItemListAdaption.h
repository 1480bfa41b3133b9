#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// Stretches a list to a screen taller than the design resolution.
class UIItemListAdaption : public engine::Copyable<UIItemListAdaption> {
public:
    static constexpr float ScreenWidth = 1080.0f;
    static constexpr float ScreenHeight = 1920.0f;

    engine::ObjectRef<engine::RectTransform> Root;
    bool IsSafeArea = true;

    // On a canvas that scales by width the screen may be taller than designed: a list gets the
    // canvas's reference height plus its reference's height (negative: the room the other widgets
    // take). Any other scaling keeps the template's height. True when the list was resized.
    static bool FitToCanvasHeight(engine::RectTransform* list, const engine::RectTransform* reference);

protected:
    void Awake() override;
};

// Shares out a menu row across a screen wider than the design resolution.
class UIMenuAdaption : public engine::Copyable<UIMenuAdaption> {
public:
    static constexpr float ScreenWidth = 1080.0f;
    static constexpr float ScreenHeight = 1920.0f;

    engine::ObjectRef<engine::RectTransform> Root;
    float Spacing = 0.0f;
    std::vector<engine::ObjectRef<engine::RectTransform>> MenuItems;

protected:
    void Awake() override;
};
