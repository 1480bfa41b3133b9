#pragma once
#include <string>

#include "battle/presentation/BarImage.h"

namespace engine {
class Text;
}  // namespace engine

class BattleEnemy;

// The wide bar of a big boss: the ordinary bar's enemy layout with the numbers "{0} / {1}" in a
// label of its own, a centre text for notices and a weak-point marker; every bar image has its
// own width tween, so a power change leaves a running health trail alone, and power is drawn
// as it stands.
//
// The nodes come from a copy of "Battle/HpBossUI" given to Bind; a bar never bound keeps its
// numbers only.
class HpBossUI {
public:
    static constexpr const char* TemplatePath = "Battle/HpBossUI";
    static constexpr float ChangeTime = 0.5f;

    HpBossUI() = default;
    HpBossUI(const HpBossUI&) = delete;
    HpBossUI& operator=(const HpBossUI&) = delete;
    virtual ~HpBossUI() = default;

    void Bind(engine::SceneObject* widget);
    engine::SceneObject* widget() const { return widget_.get(); }

    void init(BattleEnemy& boss);
    virtual void SetElementCounterBuff(const std::string& buffName) { ElementbuffName = buffName; }
    void setNewHp(float newHp);
    void setPower(float newPower);
    void PowerSilence(bool isSilence);
    void SetCenterText(const std::string& text);
    float getHp() const { return hp; }
    void setDead();
    void revive(float hp);
    void HideEff();

    float hp = 0.0f, maxHp = 0.0f, power = 0.0f, maxPower = 0.0f;
    BattleEnemy* enemy = nullptr;
    float initWidth = 0.0f, newHpWidth = 0.0f, initPowerWidth = 0.0f, newPowerWidth = 0.0f;
    float enemyWidth = 0.0f;
    bool isDead = false;
    std::string ElementbuffName;
    bool isSilence = false;
    float deadPower = 0.0f;

    const BarImage& HpBar() const { return enemyHpImage; }
    const BarImage& HpTrail() const { return enemyHpImageAlpha50; }
    const BarImage& PowerBar() const { return enemyPowerImage; }
    const BarImage& PowerTrail() const { return enemyPowerImageAlpha50; }
    const BarImage& ElementCounterMark() const { return ElementCounterBuff; }
    engine::Text* hpText() const { return HpText.get(); }
    engine::Text* centerText() const { return CenterText.get(); }
    engine::RectTransform* WeakPoint() const;

private:
    void refreshUI4Init();
    void tick(bool isHp);
    void changeWidth(float width, const BarImage& image) const;
    void powerEmpty();
    void powerFull();
    float powerWidth(float value) const { return maxPower > 0.0f ? value / maxPower * initPowerWidth : 0.0f; }
    // The boss's current maximum (the stored one without a boss); 0 or less draws an empty bar.
    float healthWidth(float value) const;

    engine::WeakRef<engine::SceneObject> widget_;
    BarImage enemyBgImage, enemyHpImage, enemyHpImageAlpha50, enemyPowerImage, enemyPowerImageAlpha50;
    BarImage ElementCounterBuff;
    engine::WeakRef<engine::Text> CenterText, HpText;
};
