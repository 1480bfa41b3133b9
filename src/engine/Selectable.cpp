/*
 * Turns pointer and selection events into the look and values of buttons, toggles, sliders and
 * scrollbars. Selectable stores the events as flags, derives one state from them and has
 * DoStateTransition show it. Toggles report to a ToggleGroup, which switches the others off and
 * can refuse to let the last one go off. Sliders and scrollbars map a value to the anchors of
 * their child rectangles, and map a drag position back to a value. Their setters update the
 * visuals before raising the change event.
 */
#include "engine/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {


// ---- Selectable ----

Selectable::Selectable(const Selectable& other)
    : Component(other), transition(other.transition), colors(other.colors), spriteState(other.spriteState),
      interactable_(other.interactable_), targetGraphic_(other.targetGraphic_) {}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; the object's own one is only the fallback.
    if (!targetGraphic()) set_targetGraphic(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    // Drops the flags, so a control disabled while held does not come back pressed.
    pointerDown_ = pointerInside_ = hasSelection_ = false;
}

void Selectable::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A control that can no longer be used gives up the selection. The flag is stored first, so a
    // state worked out during the deselection is already Disabled.
    if (!value && EventSystem::currentOrNull() && EventSystem::currentOrNull()->currentSelectedGameObject() == &gameObject())
        EventSystem::currentOrNull()->SetSelectedGameObject(nullptr);
    DoStateTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority: a selected control being held shows Pressed, and a
// blocked one shows Disabled whatever its other flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition() {
    SelectionState state = currentSelectionState();
    // This table and the two below are indexed by the state's integer value, so their order has to
    // match the SelectionState enum.
    static const char* const kTriggers[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic()) {
                const Color* c[] = {&colors.normalColor, &colors.highlightedColor, &colors.pressedColor,
                                    &colors.selectedColor, &colors.disabledColor};
                Color tint = *c[static_cast<int>(state)];
                // The multiplier scales alpha as well as the colour channels.
                g->set_tint({tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier,
                             tint.b * colors.colorMultiplier, tint.a * colors.colorMultiplier});
            }
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) {
                // Normal has no sprite of its own; its null entry clears the override.
                const SpritePtr* s[] = {nullptr, &spriteState.highlightedSprite, &spriteState.pressedSprite,
                                        &spriteState.selectedSprite, &spriteState.disabledSprite};
                const SpritePtr* chosen = s[static_cast<int>(state)];
                img->set_overrideSprite(chosen ? *chosen : nullptr);
            }
            break;
        case Transition::Animation: lastTrigger_ = kTriggers[static_cast<int>(state)]; break;
    }
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::currentOrNull()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable. It shows Disabled then, but turns to
    // Pressed if it becomes interactable while still held and its state is refreshed.
    pointerDown_ = true;
    DoStateTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // If hasSelection_ is set, release leads to Selected rather than Highlighted, even with the
    // pointer still inside.
    pointerDown_ = false;
    DoStateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    DoStateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    DoStateTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    DoStateTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    DoStateTransition();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

// Applies the same checks to clicks and to direct calls, so code cannot press a disabled button.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::set_group(ToggleGroup* group) {
    // Has to come before group_ changes, since group() would otherwise return the new group.
    if (ToggleGroup* old = this->group()) old->UnregisterToggle(*this);
    group_.Set(*this, group);
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on wins: the other members that are on go off.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) g->RegisterToggle(*this);
    // Brings the graphic in line with isOn_, which may have been set before the toggle was
    // enabled.
    PlayEffect();
}

