#include "ui/LanguageText.h"

#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
void listen(auto* self, void (std::remove_pointer_t<decltype(self)>::*refresh)()) {
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, MsgCallbackForVoid(self, refresh));
}
void stopListening(auto* self, void (std::remove_pointer_t<decltype(self)>::*refresh)()) {
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, MsgCallbackForVoid(self, refresh));
}
void showKey(engine::Text* label, const std::string& key) {
    if (label) label->set_text(LanguageManager::Instance().GetLanguageText(key));
}
}  // namespace

void LanguageText::Awake() {
    listen(this, &LanguageText::UpdateText);
    text_ = gameObject().GetComponent<engine::Text>();
    UpdateText();
}

void LanguageText::OnDestroy() { stopListening(this, &LanguageText::UpdateText); }

void LanguageText::UpdateText() { showKey(text_.get(), LanguageListID); }

void LanguageMeshProText::Awake() {
    listen(this, &LanguageMeshProText::UpdateText);
    text_ = gameObject().GetComponent<engine::Text>();
    UpdateText();
}

void LanguageMeshProText::OnEnable() {
    if (auto* fitter = gameObject().GetComponent<engine::ContentSizeFitter>()) fitter->SetLayoutHorizontal();
}

void LanguageMeshProText::OnDestroy() { stopListening(this, &LanguageMeshProText::UpdateText); }

void LanguageMeshProText::UpdateText() { showKey(text_.get(), LanguageListID); }
