/*
 * Keeps labels and drop-downs in the player's language. On Awake each component subscribes its
 * UpdateText to the language-change notification, looks up the widget on its own object and fills
 * it once; a later notification runs UpdateText again, and OnDestroy unsubscribes. Texts come from
 * LanguageManager, which returns an unknown key unchanged.
 */
#include "ui/LanguageText.h"

#include <algorithm>

#include "engine/LayoutGroup.h"
#include "engine/SceneObject.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
void listen(auto* self, void (std::remove_pointer_t<decltype(self)>::*refresh)()) {
    NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, MsgCallbackForVoid(self, refresh));
}
// Mirrors listen with the same command, object and method, so that the subscription removed is the
// one Awake added.
void stopListening(auto* self, void (std::remove_pointer_t<decltype(self)>::*refresh)()) {
    NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, MsgCallbackForVoid(self, refresh));
}
// Does nothing with a null label, so a component whose object has no text can still receive
// notifications.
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

void LanguageDropdown::Awake() {
    listen(this, &LanguageDropdown::UpdateText);
    dropdown_ = gameObject().GetComponent<engine::Dropdown>();
    UpdateText();
}

void LanguageDropdown::OnDestroy() { stopListening(this, &LanguageDropdown::UpdateText); }

void LanguageDropdown::UpdateText() {
    engine::Dropdown* dropdown = dropdown_.get();
    if (!dropdown) return;
    std::vector<engine::Dropdown::OptionData> options = dropdown->options();
    // Grows the list but never shrinks it: with three options and two keys the third option keeps
    // its text; with one option and three keys two are added.
    options.resize(std::max(options.size(), LanguageListIDs.size()));
    for (std::size_t i = 0; i < LanguageListIDs.size(); ++i)
        options[i].text = LanguageManager::Instance().GetLanguageText(LanguageListIDs[i]);
    dropdown->set_options(std::move(options));
}
