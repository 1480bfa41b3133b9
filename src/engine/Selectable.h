/*
 * Turns pointer and selection events into widget state, and that state into a recorded look.
 * Selectable holds the shared part: event handlers and flags feed currentSelectionState, and
 * DoStateTransition is the step that brings the look up to date. The derived widgets add a click
 * or a drag on top, with a value of their own. In Toggle, Slider and Scrollbar both public value
 * setters go through one private Set, whose notify flag separates a change that reports from a
 * silent one. References to other objects are held as ObjectRef or WeakRef and looked up through
 * the widget that holds them, not owned as plain pointers.
 */
#pragma once
// Widgets a pointer works: buttons, toggles and their groups, sliders and
// scrollbars. They react only while interactable and allowed by every canvas
// group above; their looks (state tint or sprite) are recorded, not drawn.

#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/UIEvent.h"

namespace engine {

class RectTransform;

// By default highlightedColor and selectedColor are equal, so the tint alone does not tell those
// two states apart. The disabled color matches the pressed one except for its alpha of 0.502.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Normal has no sprite here, so that state cannot take its look from this struct.
struct SpriteState {
    SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // These three are plain fields: assigning one runs no code, so the look stays as it was until
    // the next state transition.
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Interactable and every canvas group above allows interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.Get(*this); }
    // Only stores the reference and starts no transition itself, unlike Toggle::set_graphic, which
    // refreshes its graphic at once.
    void set_targetGraphic(Graphic* graphic) { targetGraphic_.Set(*this, graphic); }
    // Null when there is no target graphic, and also when the target is some other kind of
    // Graphic.
    Image* image() const { return dynamic_cast<Image*>(targetGraphic()); }
    SelectionState currentSelectionState() const;
    // The animation trigger last fired by an animation transition ("Normal", "Pressed", ...).
    const std::string& lastTrigger() const { return lastTrigger_; }

    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void Awake() override;
    // The look is worked out again on enabling, because flags may have changed since it was last
    // set. Toggle overrides this, so its version has to call this one to keep that step.
    void OnEnable() override { DoStateTransition(); }
    void OnDisable() override;
    void DoStateTransition();
    bool isPointerDown() const { return pointerDown_; }

private:
    bool interactable_ = true;
    ObjectRef<Graphic> targetGraphic_;
    // The three flags can be true together, for example pressed, inside and selected, while
    // currentSelectionState returns a single state and so has to rank them.
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;
    std::string lastTrigger_;
};

class Button : public Copyable<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // A click from code, with the same checks as a real one.
    void Press();
};

class ToggleGroup;

class Toggle : public Copyable<Toggle, Selectable>, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // The checkmark: shown (tint alpha 1) while on, hidden while off.
    Graphic* graphic() const { return graphic_.Get(*this); }
    // The new checkmark takes the current isOn_ at once, without waiting for the next change.
    void set_graphic(Graphic* g) { graphic_.Set(*this, g); PlayEffect(); }
    ToggleGroup* group() const { return group_.Get(*this); }
    void set_group(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();

    bool isOn_ = false;
    ObjectRef<Graphic> graphic_;
    ObjectRef<ToggleGroup> group_;
};

class ToggleGroup : public Copyable<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    ToggleGroup() = default;
    // toggles_ is left out on purpose of the copied members: a copy of a group with three toggles
    // starts with none, and toggles have to register with it themselves.
    ToggleGroup(const ToggleGroup& other) : Copyable(other), allowSwitchOff(other.allowSwitchOff) {}

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns the other toggles off without their events... as a radio group does.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

private:
    // Weak, so the group does not keep its toggles alive; an entry can outlive its toggle and must
    // be resolved before use.
    std::vector<WeakRef<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
// 0 for the horizontal directions, 1 for the vertical ones.
inline int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
// Together with AxisOf this splits a direction in two: TopToBottom gives axis 1 and reversed,
// BottomToTop gives axis 1 and not reversed.
inline bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

class Slider : public Copyable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    using Direction = SliderDirection;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    // The current value goes through Set again under the new limit, silently. To move from 0..1 to
    // 5..10, set the maximum first: the range passes through 0..10, while the minimum first would
    // run Set with 5..1.
    void set_minValue(float v) { minValue_ = v; Set(value_, false); }
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v) { maxValue_ = v; Set(value_, false); }
    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    RectTransform* fillRect() const { return fillRect_.Get(*this); }
    void set_fillRect(RectTransform* r) { fillRect_.Set(*this, r); UpdateVisuals(); }
    RectTransform* handleRect() const { return handleRect_.Get(*this); }
    void set_handleRect(RectTransform* r) { handleRect_.Set(*this, r); UpdateVisuals(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Runs before a drag starts, so the threshold is already off when the event system decides
    // whether a small move counts as one.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // Derived from direction on each call, so a change to that public field needs no second value
    // kept in step.
    int axis() const { return AxisOf(direction); }
    bool reverse() const { return IsReversed(direction); }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    ObjectRef<RectTransform> fillRect_;
    ObjectRef<RectTransform> handleRect_;
};

class Scrollbar : public Copyable<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    using Direction = SliderDirection;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;
    UIEvent<float> onValueChanged;

    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void set_size(float s);
    RectTransform* handleRect() const { return handleRect_.Get(*this); }
    void set_handleRect(RectTransform* r) { handleRect_.Set(*this, r); UpdateVisuals(); }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const { return AxisOf(direction); }
    bool reverse() const { return IsReversed(direction); }

    float value_ = 0.0f;
    float size_ = 0.2f;
    ObjectRef<RectTransform> handleRect_;
    // Kept as a member because OnBeginDrag and OnDrag are separate calls, and the offset has to
    // last from one to the next.
    Vector2 dragOffset_;
};

}  // namespace engine
