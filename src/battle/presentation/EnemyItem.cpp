#include "battle/presentation/EnemyItem.h"

#include "battle/flow/CallBackContext.h"
#include "battle/units/BattleEnemy.h"
#include "foundation/OrbexUtil.h"

void EnemyItem::Init(CallBackContext* spawnContext, bool isDead) {
    deadShown = isDead;
    hidden = false;
    refreshRound();
    if (!spawnContext) return;
    std::weak_ptr<int> alive = life_;
    OrbexUtil::SetFrameOut(kEntryFrames, [alive, spawnContext] {
        if (alive.lock()) spawnContext->doCallBack();
    });
}

void EnemyItem::refreshRound() {
    if (enemyData) countdownText = std::to_string(enemyData->round);
}

void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t, Action callback, const std::string& damageText,
                           const std::string& damageSkin) {
    std::string line = damageSkin;
    line += ':';
    line += damageText.empty() ? std::to_string(realDamage) : damageText;
    texts.push_back(std::move(line));
    After(0, std::move(callback));
}

void EnemyItem::commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback, const std::string& damageText,
                           const std::string& damageSkin, Point3) {
    commonHurt(realDamage, damage, std::move(callback), damageText, damageSkin);
}

void EnemyItem::playDead(CallBackContext* context) {
    deadShown = true;
    if (context) context->doCallBack();
}

void EnemyItem::revive(std::int64_t hp) {
    shownHp = hp;
    deadShown = false;
    hidden = false;
    refreshRound();
    if (enemyData && enemyData->isFullPower()) fullPower();
}

void EnemyItem::fullPower() {
    if (enemyData) shownPower = enemyData->maxPower;
    hpUI.fullPower = true;
    fullPowerShown = true;
}

void EnemyItem::clearPowerFullEffect() {
    refreshRound();
    willAttackShown = false;
    fullPowerShown = false;
    hpUI.fullPower = false;
}

void EnemyItem::setPowerFullEffect() {
    if (enemyData && enemyData->silence()) return;
    countdownText = std::string(1, 'S');  // the will-attack mark
    willAttackShown = true;
}
