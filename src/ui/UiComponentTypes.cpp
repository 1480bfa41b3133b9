#include "ui/UiComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "ui/LanguageText.h"
#include "ui/Window_Dialog.h"

namespace {
std::string textField(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
void plain(const char* type) {
    engine::ViewTemplate::RegisterComponent(
        type, [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) { o.AddComponent<T>(); });
}

template <class T>
void keyedLabel(const char* type) {
    engine::ViewTemplate::RegisterComponent(type, [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
        o.AddComponent<T>()->LanguageListID = textField(f, "LanguageListID");
    });
}
}  // namespace

void UiComponentTypes::Register() {
    static const bool done = [] {
        keyedLabel<LanguageText>("LanguageText");
        keyedLabel<LanguageMeshProText>("LanguageMeshProText");
        plain<Window_Dialog>("Window_Dialog");
        plain<Window_SystemDialog>("Window_SystemDialog");
        return true;
    }();
    (void)done;
}
