/*
 * Keeps a unit's health and power numbers and draws them by resizing images, with widths worked
 * out as value / maximum times the full width of the layout in use. Bind finds the images and
 * measures the template, then init picks the layout from currentState, hides the other one and
 * sets the starting widths. Later changes go through setNewHp and setPower, which store the
 * number, set one image at once and let tick tween whichever image still differs. While isDead is
 * set those two do nothing; revive opens them again.
 */
#include "battle/presentation/HpUI.h"

#include <cmath>

#include "assets/managers/AssetItemManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "engine/Animation.h"
#include "engine/Tweens.h"
#include "ui/ShaderManager.h"

HpUI::~HpUI() {
    // The completion step reads this bar.
    if (tt) tt->Kill(false);
}

void HpUI::Bind(engine::SceneObject* widget) {
    widget_ = widget;
    // Tells a bar whose widget has since gone, which setNewHp ignores, from one never bound, which
    // still keeps its numbers.
    bound_ = widget != nullptr;
    BindBarImages(widget, {{&heroHpImage, "Hero/Hp"}, {&heroHpImageAlpha50, "Hero/HpAlpha50"}, {&heroPowerImage, "Hero/Power"},
                           {&heroPowerImageAlpha50, "Hero/PowerAlpha50"}, {&heroPowerFullImage, "Hero/PowerFull"},
                           {&enemyBgImage, "Enemy/Bg"}, {&enemyHpImage, "Enemy/Hp"}, {&enemyHpImageAlpha50, "Enemy/HpAlpha50"},
                           {&enemyPowerImage, "Enemy/Power"}, {&enemyPowerImageAlpha50, "Enemy/PowerAlpha50"},
                           {&ElementCounterBuff, "Enemy/ElementCounterBuff"}});
    heroPowerFullImageAnim = FindBarPart<engine::Animation>(widget, "Hero/PowerFull");
    CenterText = FindBarPart<engine::Text>(widget, "Enemy/CenterText");
    _rectTransform.reset();
    // The full widths are the template's: later set-ups find the bars already shortened.
    enemyWidth = enemyHpImage.width();
    // Kept because HideEff sets the enemy power images to height 0; setPowerWidth restores the
    // height from this copy.
    enemyPowerHeight = enemyPowerImage.height();
    heroHpWidth = heroHpImage.width();
    heroPowerWidth = heroPowerImage.width();
}

void HpUI::init(BattleEnemy& enemy) {
    // Set before the shared init, because healthMax reads the unit's current maximum through human
    // while the first widths are worked out.
    human = &enemy;
    init(static_cast<float>(enemy.getHp()), static_cast<float>(enemy.getMaxHp()), static_cast<float>(enemy.getPower()),
         static_cast<float>(enemy.getMaxPower()), enemy.boss);
}

void HpUI::init(BattleHeroData& hero) {
    human = &hero;
    init(static_cast<float>(hero.getHp()), static_cast<float>(hero.getMaxHp()), static_cast<float>(hero.getPower()),
         static_cast<float>(hero.getMaxPower()), false);
}

// currentState must be set before this call, since it alone decides between the hero and the enemy
// branch.
void HpUI::init(float hp_, float maxHp_, float power_, float maxPower_, bool isBoss) {
    ElementCounterBuff.SetActive(false);
    isDead = false;
    hp = hp_;
    maxHp = maxHp_;
    power = power_;
    maxPower = maxPower_;
    if (!IsHero()) {
        engine::SceneObject* self = widget();
        engine::SceneObject* parent = self ? self->parent() : nullptr;
        const engine::Vector3 up = parent ? parent->transform().localPosition() : engine::Vector3{};
        if (isBoss) {
            initPowerWidth = enemyWidth = BossBarWidth;
            enemyBgImage.SetSize(277.5f, 40.0f);
            if (parent) parent->transform().SetLocalPosition({up.x - 20.0f, -105.0f, up.z});
            if (self) {
                const engine::Vector3 own = self->transform().localPosition();
                self->transform().SetLocalPosition({own.x + 20.0f, own.y, own.z});
                const engine::Vector3 at = self->transform().localPosition();
                for (const BarImage* bar : {&enemyHpImage, &enemyHpImageAlpha50, &enemyPowerImage, &enemyPowerImageAlpha50})
                    bar->SetLocalPosition({at.x - bar->width(), at.y + bar->height(), 0.0f});
            }
        } else {
            initPowerWidth = enemyWidth = EnemyBarWidth;
            enemyBgImage.SetSize(185.0f, 40.0f);
            if (parent) parent->transform().SetLocalPosition({up.x, -95.0f, up.z});
        }
        initWidth = enemyWidth;
        if (engine::SceneObject* heroGroup = heroHpImage.object() ? heroHpImage.object()->parent() : nullptr)
            heroGroup->SetActive(false);
        // The sprite name has to arrive through SetElementCounterBuff before init; without one the
        // mark stays hidden as set at the top.
        if (!ElementbuffName.empty() && ElementCounterBuff) {
            ElementCounterBuff.get()->set_sprite(
                AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Buff, ElementbuffName));
            ElementCounterBuff.SetActive(true);
            if (engine::RectTransform* r = ElementCounterBuff.rect())
                r->SetAnchoredPosition3D({isBoss ? 0.0f : -20.8f, -10.5f, 0.0f});
        }
        if (engine::Text* text = centerText()) {
            // Activated first, since showNumbers writes nothing into an inactive text.
            text->gameObject().SetActive(true);
            showNumbers(hp);
        }
    } else {
        if (engine::SceneObject* enemyGroup = enemyHpImage.object() ? enemyHpImage.object()->parent() : nullptr)
            enemyGroup->SetActive(false);
        initWidth = heroHpWidth;
        initPowerWidth = heroPowerWidth;
    }
    refreshUI4Init(isBoss);
}

