#include "battle/presentation/BattleEndTextUI.h"

#include <string>

#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/LanguageManager.h"

namespace {
template <class T>
T* part(engine::Transform& root, std::string_view name) {
    engine::Transform* found = root.FindDescendant(name);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void BattleEndTextUI::Awake() {
    anim = GetComponentInChildren<engine::Animation>(true);
    text = part<engine::Text>(transform(), "text");
    textW = part<engine::Text>(transform(), "textW");
}

void BattleEndTextUI::SetText(std::string_view keyId) {
    const std::string shown = LanguageManager::Instance().GetLanguageText(keyId);
    if (text) text->set_text(shown);
    if (textW) textW->set_text(shown);
}

void BattleEndTextUI::PlayAnim() {
    if (!anim) return;
    anim->Stop();
    anim->Play();
}
