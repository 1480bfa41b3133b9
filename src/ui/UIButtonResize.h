#pragma once
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// Widens a button to the length of its label each time it is shown.
class UIButtonResize : public engine::Copyable<UIButtonResize> {
public:
    // The width a label of that many characters needs.
    static float WidthFor(std::size_t length);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::WeakRef<engine::Text> mText;
    engine::WeakRef<engine::RectTransform> mRectTransform;
};
