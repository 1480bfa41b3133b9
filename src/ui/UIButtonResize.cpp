/*
 * Sizes a button in fixed steps from its label: Awake finds the rectangle and the label once, and
 * OnEnable picks the width from the text of that moment.
 */
#include "ui/UIButtonResize.h"

#include "config/tables/ConfFilterWord.h"

// The upper bounds belong to the lower step: 10 characters give 350, 11 give 390, 16 and 20 give
// 420, and 21 gives 450.
float UIButtonResize::WidthFor(std::size_t length) {
    if (length > 20) return 450;
    if (length >= 16) return 420;
    if (length >= 11) return 390;
    return 350;
}

void UIButtonResize::Awake() {
    mRectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    engine::Text* text = GetComponentInChildren<engine::Text>(true);
    mText = text;
    if (!text) return;
    engine::RectTransform& label = static_cast<engine::RectTransform&>(text->transform());
    label.SetOffsetMin({20, 0});
    label.SetOffsetMax({-20, 0});
}

void UIButtonResize::OnEnable() {
    engine::Text* text = mText.get();
    engine::RectTransform* rect = mRectTransform.get();
    // An empty label leaves the present width alone, and text changed while the button is shown
    // counts only at the next enable.
    if (!text || !rect || text->text().empty()) return;
    engine::Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta({WidthFor(ConfFilterWord::Utf16Length(text->text())), size.y});
}
