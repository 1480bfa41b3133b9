/*
 * Pops a number once a second and hides its object when the count runs out or the battle is
 * finished. Enabling ticks at once and then starts a repeating timer under kTick; disabling
 * cancels that timer and stops the sound. The state carried between ticks is times, lowered after
 * it is shown, so it already holds the next number.
 */
#include "battle/presentation/TenCdUI.h"

#include <string>

#include "assets/media/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace {
constexpr const char* kTick = "TenCdUI.tick";
}  // namespace

void TenCdUI::Awake() {
    engine::Transform* found = transform().FindDescendant("cdText");
    cdText = found ? found->gameObject().GetComponent<engine::Text>() : GetComponentInChildren<engine::Text>(true);
}

void TenCdUI::OnEnable() {
    tick();
    // The first tick may have hidden the object, and a timer started after that would outlive the
    // OnDisable that cancels it.
    if (isActiveAndEnabled() && times >= 0) InvokeRepeating(kTick, 1.0f, 1.0f, [this] { tick(); });
}

void TenCdUI::OnDisable() {
    CancelInvoke(kTick);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(kTickSound);
}

void TenCdUI::OnDestroy() { stopPop(); }

void TenCdUI::stopPop() {
    if (cdText) engine::Tweens::Kill(&cdText->transform());
}

void TenCdUI::tick() {
    // A count-down that has run out and is shown again (its owner re-enables it) would show "-1".
    if (BattleManager::Instance().isBattleFinish() || times < 0) {
        gameObject().SetActive(false);
        return;
    }
    stopPop();
    if (cdText) {
        cdText->set_text(std::to_string(times));
        const bool big = times < 4;
        const engine::Vector3 rest = big ? bigFont : normalFont;
        const float peak = big ? 3.0f : 1.5f;
        engine::Transform& number = cdText->transform();
        // A pop that was just killed can leave the scale part-way, so each pop starts again from
        // rest.
        number.SetLocalScale(rest);
        engine::Tweens::Scale(number, engine::Vector3{peak, peak, 1.0f}, scaleTime);
        // Growth ends at 0.3 s; the shrink starts at 0.7 s and ends at 1.0 s, when the next tick
        // is due.
        engine::Tweens::Scale(number, rest, scaleTime)->SetDelay(scaleTime + intervalTime);
    }
    --times;
    if (times < 0) {
        CancelInvoke(kTick);
        SetEnabled(false);
        gameObject().SetActive(false);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSound(kTickSound);
        sound->PlaySound(kTickSound);
    }
}
