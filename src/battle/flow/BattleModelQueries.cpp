/*
 * Keeps the player's current target and item choice, and answers which units are alive, fallen,
 * charged or of a given colour. The queries scan the model's hero and enemy lists anew on each
 * call and return raw pointers in list order, so results are snapshots whose units the model still
 * owns. They differ in what counts as alive: some want both the dead flag and hp, others only one
 * of them. That matters between the moment hp reaches 0 and the moment a unit is killed.
 */
#include <algorithm>

#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "engine/SceneObject.h"
#include "ui/GameButton.h"

namespace {
// Strict test: a unit at 0 hp that is not yet marked dead already fails it.
bool living(const BattleHuman& u) { return !u.isDead() && u.getHp() > 0; }

constexpr int kSoundSelect = 7;
constexpr int kSoundUnselect = 8;
}  // namespace

// --- target and aiming ----------------------------------------------------------------------

void BattleModel::chooseTarget(const EnemyPtr& enemy) {
    // Choosing the same enemy again does nothing, not even the sound. Null is accepted and just
    // drops the selection.
    if (enemy == selectedEnemy) return;
    if (selectedEnemy && living(*selectedEnemy)) selectedEnemy->cancelSelect();
    selectedEnemy = enemy;
    if (selectedEnemy) selectedEnemy->select();
    GameButton::SoundManagerPlaySound(kSoundSelect);
}

// A fallen selection is reported as null but stays stored until it is replaced or cleared.
BattleEnemy* BattleModel::getSelectedTarget() const {
    return selectedEnemy && living(*selectedEnemy) ? selectedEnemy.get() : nullptr;
}

void BattleModel::clearTarget() {
    if (selectedEnemy && living(*selectedEnemy)) {
        selectedEnemy->cancelSelect();
        GameButton::SoundManagerPlaySound(kSoundUnselect);
    }
    selectedEnemy.reset();
}

// Clears the mark on living enemies but on all heroes, fallen ones included.
void BattleModel::itemChooseClear() {
    for (BattleEnemy* e : getAliveEnemies()) e->clearItemChoose();
    for (const auto& h : heros)
        if (h) h->clearItemChoose();
    itemTarget = nullptr;
    itemChoose = nullptr;
}

Point3 BattleModel::getHeroSkillPoint() const {
    // Until the hero group exists, the stored point serves as the fallback.
    if (!heroGroup) return heroSkillPoint;
    const engine::Vector3 p = heroGroup->transform().position();
    return {p.x, p.y, p.z};
}

// --- weak points ----------------------------------------------------------------------------

void BattleModel::UpdateEnemyWeakPoint() {
    for (const auto& e : enemies) e->UpdateWeakPoint();
}

void BattleModel::ResetBossWeak() {
    if (battleType != BattleType::ALLIANCE_TITAN) return;
    for (const auto& e : enemies)
        if (e && living(*e)) e->WeakPointAttackEnd();
}

// --- unit queries ---------------------------------------------------------------------------

std::vector<BattleEnemy*> BattleModel::getAliveEnemies() const {
    std::vector<BattleEnemy*> list;
    for (const auto& e : enemies)
        if (e && living(*e)) list.push_back(e.get());
    return list;
}

std::vector<BattleHuman*> BattleModel::getAliveEnemiesHuman() const {
    std::vector<BattleHuman*> list;
    for (BattleEnemy* e : getAliveEnemies()) list.push_back(e);
    return list;
}

std::int32_t BattleModel::GetAliveEnemyNum() const { return static_cast<std::int32_t>(getAliveEnemies().size()); }

bool BattleModel::IsHaveAliveEnemies() const {
    return std::any_of(enemies.begin(), enemies.end(), [](const EnemyPtr& e) { return e && living(*e); });
}

// Also true when there are no enemies at all.
bool BattleModel::IsRoundOver() const { return !IsHaveAliveEnemies(); }

// Looks at hp alone, so it can differ from IsRoundOver for an enemy marked dead with hp left.
bool BattleModel::IsRoundOverQuickly() const {
    return std::none_of(enemies.begin(), enemies.end(), [](const EnemyPtr& e) { return e && e->getHp() > 0; });
}

// Looks at the dead flag alone: an enemy at 0 hp whose kill is still to come keeps this false
// while IsRoundOver is already true.
bool BattleModel::isAllEnemyDead() const {
    return std::all_of(enemies.begin(), enemies.end(), [](const EnemyPtr& e) { return !e || e->isDead(); });
}

bool BattleModel::IsTiTan() const { return enemies.size() == 1 && enemies.front() && enemies.front()->Boss() == 2; }

std::vector<BattleHeroData*> BattleModel::getAliveHeros() const {
    std::vector<BattleHeroData*> list;
    for (const auto& h : heros)
        if (h && living(*h)) list.push_back(h.get());
    return list;
}

std::vector<BattleHuman*> BattleModel::getAliveHerosHuman() const {
    std::vector<BattleHuman*> list;
    for (const auto& h : heros)
        if (h && h->getHp() > 0) list.push_back(h.get());
    return list;
}

// The exact complement of getAliveHeros among the non-null heroes.
std::vector<BattleHeroData*> BattleModel::getDeadHeros() const {
    std::vector<BattleHeroData*> list;
    for (const auto& h : heros)
        if (h && (h->isDead() || h->getHp() < 1)) list.push_back(h.get());
    return list;
}

bool BattleModel::IsHaveAliveHero() const {
    return std::any_of(heros.begin(), heros.end(), [](const HeroPtr& h) { return h && h->getHp() > 0; });
}

// Does not filter by life on purpose of its callers: for the troop hits an empty result means the
// colour has no hero at all, and selects the fixed minimum damage.
std::vector<BattleHeroData*> BattleModel::getHerosByRelation(std::int32_t relation) const {
    std::vector<BattleHeroData*> list;
    for (const auto& h : heros)
        if (h && h->getRelation() == relation) list.push_back(h.get());
    return list;
}

// Leaves out fallen and fully charged heroes, so power is not given to those who cannot use it.
std::vector<BattleHeroData*> BattleModel::getAddPointHero(std::int32_t relation) const {
    std::vector<BattleHeroData*> list;
    for (const auto& h : heros)
        if (h && h->getRelation() == relation && living(*h) && !h->isFullPower()) list.push_back(h.get());
    return list;
}

std::vector<BattleEnemy*> BattleModel::getFullPowerEnemies() const {
    std::vector<BattleEnemy*> list;
    for (const auto& e : enemies)
        if (e && living(*e) && e->isFullPower() && !e->silence()) list.push_back(e.get());
    return list;
}

// Turns a raw pointer from the queries back into shared ownership, as the acting list needs; an
// unknown enemy gives null.
BattleModel::EnemyPtr BattleModel::EnemyPtrOf(const BattleEnemy* enemy) const {
    for (const auto& e : enemies)
        if (e.get() == enemy) return e;
    return nullptr;
}
