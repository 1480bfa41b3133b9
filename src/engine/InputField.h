#pragma once
// A text field: typed characters pass the field's validation and length
// limit; changes and the end of editing are events. While selected it asks
// the window for composed text and takes the frame's typing at its caret.

#include <functional>
#include <string>

#include "engine/Input.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace engine {

class InputField : public Copyable<InputField, Selectable>, public IPointerClickHandler, public IUpdateSelectedHandler {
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
    // Where typing goes, in characters from the start.
    int caretPosition() const { return caret_; }
    void set_caretPosition(int position);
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
    // The frame's typing, while the field is selected and edited.
    void OnUpdateSelected(BaseEventData& e) override;

protected:
    void OnDisable() override;

private:
    void SetText(const std::string& text, bool notify);
    void UpdateLabel();
    void Insert(char32_t ch);
    void Erase(int at);
    void TakeKey(KeyCode key);

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    ObjectRef<Text> textComponent_;
    ObjectRef<Graphic> placeholder_;
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace engine
