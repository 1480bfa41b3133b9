/*
 * Drives a boss's health and power bars, each a solid image paired with a half-transparent trail.
 * A change sets one image of the pair to the new width at once and lets tick slide the other after
 * it: the solid one leads on a loss, the trail on a gain. Bind has to run before init, because
 * init scales the widths from the template width read there. After setDead, new health and power
 * values are ignored until revive or another init.
 */
#include "battle/presentation/HpBossUI.h"

#include "assets/managers/AssetItemManager.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "engine/Tweens.h"

void HpBossUI::Bind(engine::SceneObject* widget) {
    widget_ = widget;
    BindBarImages(widget, {{&enemyBgImage, "Bg"}, {&enemyHpImage, "Hp"}, {&enemyHpImageAlpha50, "HpAlpha50"},
                           {&enemyPowerImage, "Power"}, {&enemyPowerImageAlpha50, "PowerAlpha50"},
                           {&ElementCounterBuff, "ElementCounterBuff"}});
    CenterText = FindBarPart<engine::Text>(widget, "CenterText");
    HpText = FindBarPart<engine::Text>(widget, "HpText");
    // The template's width: a later set-up finds the health bar already shortened.
    enemyWidth = enemyHpImage.width();
}

engine::RectTransform* HpBossUI::WeakPoint() const {
    engine::SceneObject* w = widget();
    engine::Transform* t = w ? w->transform().Find("WeakPoint") : nullptr;
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

void HpBossUI::init(BattleEnemy& boss) {
    if (engine::Text* text = centerText()) text->gameObject().SetActive(false);
    ElementCounterBuff.SetActive(false);
    enemy = &boss;
    // Cleared before refreshUI4Init, whose tick calls would return at once for a dead boss.
    isDead = false;
    hp = static_cast<float>(boss.getHp());
    maxHp = static_cast<float>(boss.getMaxHp());
    power = static_cast<float>(boss.getPower());
    maxPower = static_cast<float>(boss.getMaxPower());
    initPowerWidth = enemyWidth;
    if (engine::SceneObject* self = widget()) {
        if (engine::SceneObject* parent = self->parent()) {
            // The two shifts of 180 cancel out sideways for the widget under an unscaled parent,
            // so it only drops by 15, while the parent's other children also move left.
            const engine::Vector3 up = parent->transform().localPosition();
            parent->transform().SetLocalPosition({up.x - 180.0f, up.y - 15.0f, up.z});
        }
        const engine::Vector3 own = self->transform().localPosition();
        self->transform().SetLocalPosition({own.x + 180.0f, own.y, own.z});
    }
    initWidth = enemyWidth;
    refreshUI4Init();
    if (!ElementbuffName.empty() && ElementCounterBuff) {
        ElementCounterBuff.get()->set_sprite(
            AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Buff, ElementbuffName));
        ElementCounterBuff.SetActive(true);
    }
}

// The share is taken of the maximum BattleUtils gives now, not the one stored at init, as long as
// a boss is set. At an initWidth of 400, 250 of 1000 gives 100; a maximum of 0 gives an empty bar
// instead of a division by zero.
float HpBossUI::healthWidth(float value) const {
    const float max = enemy ? static_cast<float>(BattleUtils::getMaxHp(*enemy)) : maxHp;
    return max > 0.0f ? initWidth * value / max : 0.0f;
}

void HpBossUI::refreshUI4Init() {
    newHpWidth = healthWidth(hp);
    newPowerWidth = powerWidth(power);
    // Solid and trail start at the same width, so the tick calls below write the numbers without
    // starting a slide.
    enemyHpImage.SetWidth(newHpWidth);
    enemyHpImageAlpha50.SetWidth(newHpWidth);
    enemyPowerImage.SetWidth(newPowerWidth);
    enemyPowerImageAlpha50.SetWidth(newPowerWidth);
    powerEmpty();
    tick(true);
    tick(false);
}

void HpBossUI::tick(bool isHp) {
    if (isDead) return;
    if (isHp && hpText()) hpText()->set_text(BarNumbers("{0} / {1}", hp, maxHp));
    const float target = isHp ? newHpWidth : newPowerWidth;
    const BarImage& bar = isHp ? enemyHpImage : enemyPowerImage;
    const BarImage& trail = isHp ? enemyHpImageAlpha50 : enemyPowerImageAlpha50;
    if (bar.width() != target) changeWidth(target, bar);
    if (trail.width() != target) changeWidth(target, trail);
}

