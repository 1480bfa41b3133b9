#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ObjectRef.h"
#include "engine/UIEvent.h"

// Keeps a name or message field within its length, where a character outside ASCII counts as two,
// collapses runs of white space and reports the used and remaining length.
class ValidateInput : public engine::Copyable<ValidateInput> {
public:
    int m_LimitLength = 24;
    // Used length, remaining length.
    engine::UIEvent<int, int> OnCharactersLeft;

    engine::InputField* m_TMP_InputField() const { return field_.Get(*this); }

    void SetLimitLength(int length);

    // 0 for an empty text; ASCII characters count 1, every other character 2, and so does "?".
    static int GetLength(const std::string& text);
    // Every run of white space becomes one space.
    static std::string CollapseWhiteSpace(const std::string& text);

protected:
    void Awake() override;
    // The field may outlive its check: it gets its earlier check back.
    void OnDestroy() override;

private:
    char32_t ValidateChar(const std::string& text, int charIndex, char32_t addedChar) const;
    void OnValueChanged(const std::string& text);
    void Report(int used);

    engine::ObjectRef<engine::InputField> field_;
    engine::InputField::OnValidateInput earlier_;
};
