#pragma once
// A scroll view: its content moves inside its viewport under drags, with
// inertia after release and an elastic or clamped edge. The drag handlers
// are virtual so that paging and looping lists can add to them.

#include <functional>
#include <string>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Copyable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return content_.Get(*this); }
    void set_content(RectTransform* content) { content_.Set(*this, content); }
    // The rectangle the content shows through; the scroll view's own when unset.
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport) { viewport_.Set(*this, viewport); }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(*this); }
    void set_horizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(*this); }
    void set_verticalScrollbar(Scrollbar* s);

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 is the left or bottom end, 1 the right or top.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v) { SetNormalizedPosition(v.x, 0); SetNormalizedPosition(v.y, 1); }
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override {}

    // Runs the inertia, elasticity and value event of one frame; the late step calls it.
    void StepMovement(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds() const;

private:
    Vector2 CalculateOffset(Vector2 delta) const;
    void UpdateScrollbars(Vector2 offset);
    void OnHorizontalScrollbar(float v) { SetNormalizedPosition(v, 0); }
    void OnVerticalScrollbar(float v) { SetNormalizedPosition(v, 1); }

    ObjectRef<RectTransform> content_;
    ObjectRef<RectTransform> viewport_;
    ObjectRef<Scrollbar> horizontalScrollbar_;
    ObjectRef<Scrollbar> verticalScrollbar_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    mutable Rect viewBounds_;
    mutable Rect contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

class InputField : public Copyable<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom
    };
    enum class CharacterValidation { None = 0, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    // Returns the character to insert, or 0 to refuse it.
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    int characterLimit = 0;  // 0: no limit; counted in characters
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    OnValidateInput onValidateInput;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void set_text(const std::string& text) { SetText(text, true); }
    void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType type);
    CharacterValidation characterValidation() const { return characterValidation_; }
    void set_characterValidation(CharacterValidation v) { characterValidation_ = v; contentType_ = ContentType::Custom; }
    Text* textComponent() const { return textComponent_.Get(*this); }
    void set_textComponent(Text* text) { textComponent_.Set(*this, text); UpdateLabel(); }
    Graphic* placeholder() const { return placeholder_.Get(*this); }
    void set_placeholder(Graphic* g) { placeholder_.Set(*this, g); UpdateLabel(); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typing: each character passes validation and the limit, as a keyboard's would.
    void SimulateTyping(const std::string& typed);
    void SimulateBackspace();
    // Return or the keyboard's done key: ends editing and raises the end event.
    void SimulateSubmit();

    // The validation the field applies to one character at a position.
    static char32_t Validate(CharacterValidation validation, const std::string& text, int pos, char32_t ch);

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

private:
    void SetText(const std::string& text, bool notify);
    void UpdateLabel();
    void Append(char32_t ch);

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    ObjectRef<Text> textComponent_;
    ObjectRef<Graphic> placeholder_;
    bool focused_ = false;
};

// Clips its children to its rectangle: points outside do not reach them.
class Mask : public Copyable<Mask>, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

class RectMask2D : public Copyable<RectMask2D>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

}  // namespace engine