float HpUI::healthMax() const { return human ? static_cast<float>(BattleUtils::getMaxHp(*human)) : maxHp; }

// A maximum of 0 or less gives an empty bar instead of a division by zero. With 50 of 200 health
// and a full width of 84 the result is 21.
float HpUI::healthWidth() const {
    const float max = healthMax();
    return max > 0.0f ? hp / max * initWidth : 0.0f;
}

void HpUI::refreshUI4Init(bool isBoss) {
    newHpWidth = healthWidth();
    if (maxPower > 0.0f) {
        enemyBgImage.SetSize(enemyBgImage.width(), 52.0f);
        newPowerWidth = power / maxPower * initPowerWidth;
        if (isBoss) {
            // Taken from the background height just set: 52 / 2 = 26, so the health images rise by
            // 26 and the power images by 26 * 0.85 = 22.1. The lift adds to the positions init has
            // just given them.
            const float lift = enemyBgImage.height() / 2.0f;
            for (const BarImage* bar : {&enemyHpImage, &enemyHpImageAlpha50}) {
                const engine::Vector3 p = bar->localPosition();
                bar->SetLocalPosition({p.x, p.y + lift, p.z});
            }
            for (const BarImage* bar : {&enemyPowerImage, &enemyPowerImageAlpha50}) {
                const engine::Vector3 p = bar->localPosition();
                bar->SetLocalPosition({p.x, p.y + lift * 0.85f, p.z});
            }
        }
    } else {
        enemyBgImage.SetSize(enemyBgImage.width(), 40.0f);
        newPowerWidth = 0.0f;
    }
    HpBar().SetWidth(newHpWidth);
    HpTrail().SetWidth(newHpWidth);
    setPowerWidth(PowerBar(), newPowerWidth);
    setPowerWidth(PowerTrail(), newPowerWidth);
    // Set-up ends in the not-full look even at full power; a following setPower with the same
    // value calls powerFull and switches it.
    powerEmpty();
    tick(true);
    tick(false);
}

void HpUI::setPowerWidth(const BarImage& image, float width) const {
    image.SetSize(width, IsHero() ? image.height() : enemyPowerHeight);
}

// Starts a tween only for an image that is not yet at its target, so the caller decides which one
// moves by setting the other beforehand. A dead bar is left as it is.
void HpUI::tick(bool isHp) {
    if (isDead) return;
    const float target = isHp ? newHpWidth : newPowerWidth;
    const BarImage& bar = isHp ? HpBar() : PowerBar();
    const BarImage& trail = isHp ? HpTrail() : PowerTrail();
    if (bar.width() != target) changeWidth(target, bar);
    if (trail.width() != target) changeWidth(target, trail);
}

void HpUI::changeWidth(float width, const BarImage& image) {
    engine::RectTransform* rect = image.rect();
    if (!rect) return;
    const float height = image.height();
    // An inactive image takes its size at once, which also leaves the shared tween to the visible
    // ones.
    if (!image.activeSelf()) {
        image.SetSize(width, height);
        return;
    }
    if (tt) tt->Complete();
    const BarImage target = image;
    tt = engine::Tweens::Size(*rect, {width, height}, ChangeTime);
    tt->SetEase(engine::Ease::Linear);
    tt->OnComplete([this, target, width, height] {
        target.SetSize(width, height);
        // hp is read when the tween ends, not when it starts: if health has reached 0 by then, the
        // image finishes empty whatever width it was sent to.
        if (width > 0.0f && hp <= 0.0f) target.SetWidth(0.0f);
    });
}

void HpUI::showNumbers(float value) const {
    engine::Text* text = centerText();
    if (text && text->gameObject().activeSelf()) text->set_text(BarNumbers("{0}/{1}", value, healthMax()));
}

void HpUI::setNewHp(float newHp) {
    if ((bound_ && !widget()) || isDead || newHp == hp) return;
    const float old = hp;
    hp = newHp;
    newHpWidth = healthWidth();
    // A fall from 100 to 60 of 100 at full width 84 puts the solid bar at 50.4 now and leaves the
    // trail at 84 for tick to shrink; a rise sets the trail and leaves the solid bar to grow.
    if (newHp < old) HpBar().SetWidth(newHpWidth);
    else HpTrail().SetWidth(newHpWidth);
    tick(true);
    showNumbers(hp);
}

