#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/presentation/HpUI.h"
#include "battle/presentation/UnitViewBase.h"
#include "battle/units/BattleHuman.h"

class BattleEnemy;
class CallBackContext;

// The view of one enemy ("Battle/EnemyItem"). Headless: every animation ends at once and calls
// back, and the view keeps what it would show.
class EnemyItem : public UnitViewBase {
public:
    static constexpr const char* TemplatePath = "Battle/EnemyItem";

    BattleEnemy* enemyData = nullptr;
    HpUI hpUI;
    HpBossUI hpBossUI;

    // The entry's length in frames: the spawn join is counted down once it has played, never
    // inside the spawn itself, which is still placing the wave's other enemies.
    static constexpr int kEntryFrames = 1;

    // The entry (or the dead pose) ends by counting the spawn join down once.
    virtual void Init(CallBackContext* spawnContext, bool isDead);
    virtual void tick() {}
    virtual void attackAction(Action callBack) { After(0, std::move(callBack)); }
    virtual void attackEndAction(Action callBack) { After(0, std::move(callBack)); }
    virtual void refreshRound();
    virtual void select() { selected = true; }
    virtual void cancelSelect() { selected = false; }
    virtual void itemChoose() { itemChosen = true; }
    virtual void clearItemChoose() { itemChosen = false; }
    virtual void ShowSkillName(const std::string& name) { skillName = name; }
    virtual void ShowSilenceUI(bool isSilence) { silenceShown = isSilence; }
    virtual void DodgeDamage() { texts.push_back("dodge"); }
    virtual void SetMinionGroup(bool bb) { minionGroupShown = bb; }
    virtual void DeadGhost() { ghostShown = true; }
    virtual void GhostToNormal() { ghostShown = false; }
    virtual void commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback,
                            const std::string& damageText, const std::string& damageSkin);
    virtual void commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback,
                            const std::string& damageText, const std::string& damageSkin, Point3 position);
    // Completes the context when the death has played.
    virtual void playDead(CallBackContext* context);
    virtual void PlayDeadQuickly() { hidden = true; }
    virtual void revive(std::int64_t hp);
    virtual void setPower(std::int32_t value) { shownPower = value; }
    virtual void fullPower();
    virtual void clearPower() { shownPower = 0; }
    virtual void clearPowerFullEffect();
    virtual void setPowerFullEffect();
    virtual void UpdateWeakPoint(float x) { weakPointX = x; }
    virtual Point3 GetWeakPointPos() const { return {weakPointX, 0.0f, 0.0f}; }
    virtual void SetBossCenterText(const std::string& text) { centerText = text; }
    virtual void WeakAnim(bool frozen) { stunnedShown = frozen; }
    virtual void SetAsLastSibling() {}
    virtual void SetAsFirstSibling() {}
    virtual void ShowBuffIcons(const std::vector<std::string>& icons) { buffIcons = icons; }

    bool selected = false, itemChosen = false, silenceShown = false, minionGroupShown = false, ghostShown = false;
    bool hidden = false, deadShown = false, fullPowerShown = false, willAttackShown = false, stunnedShown = false;
    std::int32_t shownPower = 0;
    std::string countdownText, skillName, centerText;
    float weakPointX = 0.0f;
    std::vector<std::string> buffIcons;

private:
    // Lets a delayed entry end tell that its view is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
