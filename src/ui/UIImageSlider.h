#pragma once
#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

// An image used as a progress bar: its width follows the value, within its least and greatest width.
class UIImageSlider : public engine::Copyable<UIImageSlider> {
public:
    float MinWidth = 0.0f;
    float MaxWidth = 0.0f;
    engine::WeakRef<engine::RectTransform> m_RectTransform;
    engine::Vector2 sizeDelta;

    // value from 0 to 1; the height stays the one it was made with.
    void SetData(float value) {
        engine::RectTransform* rect = m_RectTransform.get();
        if (!rect) return;
        // A value of no number (a ratio of two zeros) reads as none: the least width, where the
        // comparisons would carry the NaN through to the bar.
        const float wanted = MaxWidth * value;
        const float width = std::min(std::isnan(wanted) ? MinWidth : std::max(wanted, MinWidth), MaxWidth);
        rect->SetSizeDelta({width, sizeDelta.y});
    }

protected:
    void Awake() override {
        m_RectTransform = dynamic_cast<engine::RectTransform*>(&transform());
        if (m_RectTransform) sizeDelta = m_RectTransform->sizeDelta();
    }
};
