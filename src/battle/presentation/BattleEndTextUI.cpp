/*
 * Finds the caption's animation and its two texts, then fills and plays them on request; parts
 * that were not found are skipped. SetText looks the key up once, so both texts show the same
 * string.
 */
#include "battle/presentation/BattleEndTextUI.h"

#include <string>

#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "foundation/GameObjectUtil.h"
#include "engine/Transform.h"
#include "ui/LanguageManager.h"

void BattleEndTextUI::Awake() {
    anim = GetComponentInChildren<engine::Animation>(true);
    text = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&gameObject(), "text");
    textW = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&gameObject(), "textW");
}

void BattleEndTextUI::SetText(std::string_view keyId) {
    const std::string shown = LanguageManager::Instance().GetLanguageText(keyId);
    if (text) text->set_text(shown);
    if (textW) textW->set_text(shown);
}

void BattleEndTextUI::PlayAnim() {
    if (!anim) return;
    // Stopped first, so a repeated call starts the clip anew.
    anim->Stop();
    anim->Play();
}
