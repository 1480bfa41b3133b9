#pragma once
#include <functional>

#include "engine/EventSystem.h"
#include "foundation/EventHelper.h"

// Forwards a click to its callback, guarded so the callback's failure stays inside it.
class SpotlightButton : public engine::Copyable<SpotlightButton>, public engine::IPointerClickHandler {
public:
    SpotlightButton() = default;
    // A copy has no callback until its code sets one.
    SpotlightButton(const SpotlightButton& other) : Copyable(other) {}

    std::function<void(engine::PointerEventData&)> OnButtonPointerClick;

    void OnPointerClick(engine::PointerEventData& e) override { EventHelper::Instance.Do(OnButtonPointerClick, e); }
};