void Toggle::OnDisable() {
    // A disabled toggle leaves the group's list and no longer counts when the group looks for one
    // that is on.
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group();
    // The last toggle on in a group that cannot be empty stays on.
    if (!value && g && g->enabled() && isActiveAndEnabled() && !g->allowSwitchOff && g->AnyTogglesOn()) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        // Refused without an event or a change of look: with A the only one on, switching A off
        // does nothing, while switching B on turns A off through the group.
        if (!othersOn) return;
    }
    // Stored before the group is told and before any event, so listeners of the toggles going off
    // already see this one on. If B replaces A, A raises false first, then B raises true.
    isOn_ = value;
    if (g && g->enabled() && isActiveAndEnabled() && value) g->NotifyToggleOn(*this, notify);
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic()) {
        Color t = g->tint();
        // Shows or hides the mark through the alpha of its tint, leaving the tint's colour alone.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->set_tint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A second registration is ignored, so OnEnable and set_group can both register the same
    // toggle.
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle no longer exists are swept out in the same pass.
    std::erase_if(toggles_, [&](const WeakRef<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (auto& ref : toggles_) {
        Toggle* t = ref.get();
        if (!t || t == &toggle || !t->isOn_) continue;
        // Written directly rather than through Set, so the rule about the last toggle on is not
        // applied to a toggle being replaced.
        t->isOn_ = false;
        t->PlayEffect();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const WeakRef<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop, because Set would otherwise refuse to switch off the last one; the
    // earlier setting is put back afterwards.
    allowSwitchOff = true;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.get()) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // If none is on, the first registered toggle is switched on; if several are, the first in the
    // list stays. Because that one remains on, Set does not refuse to switch off the rest.
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty() && toggles_.front()) toggles_.front()->set_isOn(true);
    auto on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

// ---- Slider ----

void Slider::Set(float v, bool notify) {
    // Ordering the limits allows a range that runs downwards, as std::clamp needs its lower bound
    // first. From 0 to 10 in whole numbers, 12.4 becomes 10 and 3.6 becomes 4.
    float clamped = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers) clamped = std::round(clamped);
    bool changed = clamped != value_;
    value_ = clamped;
    // Runs even when the value is unchanged, since its place between the limits may still differ.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A downward range works: from 10 to 0, a value of 7.5
    // gives -2.5 / -10, or 0.25.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float v) { set_value(minValue_ + (maxValue_ - minValue_) * v); }

void Slider::UpdateVisuals() {
    float n = reverse() ? 1.0f - normalizedValue() : normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // The fill grows from the far end when reversed: at a quarter of the range n is 0.75 and
        // the fill spans 0.75 to 1, instead of 0 to 0.25.
        if (reverse()) AxisRef(amin, a) = n;
        else AxisRef(amax, a) = n;
        fill->SetAnchorMin(amin);
        fill->SetAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // Both anchors meet at one point along the axis, while across it they keep the full 0 to 1
        // span.
        AxisRef(amin, a) = n;
        AxisRef(amax, a) = n;
        handle->SetAnchorMin(amin);
        handle->SetAnchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect();
    RectTransform* fill = fillRect();
    // The pointer is measured in the parent of the handle, or of the fill if there is no handle,
    // because the anchors are fractions of that parent.
    Transform* area = handle ? handle->parent() : fill ? fill->parent() : nullptr;
    auto* clickRect = dynamic_cast<RectTransform*>(area);
    if (!clickRect) return;
    Rect r = clickRect->rect();
    float size = AxisOf(r.size(), axis());
    if (size <= 0.0f) return;
    Vector2 local = Canvas::ScreenToLocal(*clickRect, e.position);
    // With a minimum of -100 and a size of 200, a pointer at 50 gives 150 / 200, or 0.75.
    // Positions beyond the ends stop at 0 or 1.
    float n = std::clamp((AxisOf(local, axis()) - AxisOf(r.min(), axis())) / size, 0.0f, 1.0f);
    set_normalizedValue(reverse() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    // The base call handles selection and the pressed look; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

// ---- Scrollbar ----

float Scrollbar::value() const {
    // Snaps on reading, while value_ keeps the raw position: with 5 steps, 0.3 becomes round(1.2)
    // / 4, or 0.25.
    if (numberOfSteps > 1) return std::round(value_ * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return value_;
}

void Scrollbar::set_size(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    float old = value();
    value_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
    // Compares snapped values, so with 5 steps a move from 0.26 to 0.3 raises no event.
    if (notify && value() != old) onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    int a = axis();
    // The handle travels only the part of the track it does not cover. With size 0.25 and value
    // 0.5 it starts at 0.375 and ends at 0.625; at value 1 it ends exactly at 1.
    float movement = value() * (1.0f - size_);
    Vector2 amin{0, 0}, amax{1, 1};
    if (reverse()) {
        AxisRef(amin, a) = 1.0f - movement - size_;
        AxisRef(amax, a) = 1.0f - movement;
    } else {
        AxisRef(amin, a) = movement;
        AxisRef(amax, a) = movement + size_;
    }
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    dragOffset_ = {};
    RectTransform* handle = handleRect();
    // Remembers where the handle was gripped, so it does not jump to centre itself on the pointer.
    // The press position is used because the pointer may have moved on by now. A press outside the
    // handle leaves the offset at zero.
    if (handle && Canvas::ContainsScreenPoint(*handle, e.pressPosition)) {
        Vector2 local = Canvas::ScreenToLocal(*handle, e.pressPosition);
        dragOffset_ = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    RectTransform* handle = handleRect();
    auto* container = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    if (!container) return;
    Rect r = container->rect();
    Vector2 local = Canvas::ScreenToLocal(*container, e.position) - dragOffset_ - r.min();
    Vector2 handleSize = handle->rect().size();
    float remaining = AxisOf(r.size(), axis()) * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and dividing by the remaining length would
    // fail.
    if (remaining <= 0.0f) return;
    // Half the handle is taken off because value 0 puts its centre half a length in. On a track of
    // 200 with size 0.25 and a handle of 50, a pointer at 100 gives 75 / 150, or 0.5.
    float pos = (AxisOf(local, axis()) - AxisOf(handleSize, axis()) / 2.0f) / remaining;
    set_value(reverse() ? 1.0f - pos : pos);
}

}  // namespace engine
