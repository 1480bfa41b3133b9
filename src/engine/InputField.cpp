/*
 * Edits one line or block of text from the frame's keystrokes, with validation, a caret and change
 * events. The text is stored as UTF-8, but the caret and the limit count code points, so each edit
 * decodes, changes and encodes again. Activation selects the field and claims the keyboard from
 * Input; while focused, OnUpdateSelected feeds keystrokes to Insert, Erase and the caret.
 * Deactivation gives the keyboard back and raises onEndEdit, whereas disabling ends the editing
 * silently.
 */
#include "engine/InputField.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
using Utf8::Decode;
using Utf8::Encode;

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
}  // namespace

// Picks the validation that goes with the type; Custom keeps the one already set. Text already in
// the field is not checked again.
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

// Returns the character to insert, perhaps with its case changed, or 0 to refuse it. pos counts
// code points in text, not bytes.
char32_t InputField::Validate(CharacterValidation validation, const std::string& text, int pos, char32_t ch) {
    std::u32string t = Decode(text);
    switch (validation) {
        case CharacterValidation::None: return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            bool dash = !t.empty() && t[0] == U'-';
            // Nothing may go in front of a leading minus: with "-5" and the caret at 0, even a
            // digit is refused.
            if (dash && pos == 0) return 0;
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && pos == 0 && !dash) return ch;
            // One separator in all, whichever it is: "1,5" takes no further comma or point.
            if (validation == CharacterValidation::Decimal && (ch == U'.' || ch == U',') &&
                t.find(U'.') == std::u32string::npos && t.find(U',') == std::u32string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // The start of the text counts as following a space, so the first letter becomes a
            // capital. "anna lee" becomes "Anna Lee", while a letter after an apostrophe is
            // lowered.
            char32_t prev = pos > 0 && pos <= static_cast<int>(t.size()) ? t[static_cast<std::size_t>(pos - 1)] : U' ';
            if (IsAsciiLetter(ch)) {
                bool startOfWord = prev == U' ';
                if (startOfWord && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
                if (!startOfWord && ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
                return ch;
            }
            // A space or apostrophe cannot come first or follow another of the two.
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
                // A point cannot come first or directly after another point.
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
    // Holds what has been accepted so far, so each character is judged as if typed at the end. For
    // Integer, "12a-3" becomes "123": the letter is refused, and so is a minus that is not first.
    std::string built;
    for (char32_t ch : in) {
        // Counts accepted characters, so refused ones use up none of the limit.
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        char32_t v = characterValidation_ == CharacterValidation::None ? ch : Validate(characterValidation_, built, static_cast<int>(out.size()), ch);
        if (v == 0) continue;
        out += v;
        built = Encode(out);
    }
    std::string result = Encode(out);
    // Set before the early return, so the caret goes to the end even when the text stays the same
    // and no event is raised.
    caret_ = static_cast<int>(out.size());
    if (result == text_) return;
    text_ = result;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent()) {
        // One star for each code point, not each byte, so the mask has as many characters as the
        // text.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->set_text(std::string(Decode(text_).size(), '*'));
        else
            t->set_text(text_);
    }
    if (Graphic* p = placeholder()) p->SetEnabled(text_.empty());
}

void InputField::set_caretPosition(int position) {
    // The length itself is allowed: it is the place after the last character.
    caret_ = std::clamp(position, 0, static_cast<int>(Decode(text_).size()));
}

void InputField::Insert(char32_t ch) {
    std::u32string t = Decode(text_);
    if (characterLimit > 0 && static_cast<int>(t.size()) >= characterLimit) return;
    const int pos = std::clamp(caret_, 0, static_cast<int>(t.size()));
    // A custom validator replaces the built-in validation entirely; either may change the
    // character or refuse it with 0.
    if (onValidateInput) ch = onValidateInput(text_, pos, ch);
    else if (characterValidation_ != CharacterValidation::None) ch = Validate(characterValidation_, text_, pos, ch);
    if (ch == 0) return;
    // Tested after validation, so a line break that a validator returns is stopped too.
    if (ch == U'\n' && lineType == LineType::SingleLine) return;
    t.insert(t.begin() + pos, ch);
    caret_ = pos + 1;
    text_ = Encode(t);
    UpdateLabel();
    // Comes last, so listeners find the text, caret and label already updated.
    onValueChanged.Invoke(text_);
}

void InputField::Erase(int at) {
    std::u32string t = Decode(text_);
    // Makes a backspace at the start (at is -1) and a delete at the end do nothing, without an
    // event.
    if (at < 0 || at >= static_cast<int>(t.size())) return;
    t.erase(t.begin() + at);
    // Suits both keys. In "abc" with the caret at 2, backspace erases 1 and leaves "ac" with the
    // caret at 1; delete erases 2 and leaves "ab" with the caret still at 2.
    caret_ = at;
    text_ = Encode(t);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SimulateTyping(const std::string& typed) {
    if (readOnly || !IsInteractable()) return;
    if (!focused_) ActivateInputField();
    // Inserted one at a time, so each accepted character raises its own change event.
    for (char32_t ch : Decode(typed)) Insert(ch);
}

void InputField::SimulateBackspace() {
    if (readOnly || !focused_) return;
    Erase(caret_ - 1);
}

void InputField::SimulateSubmit() {
    if (!focused_) return;
    DeactivateInputField();
}

void InputField::TakeKey(KeyCode key) {
    const int length = static_cast<int>(Decode(text_).size());
    switch (key) {
        case KeyCode::Backspace: SimulateBackspace(); break;
        case KeyCode::Delete: if (!readOnly) Erase(caret_); break;
        // May ask for one step past either end; set_caretPosition clamps it.
        case KeyCode::LeftArrow: set_caretPosition(caret_ - 1); break;
        case KeyCode::RightArrow: set_caretPosition(caret_ + 1); break;
        case KeyCode::Home: caret_ = 0; break;
        case KeyCode::End: caret_ = length; break;
        // The back key first puts the keyboard away, as a phone's does; the next one is the game's.
        case KeyCode::Escape: DeactivateInputField(); break;
        // Only MultiLineNewline takes Return as a line break; any other line type submits.
        case KeyCode::Return:
            if (lineType == LineType::MultiLineNewline) {
                if (!readOnly) Insert(U'\n');
            } else {
                SimulateSubmit();
            }
            break;
        default: break;
    }
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    // A copy: a submit ends the editing, and its listeners may type into another field.
    const std::vector<Keystroke> typed = Input::keystrokes();
    for (const Keystroke& k : typed) {
        // Once a key has ended the editing, the rest of the frame's typing is not taken by this
        // field.
        if (!focused_) break;
        // Keys are handled even in a read-only field, so its caret can move; the editing keys
        // check readOnly themselves.
        if (k.key != KeyCode::None) TakeKey(k.key);
        else if (!readOnly && IsInteractable()) for (char32_t ch : Decode(k.text)) Insert(ch);
    }
    e.Use();
}

// A hidden field gives the keyboard back without ending the edit: its window may be going, and
// the end event's listeners with it.
void InputField::OnDisable() {
    if (focused_) Input::SetTextInputWanted(false);
    // Cleared before the base class runs, so a deselect arriving from there finds no edit to end
    // and raises no onEndEdit.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Only a fresh start moves the caret to the end; activating a focused field again keeps its
    // place.
    if (!focused_) caret_ = static_cast<int>(Decode(text_).size());
    // The field left behind lets go of the keyboard as this one is selected, so it asks after.
    Select();
    focused_ = true;
    Input::SetTextInputWanted(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus and keyboard are given up before the event. A listener that deactivates again returns
    // at once, and one that activates another field keeps the keyboard for it, which a later
    // release would take away.
    focused_ = false;
    Input::SetTextInputWanted(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    // Does nothing if a submit already ended the edit, so onEndEdit is not raised a second time.
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

}  // namespace engine