void HpBossUI::changeWidth(float width, const BarImage& image) const {
    engine::RectTransform* rect = image.rect();
    if (!rect) return;
    // An earlier slide on this rect is stopped first, or two tweens would pull its width towards
    // different targets.
    engine::Tweens::Kill(rect, false);
    engine::Tweens::Size(*rect, {width, image.height()}, ChangeTime)->SetEase(engine::Ease::Linear);
}

void HpBossUI::setNewHp(float newHp) {
    // A dead boss keeps its empty bars until it is revived.
    if (isDead || newHp == hp) return;
    const float old = hp;
    hp = newHp;
    newHpWidth = healthWidth(newHp);
    // With a full width of 200, a fall from 1000 to 700 of 1000 puts the solid bar at 140 at once
    // and the trail slides from 200 to 140. On a heal the trail jumps ahead and the solid bar
    // grows up to it.
    if (newHp < old) enemyHpImage.SetWidth(newHpWidth);
    else enemyHpImageAlpha50.SetWidth(newHpWidth);
    tick(true);
}

void HpBossUI::setPower(float newPower) {
    if (isDead || newPower == power) return;
    if (newPower < power) {
        // Has to be tested before power is overwritten: the trail was hidden while the bar was
        // full and is needed again for the fall.
        if (power >= maxPower) powerEmpty();
        power = newPower;
        newPowerWidth = powerWidth(newPower);
        enemyPowerImage.SetWidth(newPowerWidth);
    } else {
        power = newPower;
        newPowerWidth = powerWidth(newPower);
        enemyPowerImageAlpha50.SetWidth(newPowerWidth);
        if (power >= maxPower) powerFull();
    }
    tick(false);
}

void HpBossUI::powerEmpty() { enemyPowerImageAlpha50.SetActive(true); }

void HpBossUI::powerFull() {
    enemyPowerImageAlpha50.SetActive(false);
    // Reaching full power during a silence sets the grey again, so the bar doesn't look ready.
    if (isSilence) enemyPowerImage.SetGray(true);
}

void HpBossUI::PowerSilence(bool silence) {
    isSilence = silence;
    enemyPowerImageAlpha50.SetActive(!silence);
    enemyPowerImage.SetGray(silence);
}

void HpBossUI::SetCenterText(const std::string& text) {
    engine::Text* label = centerText();
    if (!label) return;
    label->gameObject().SetActive(!text.empty());
    label->set_text(text);
}

void HpBossUI::setDead() {
    if (hpText()) hpText()->set_text("");
    // Kept before the zeroing, because revive restores the power the boss died with.
    deadPower = power;
    power = 0.0f;
    newPowerWidth = 0.0f;
    powerEmpty();
    enemyPowerImage.SetWidth(0.0f);
    enemyPowerImageAlpha50.SetWidth(0.0f);
    hp = 0.0f;
    newHpWidth = 0.0f;
    enemyHpImage.SetWidth(0.0f);
    enemyHpImageAlpha50.SetWidth(0.0f);
    tick(true);
    // Set last, since tick does nothing once it is true.
    isDead = true;
}

// Both images of each pair are set straight to their widths, so a revived boss shows its bars
// without a slide. Power returns from deadPower, health from the argument.
void HpBossUI::revive(float hp_) {
    power = deadPower;
    isDead = false;
    newPowerWidth = powerWidth(power);
    enemyPowerImage.SetWidth(newPowerWidth);
    enemyPowerImageAlpha50.SetWidth(newPowerWidth);
    if (power >= maxPower) powerFull();
    hp = hp_;
    newHpWidth = healthWidth(hp);
    enemyHpImage.SetWidth(newHpWidth);
    enemyHpImageAlpha50.SetWidth(newHpWidth);
}

// The bars collapse to zero size at once while the background fades over 0.4 s.
void HpBossUI::HideEff() {
    for (const BarImage* bar : {&enemyHpImageAlpha50, &enemyPowerImage, &enemyPowerImageAlpha50, &enemyHpImage})
        bar->SetSize(0.0f, 0.0f);
    enemyBgImage.FadeOut(0.4f);
}
