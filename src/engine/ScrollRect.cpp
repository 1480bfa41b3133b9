#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

namespace {
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards a target, as the engine's smooth damp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}
}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Copyable(other), horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia), decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity), content_(other.content_), viewport_(other.viewport_),
      horizontalScrollbar_(other.horizontalScrollbar_), verticalScrollbar_(other.verticalScrollbar_) {}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get(*this)) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = horizontalScrollbar()) old->onValueChanged.RemoveListener({this, &ScrollRect::OnHorizontalScrollbar});
    horizontalScrollbar_.Set(*this, s);
    if (s && isActiveAndEnabled()) s->onValueChanged.AddListener({this, &ScrollRect::OnHorizontalScrollbar});
}

void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = verticalScrollbar()) old->onValueChanged.RemoveListener({this, &ScrollRect::OnVerticalScrollbar});
    verticalScrollbar_.Set(*this, s);
    if (s && isActiveAndEnabled()) s->onValueChanged.AddListener({this, &ScrollRect::OnVerticalScrollbar});
}

void ScrollRect::OnEnable() {
    if (Scrollbar* s = horizontalScrollbar()) s->onValueChanged.AddListener({this, &ScrollRect::OnHorizontalScrollbar});
    if (Scrollbar* s = verticalScrollbar()) s->onValueChanged.AddListener({this, &ScrollRect::OnVerticalScrollbar});
}

void ScrollRect::OnDisable() {
    if (Scrollbar* s = horizontalScrollbar()) s->onValueChanged.RemoveListener({this, &ScrollRect::OnHorizontalScrollbar});
    if (Scrollbar* s = verticalScrollbar()) s->onValueChanged.RemoveListener({this, &ScrollRect::OnVerticalScrollbar});
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewport();
    RectTransform* c = content();
    viewBounds_ = view ? view->rect() : Rect{};
    if (!c || !view) {
        contentBounds_ = {};
        return;
    }
    auto corners = c->GetWorldCorners();
    Vector3 lo = view->InverseTransformPoint(corners[0]), hi = lo;
    for (const auto& w : corners) {
        Vector3 p = view->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector2 size{hi.x - lo.x, hi.y - lo.y};
    Vector2 center{(lo.x + hi.x) / 2.0f, (lo.y + hi.y) / 2.0f};
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = AxisOf(viewBounds_.size(), axis) - AxisOf(size, axis);
        if (excess > 0) {
            AxisRef(center, axis) -= excess * (AxisOf(pivot, axis) - 0.5f);
            AxisRef(size, axis) += excess;
        }
    }
    contentBounds_ = {center.x - size.x / 2.0f, center.y - size.y / 2.0f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.xMin()) offset.x = viewBounds_.xMin() - min.x;
        else if (max.x < viewBounds_.xMax()) offset.x = viewBounds_.xMax() - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax()) offset.y = viewBounds_.yMax() - max.y;
        else if (min.y > viewBounds_.yMin()) offset.y = viewBounds_.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    pointerStartLocalCursor_ = viewport()->WorldToLocal(e.position);
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    Vector2 local = viewport()->WorldToLocal(e.position);
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() { StepMovement(Time::unscaledDeltaTime()); }

