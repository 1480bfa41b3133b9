#pragma once
#include <string>

#include "battle/presentation/BarImage.h"
#include "battle/presentation/HpBossUI.h"
#include "engine/Tween.h"

namespace engine {
class Animation;
class SceneObject;
class Text;
}  // namespace engine

class BattleEnemy;
class BattleHeroData;
class BattleHuman;

// The health and power bar of one battle unit, in its hero layout (under a hero card) or its
// enemy layout (over an enemy). Each value has a solid bar and a half-transparent trail: on damage
// the solid bar drops at once and the trail follows in ChangeTime, on healing the trail jumps and
// the solid bar grows into it. All its bars share one width tween: a new change completes the
// running one first.
//
// The nodes come from a copy of "Battle/HpUI" given to Bind. A bar never bound (the headless
// battle) keeps its numbers only.
class HpUI {
public:
    static constexpr const char* TemplatePath = "Battle/HpUI";
    static constexpr float ChangeTime = 0.5f;
    // Nearly full power is drawn at this share, so that only full power fills the bar.
    static constexpr float NearlyFullShare = 0.95f;
    static constexpr float EnemyBarWidth = 84.0f;
    static constexpr float BossBarWidth = 129.612f;

    HpUI() = default;
    HpUI(const HpUI&) = delete;
    HpUI& operator=(const HpUI&) = delete;
    virtual ~HpUI();

    // Finds the bar's images below the widget (a copy of TemplatePath).
    void Bind(engine::SceneObject* widget);
    engine::SceneObject* widget() const { return widget_.get(); }

    void init(float hp, float maxHp, float power, float maxPower, bool isBoss);
    void init(BattleEnemy& enemy);
    void init(BattleHeroData& hero);
    // Remembers the element-counter mark's sprite for the next init.
    virtual void SetElementCounterBuff(const std::string& buffName) { ElementbuffName = buffName; }
    void setNewHp(float newHp);
    void setPower(float newPower);
    void setDead();
    void revive(float hp);
    void PowerSilence(bool isSilence);
    virtual void ResetPowerAnim();
    void HideEff();
    float getHp() const { return hp; }
    float GetPower() const { return power; }
    // Full power as the bar has it; the headless cards mark it themselves (fullPower).
    virtual bool IsFullPower() const { return fullPower || (maxPower > 0.0f && power >= maxPower); }
    engine::RectTransform* GetRectTransform();

    BattleHuman* human = nullptr;
    float hp = 0.0f, maxHp = 0.0f, power = 0.0f, maxPower = 0.0f;
    float heroHpWidth = 0.0f, heroPowerWidth = 0.0f;
    float initWidth = 0.0f, newHpWidth = 0.0f, initPowerWidth = 0.0f, newPowerWidth = 0.0f;
    float enemyWidth = 0.0f, enemyPowerHeight = 0.0f;
    std::string currentState = "enemy";
    bool isDead = false;
    std::string ElementbuffName;
    bool isSilence = false;
    float deadPower = 0.0f;
    // The headless cards' own full-power mark, until the cards feed the bar.
    bool fullPower = false;

    // Whether the bar is in its hero layout.
    bool IsHero() const { return currentState != "enemy"; }
    // The solid bar and the trail of health or power in the active layout.
    const BarImage& HpBar() const { return IsHero() ? heroHpImage : enemyHpImage; }
    const BarImage& HpTrail() const { return IsHero() ? heroHpImageAlpha50 : enemyHpImageAlpha50; }
    const BarImage& PowerBar() const { return IsHero() ? heroPowerImage : enemyPowerImage; }
    const BarImage& PowerTrail() const { return IsHero() ? heroPowerImageAlpha50 : enemyPowerImageAlpha50; }
    const BarImage& PowerFullImage() const { return heroPowerFullImage; }
    const BarImage& Background() const { return enemyBgImage; }
    const BarImage& ElementCounterMark() const { return ElementCounterBuff; }
    engine::Text* centerText() const { return CenterText.get(); }

private:
    void refreshUI4Init(bool isBoss);
    void tick(bool isHp);
    void changeWidth(float width, const BarImage& image);
    void powerFull();
    void powerEmpty();
    // The health maximum: the bound unit's, else the stored one.
    float healthMax() const;
    float healthWidth() const;
    // Sets a power bar's width at once, the enemy layout's with the power bar's height.
    void setPowerWidth(const BarImage& image, float width) const;
    void showNumbers(float value) const;
    void setGray(engine::SceneObject* target, bool gray) const;

    engine::WeakRef<engine::SceneObject> widget_;
    bool bound_ = false;
    BarImage heroHpImage, heroHpImageAlpha50, heroPowerImage, heroPowerImageAlpha50, heroPowerFullImage;
    engine::WeakRef<engine::Animation> heroPowerFullImageAnim;
    BarImage enemyBgImage, enemyHpImage, enemyHpImageAlpha50, enemyPowerImage, enemyPowerImageAlpha50;
    BarImage ElementCounterBuff;
    engine::WeakRef<engine::Text> CenterText;
    engine::TweenPtr tt;
    engine::WeakRef<engine::RectTransform> _rectTransform;
};