void HpUI::setPower(float newPower) {
    if (isDead) return;
    if (newPower == power) {
        if (newPower >= maxPower) powerFull();
        return;
    }
    float r = maxPower > 0.0f ? newPower / maxPower : 0.0f;
    // 96 of 100 would be 0.96 and is drawn as 0.95, or 79.8 of a full width of 84; exactly 100
    // keeps 1.
    if (r > NearlyFullShare && r < 1.0f) r = NearlyFullShare;
    newPowerWidth = initPowerWidth * r;
    // Compared in whole points: 50.9 to 50.2 is not a fall, as both truncate to 50, and takes the
    // branch below.
    if (std::trunc(newPower) < std::trunc(power)) {
        // Tests the old power, so it has to run before the new one is stored.
        if (power >= maxPower) powerEmpty();
        power = newPower;
        setPowerWidth(PowerBar(), newPowerWidth);
    } else {
        power = newPower;
        PowerTrail().SetWidth(newPowerWidth);
        if (power >= maxPower) powerFull();
    }
    tick(false);
}

void HpUI::powerFull() {
    if (!IsHero()) {
        enemyPowerImageAlpha50.SetActive(false);
        if (isSilence) enemyPowerImage.SetGray(true);
        return;
    }
    heroPowerFullImage.SetActive(true);
    heroPowerImage.SetActive(false);
    heroPowerImageAlpha50.SetActive(false);
    // Every full hero pulses in step with the one that just filled up.
    if (BattleModel* battle = BattleManager::Instance().battleInfo.get())
        for (BattleHeroData* hero : battle->getAliveHeros())
            if (hero) hero->ResetPowerAnim();
    if (isSilence) heroPowerFullImage.SetGray(true);
}

void HpUI::powerEmpty() {
    if (!IsHero()) {
        enemyPowerImageAlpha50.SetActive(true);
        return;
    }
    heroPowerFullImage.SetActive(false);
    heroPowerImage.SetActive(true);
    heroPowerImageAlpha50.SetActive(true);
}

void HpUI::ResetPowerAnim() {
    if (!heroPowerFullImage.activeSelf()) return;
    heroPowerImageAlpha50.SetActive(false);
    enemyPowerImageAlpha50.SetActive(false);
    if (engine::Animation* pulse = heroPowerFullImageAnim.get()) {
        pulse->Stop();
        pulse->Play();
    }
}

void HpUI::setGray(engine::SceneObject* target, bool gray) const {
    using Framework::Manager::ShaderManager;
    using Framework::Manager::ShaderType;
    if (target) ShaderManager::SetEffect(&target->transform(), gray ? ShaderType::Gray : ShaderType::None);
}

void HpUI::setDead() {
    if (maxPower > 0.0f) {
        deadPower = power;
        newPowerWidth = power / maxPower * initPowerWidth;
        powerEmpty();
        setPowerWidth(PowerBar(), newPowerWidth);
        setPowerWidth(PowerTrail(), newPowerWidth);
    }
    hp = 0.0f;
    newHpWidth = 0.0f;
    HpTrail().SetWidth(0.0f);
    // Must run before isDead is set, since tick returns at once for a dead bar. The trail is
    // already at 0, so only the solid bar shrinks over ChangeTime.
    tick(true);
    isDead = true;
    if (engine::Animation* pulse = heroPowerFullImageAnim.get()) pulse->Stop();
    setGray(widget(), true);
    showNumbers(0.0f);
}

void HpUI::revive(float hp_) {
    setGray(widget(), false);
    isDead = false;
    if (maxPower > 0.0f) {
        power = deadPower;
        newPowerWidth = power / maxPower * initPowerWidth;
        setPowerWidth(PowerBar(), newPowerWidth);
        setPowerWidth(PowerTrail(), newPowerWidth);
        // setDead swapped the full image for the plain bars, so a unit that died with full power
        // needs powerFull again.
        if (power >= maxPower) powerFull();
    }
    hp = hp_;
    newHpWidth = healthWidth();
    HpBar().SetWidth(newHpWidth);
    HpTrail().SetWidth(newHpWidth);
    showNumbers(hp);
}

void HpUI::PowerSilence(bool silence) {
    if (silence == isSilence) return;
    isSilence = silence;
    PowerTrail().SetActive(!silence);
    PowerBar().SetGray(silence);
    if (IsHero()) heroPowerFullImage.SetGray(silence);
    // Lifting the silence has just shown the trail again; at full power powerFull hides it once
    // more.
    if (!silence && power >= maxPower) powerFull();
}

void HpUI::HideEff() {
    for (const BarImage* bar : {&enemyHpImageAlpha50, &enemyPowerImage, &enemyPowerImageAlpha50, &heroPowerImage, &enemyHpImage})
        bar->SetSize(0.0f, 0.0f);
    enemyBgImage.FadeOut(0.4f);
}

// Looked up on first use and then cached; null without a widget or when its transform is not a
// RectTransform.
engine::RectTransform* HpUI::GetRectTransform() {
    if (!_rectTransform)
        if (engine::SceneObject* w = widget()) _rectTransform = dynamic_cast<engine::RectTransform*>(&w->transform());
    return _rectTransform.get();
}