void ScrollRect::StepMovement(float dt) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = AxisRef(velocity_, axis);
            float off = AxisOf(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                float smooth = elasticity;
                AxisRef(position, axis) = SmoothDamp(AxisOf(c->anchoredPosition(), axis),
                                                     AxisOf(c->anchoredPosition(), axis) + off, speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                AxisRef(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        float t = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (newVelocity - velocity_) * t;
    }
    bool changed = !hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
                   !(c->anchoredPosition() == prevPosition_);
    if (changed) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* s = horizontalScrollbar()) {
        s->set_size(contentBounds_.width > 0 ? std::clamp((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width, 0.0f, 1.0f) : 1.0f);
        s->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = verticalScrollbar()) {
        s->set_size(contentBounds_.height > 0 ? std::clamp((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height, 0.0f, 1.0f) : 1.0f);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.width <= viewBounds_.width || contentBounds_.width == viewBounds_.width)
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height)
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    float hidden = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
    float minPosition = AxisOf(viewBounds_.min(), axis) - value * hidden;
    Vector3 local = c->localPosition();
    float current = axis == 0 ? local.x : local.y;
    float next = current + minPosition - AxisOf(contentBounds_.min(), axis);
    if (std::fabs(next - current) > 0.01f) {
        (axis == 0 ? local.x : local.y) = next;
        c->SetLocalPosition(local);
        AxisRef(velocity_, axis) = 0;
        UpdateBounds();
    }
}

// ---- InputField ----

namespace {
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
}  // namespace

void InputField::set_contentType(ContentType type) {
    contentType_ = type;
    switch (type) {
        case ContentType::IntegerNumber: characterValidation_ = CharacterValidation::Integer; break;
        case ContentType::DecimalNumber: characterValidation_ = CharacterValidation::Decimal; break;
        case ContentType::Alphanumeric: characterValidation_ = CharacterValidation::Alphanumeric; break;
        case ContentType::Name: characterValidation_ = CharacterValidation::Name; break;
        case ContentType::EmailAddress: characterValidation_ = CharacterValidation::EmailAddress; break;
        case ContentType::Pin: characterValidation_ = CharacterValidation::Integer; break;
        case ContentType::Custom: break;
        default: characterValidation_ = CharacterValidation::None; break;
    }
}

char32_t InputField::Validate(CharacterValidation validation, const std::string& text, int pos, char32_t ch) {
    std::u32string t = Decode(text);
    switch (validation) {
        case CharacterValidation::None: return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            bool dash = !t.empty() && t[0] == U'-';
            if (dash && pos == 0) return 0;
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && pos == 0 && !dash) return ch;
            if (validation == CharacterValidation::Decimal && (ch == U'.' || ch == U',') &&
                t.find(U'.') == std::u32string::npos && t.find(U',') == std::u32string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            char32_t prev = pos > 0 && pos <= static_cast<int>(t.size()) ? t[static_cast<std::size_t>(pos - 1)] : U' ';
            if (IsAsciiLetter(ch)) {
                bool startOfWord = prev == U' ';
                if (startOfWord && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
                if (!startOfWord && ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
                return ch;
            }
            if ((ch == U' ' || ch == U'\'') && pos > 0 && prev != U' ' && prev != U'\'') return ch;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            static const std::u32string kSpecial = U"!#$%&'*+-/=?^_`{|}~";
            if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
            if (ch == U'@') return t.find(U'@') == std::u32string::npos ? ch : 0;
            if (kSpecial.find(ch) != std::u32string::npos) return ch;
            if (ch == U'.') {
                char32_t prev = pos > 0 && pos <= static_cast<int>(t.size()) ? t[static_cast<std::size_t>(pos - 1)] : U' ';
                return prev != U'.' && pos > 0 ? ch : 0;
            }
            return 0;
        }
    }
    return ch;
}

void InputField::SetText(const std::string& text, bool notify) {
    // Text set from code passes the same validation as typed text.
    std::u32string in = Decode(text), out;
    std::string built;
    for (char32_t ch : in) {
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        char32_t v = characterValidation_ == CharacterValidation::None ? ch : Validate(characterValidation_, built, static_cast<int>(out.size()), ch);
        if (v == 0) continue;
        out += v;
        built = Encode(out);
    }
    std::string result = Encode(out);
    if (result == text_) return;
    text_ = result;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->set_text(std::string(Decode(text_).size(), '*'));
        else
            t->set_text(text_);
    }
    if (Graphic* p = placeholder()) p->SetEnabled(text_.empty());
}

void InputField::Append(char32_t ch) {
    std::u32string t = Decode(text_);
    if (characterLimit > 0 && static_cast<int>(t.size()) >= characterLimit) return;
    int pos = static_cast<int>(t.size());
    if (onValidateInput) ch = onValidateInput(text_, pos, ch);
    else if (characterValidation_ != CharacterValidation::None) ch = Validate(characterValidation_, text_, pos, ch);
    if (ch == 0) return;
    if (ch == U'\n' && lineType == LineType::SingleLine) return;
    t += ch;
    text_ = Encode(t);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SimulateTyping(const std::string& typed) {
    if (readOnly || !IsInteractable()) return;
    if (!focused_) ActivateInputField();
    for (char32_t ch : Decode(typed)) Append(ch);
}

void InputField::SimulateBackspace() {
    if (readOnly || !focused_ || text_.empty()) return;
    std::u32string t = Decode(text_);
    t.pop_back();
    text_ = Encode(t);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SimulateSubmit() {
    if (!focused_) return;
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || rt->ContainsWorldPoint(screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
