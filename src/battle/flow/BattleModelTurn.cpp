/*
 * Steps the battle model through its turns and starts the casts a turn can contain. beginRound
 * opens either a new wave or the player's next turn, tick advances the units, and the remaining
 * helpers reset round counters, revive heroes and settle deaths. Hero and item casts are returned
 * unplayed to the caller, while a minion's skill is played here. Choosing an item's friendly
 * target goes through one eligibility rule, mayAim, whether the caller wants a yes or no or the
 * list of heroes.
 */
#include <utility>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/BattleItem.h"
#include "battle/rules/BattleUtils.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/UnitHooks.h"
#include "battle/board/SysModel.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/EventHelper.h"
#include "battle/presentation/Match3Manager.h"
#include "ui/NotificationManager.h"

// --- turn steps -----------------------------------------------------------------------------

void BattleModel::beginRound(bool newWave) {
    // In a new wave nextWave comes first, because ResetS2RoundSkill reads the wave number. The
    // season round skill is counted in the other branch, so opening a wave does not count as one
    // of its turns.
    if (newWave) {
        NotificationManager::Instance().Notify("ApplicationCMD_BG_ROAD_START_RUN");
        nextWave();
        clearTarget();
        ResetS2RoundSkill();
    } else {
        // Set before the notification, so listeners that react at once already find the model
        // waiting; resultEnd takes it back.
        waitingResult = true;
        engine::EngineLog::Log("新回合，通知可以开始操作~!");
        NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_OPERATE_TURN");
        UpdateEnemyWeakPoint();
        UseS2RoundSkill();
    }
    BattleManager::Instance().RoundType = false;
}

void BattleModel::tick() {
    for (const auto& e : enemies) e->tick();
    for (const auto& h : heros)
        if (h) h->tick();
}

void BattleModel::resultEnd() { waitingResult = false; }

// Puts the reflect counters of both sides back to 0, skipping empty slots.
void BattleModel::ClearRoundData() {
    for (const auto& h : heros)
        if (h) h->SetRoundHitReflectNum(0);
    for (const auto& e : enemies)
        if (e) e->SetRoundHitReflectNum(0);
}

// --- hero skills and items ------------------------------------------------------------------

std::shared_ptr<HeroBattleSkill> BattleModel::heroSkillAttack(BattleHeroData& hero, Action completion) {
    // A hero without a config row looks up skill 0 instead of dereferencing null. The completion
    // travels inside the cast.
    const auto& skill = ConfSkill::Get(hero.confHero ? hero.confHero->specialSkill : 0);
    auto cast = std::make_shared<HeroBattleSkill>(this, skill, &hero, hero.getSkillLevel(), std::move(completion), false, 0);
    return cast->doEffect(getSelectedTarget(), 0);
}

std::shared_ptr<ItemBattleSkill> BattleModel::itemSkillAttack(BattleItem& item, Action completion) {
    // An unknown item number likewise falls back to skill 0. The effect goes to itemTarget, not to
    // the target selected for hero skills.
    const auto& row = ConfItem::Get(item.sn);
    const auto& skill = ConfSkill::Get(row ? row->skill : 0);
    auto cast = std::make_shared<ItemBattleSkill>(this, skill, &item, std::move(completion));
    return cast->doEffect(itemTarget);
}

// The choice marks are removed before the stage is told to show itself again.
void BattleModel::clearTap() {
    itemChooseClear();
    NotificationManager::Instance().NotifyList("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", dataResult);
}

// Marks the living enemies as choosable; false tells the caller that there was nobody to mark.
bool BattleModel::itemChooseEnenmy() {
    bool any = false;
    for (BattleEnemy* e : getAliveEnemies()) {
        e->itemChoose();
        any = true;
    }
    return any;
}

namespace {
// A dead hero qualifies just for items aimed at the dead, and a living one just for the others.
// Type 1 wants missing hp, type 2 missing power: at 80 of 100 hp a hero qualifies for type 1, at
// 100 of 100 it does not. Other types accept any living hero.
bool mayAim(const BattleHeroData& h, bool onlyDead, std::int32_t useItemType) {
    if (h.isDead() || h.getHp() < 1) return onlyDead;
    if (onlyDead) return false;
    if (useItemType == 2) return h.getPower() != h.getMaxPower();
    if (useItemType == 1) return h.getHp() != BattleUtils::getMaxHp(h);
    return true;
}
}  // namespace

bool BattleModel::itemChooseHero(bool onlyDead, std::int32_t useItemType) {
    bool any = false;
    for (const auto& h : heros)
        if (h && mayAim(*h, onlyDead, useItemType)) {
            h->itemChoose();
            any = true;
        }
    return any;
}

// Marks the eligible heroes as itemChooseHero does, but reads the aim from the item's number and
// returns the heroes themselves as borrowed pointers.
std::vector<BattleHeroData*> BattleModel::GetItemChooseHeros(std::int32_t sn) {
    const BattleItem::Aim aim = BattleItem::FriendAimOf(sn);
    std::vector<BattleHeroData*> list;
    for (const auto& h : heros)
        if (h && mayAim(*h, aim.onlyDead, aim.useItemType)) {
            h->itemChoose();
            list.push_back(h.get());
        }
    return list;
}

// --- revive, kills, minion skills -----------------------------------------------------------

void BattleModel::ReviveAllHero() {
    // Counts revivals of the team, not of single heroes: one call adds 1 however many heroes stand
    // up.
    ++ReviveNum;
    for (const auto& h : heros) {
        if (!h) continue;
        UnitHooks::ShowReviveHeroEffect(*h);
        const std::int64_t hp = BattleUtils::getMaxHp(*h);
        h->revive(hp);
        h->reviveMovie(static_cast<std::int32_t>(hp));
    }
}

// Settles units whose hp fell below 1 without a death movie, heroes before enemies.
void BattleModel::CheckHunmanKill() {
    for (const auto& h : heros)
        if (h && h->getHp() < 1) h->KillNoMovie();
    for (const auto& e : enemies)
        if (e && e->getHp() < 1) e->KillNoMovie();
}

// Casts the minion's skillId at level 1, whereas MinionsAttack uses commonSkillId. The completion
// logs the state of the board and then hands control to the callback, which the lambda owns so
// that it survives until the cast ends.
void BattleModel::MinionSkillAttack(BattleHuman& minion, Action callBack) {
    auto done = [callBack = std::move(callBack)] {
        engine::EngineLog::Log("minion skill complete");
        engine::EngineLog::Log(engine::Format("board auto {0} moving {1} locked {2}", Match3Manager::isAutoBattle,
                                              SysModel::Instance().isMoving, Match3Manager::isLocked));
        EventHelper::Instance.Do(callBack);
    };
    auto cast = std::make_shared<HeroBattleSkill>(this, ConfSkill::Get(minion.skillId), &minion, 1, std::move(done), false, 0);
    if (auto played = cast->doEffect(nullptr, 0)) played->playEffect();
}
