/*
 * Helpers for dialog code: those that take a widget skip a null one, so callers can pass on the
 * result of a failed lookup, while callbacks go through the event helper and closing through the
 * window manager by Id.
 */
#include "ui/DialogWindow.h"

#include "foundation/EventHelper.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

engine::Color DialogWindow::PriceColor(bool enough) {
    return enough ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                  : engine::Color{246.0f / 255.0f, 83.0f / 255.0f, 86.0f / 255.0f, 1.0f};
}

// Run from a copy: an action may open its own dialog again with a new record, which replaces the
// action it is still running.
void DialogWindow::Run(const DialogAction& action) {
    const DialogAction running = action;
    EventHelper::Instance.Do(running);
}

std::string DialogWindow::Text(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

void DialogWindow::SetText(engine::Text* label, const std::string& text) {
    if (label) label->set_text(text);
}

// Switches the widget's whole object, so its children appear and vanish with it.
void DialogWindow::SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void DialogWindow::SetAnchoredX(engine::Component* widget, float x) {
    // A null widget and a transform that is not a RectTransform both end as null here.
    auto* rect = widget ? dynamic_cast<engine::RectTransform*>(&widget->gameObject().transform()) : nullptr;
    if (!rect) return;
    // The position is set as a pair, so y is read back to keep it.
    engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, p.y});
}

void DialogWindow::OnClick(GameButton* button, std::function<void()> handler) {
    // The button raises this event only while enabled and, if it checks its cooldown, once the
    // click interval has passed.
    if (button) button->onEnableClick().AddListener(engine::UIEvent<>::Handler(std::move(handler)));
}

void DialogWindow::Close() { UITwoManager::HideWindow(Id); }
