/*
 * Sets a layout element's preferred width from its label's text, up to a cap, and does so at
 * start, on enable and on a language change. Register lets view templates build the component and
 * fill in its references.
 */
#include "features/social/chat/TextCustomPreferredSize.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

// With the default cap of 660, a label that wants 200 gets 200 and one that wants 900 gets 660.
// Without both references nothing is changed.
void TextCustomPreferredSize::SetPreferredWidth() {
    engine::LayoutElement* element = LayoutElement.Get(*this);
    engine::Text* label = Text_Level.Get(*this);
    if (!element || !label) return;
    element->preferredWidthValue = std::min(label->preferredWidth(), PreferredWidth);
}

void TextCustomPreferredSize::Start() {
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE,
                                        MsgCallbackForVoid(this, &TextCustomPreferredSize::SetPreferredWidth));
    SetPreferredWidth();
}

void TextCustomPreferredSize::OnEnable() { SetPreferredWidth(); }

void TextCustomPreferredSize::OnDestroy() {
    // The callback is built from the same object and method as in Start, so it matches that entry;
    // left in place, it would point at a destroyed component.
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE,
                                           MsgCallbackForVoid(this, &TextCustomPreferredSize::SetPreferredWidth));
}

void TextCustomPreferredSize::Register() {
    // Makes repeated calls harmless: the template entry is added once.
    if (engine::ViewTemplate::IsRegistered("TextCustomPreferredSize")) return;
    engine::ViewTemplate::RegisterComponent(
        "TextCustomPreferredSize", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild& build) {
            auto* cap = o.AddComponent<TextCustomPreferredSize>();
            cap->PreferredWidth = engine::template_fields::Get(f, "PreferredWidth", cap->PreferredWidth);
            engine::template_fields::Ref<engine::LayoutElement>(f, "LayoutElement", build,
                                                                [cap](engine::LayoutElement* e) { cap->LayoutElement.Set(*cap, e); });
            engine::template_fields::Ref<engine::Text>(f, "Text_Level", build, [cap](engine::Text* t) { cap->Text_Level.Set(*cap, t); });
        });
}
