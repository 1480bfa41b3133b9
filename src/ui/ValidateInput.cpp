#include "ui/ValidateInput.h"

#include <algorithm>
#include <cstdint>

#include "engine/Utf8.h"

namespace {
// The white space of the "\s" class: ASCII spacing, NEL and the Unicode space separators.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
}  // namespace

int ValidateInput::GetLength(const std::string& text) {
    int length = 0;
    // The count the server applies: text squeezed to ASCII, where anything else becomes "?".
    for (char32_t c : engine::Utf8::Decode(text)) length += (c < 0x80 && c != U'?') ? 1 : 2;
    return length;
}

std::string ValidateInput::CollapseWhiteSpace(const std::string& text) {
    std::u32string out;
    bool inRun = false;
    for (char32_t c : engine::Utf8::Decode(text)) {
        if (isWhiteSpace(c)) {
            if (!inRun) out += U' ';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return engine::Utf8::Encode(out);
}

void ValidateInput::Awake() {
    engine::InputField* field = GetComponent<engine::InputField>();
    field_.Set(*this, field);
    if (!field) return;
    // Chained after any check already there; the field takes the answer of the last one.
    earlier_ = field->onValidateInput;
    field->onValidateInput = [this](const std::string& text, int index, char32_t added) {
        if (earlier_) earlier_(text, index, added);
        return ValidateChar(text, index, added);
    };
    field->onValueChanged.AddListener({this, &ValidateInput::OnValueChanged});
}

void ValidateInput::OnDestroy() {
    engine::InputField* field = m_TMP_InputField();
    if (!field) return;
    field->onValidateInput = earlier_;
    field->onValueChanged.RemoveListener({this, &ValidateInput::OnValueChanged});
}

char32_t ValidateInput::ValidateChar(const std::string& text, int, char32_t addedChar) const {
    // Measured before the addition, so a character that counts 2 still fits one below the limit.
    if (GetLength(text) < m_LimitLength || m_LimitLength < 1) return addedChar;
    return 0;
}

void ValidateInput::OnValueChanged(const std::string& text) {
    std::string collapsed = CollapseWhiteSpace(text);
    Report(GetLength(collapsed));
    if (engine::InputField* field = m_TMP_InputField()) field->set_text(collapsed);
}

void ValidateInput::SetLimitLength(int length) {
    m_LimitLength = length;
    engine::InputField* field = m_TMP_InputField();
    Report(GetLength(field ? field->text() : std::string()));
}

void ValidateInput::Report(int used) {
    // Worked out in 64 bits: a limit near the int's bottom (no limit) would wrap below it.
    const auto left = std::max<std::int64_t>(std::int64_t{m_LimitLength} - used, 0);
    OnCharactersLeft.Invoke(used, static_cast<int>(left));
}
