// The enemies' round of a headless battle: who acts, in which order, with which skill; each skill
// completes a frame after it took effect, so the round takes one frame per acting enemy.
#include <algorithm>

#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/ServerHeroBattleSkill.h"
#include "battle/simulator/StableInsertionSort.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/Log.h"
#include "ui/NotificationManager.h"

using Framework::Util::Log;

namespace {
// The names this file posts, looked up once.
const NotificationName kPlayerCloseTurn{"ApplicationCMD_PLAYER_CLOSE_TURN"};
bool ready(const ServerBattleEnemy& e) { return e.isFullPower() && !e.silence(); }
}  // namespace

bool ServerBattleModel::SortAttackOrder(const EnemyPtr& a, const EnemyPtr& b) {
    const bool ra = ready(*a);
    const bool rb = ready(*b);
    if (ra != rb) return ra;
    return a->GetPosition() < b->GetPosition();
}

ServerBattleModel::Enemies& ServerBattleModel::getAttackEnemies() {
    curAtkEnemys.clear();
    for (const EnemyPtr& e : enemies)
        if (!e->isDead() && (e->isOnRound() || ready(*e))) curAtkEnemys.push_back(e);
    StableInsertionSort(curAtkEnemys.begin(), curAtkEnemys.end(), SortAttackOrder);
    return curAtkEnemys;
}

void ServerBattleModel::refreshAttackEnemies(Enemies& list) const {
    // One pass: adding to the attack list changes no enemy, so the filter sees what a list taken
    // first would have held.
    bool any = false;
    for (const EnemyPtr& e : enemies) {
        if (!fullPower(*e)) continue;
        any = true;
        if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
    if (any) StableInsertionSort(list.begin(), list.end(), SortAttackOrder);
}

void ServerBattleModel::enemyAttack(std::int32_t num) {
    const Enemies& list = getAttackEnemies();
    if (!list.empty()) NotificationManager::Instance().Notify(kPlayerCloseTurn);
    if (Log::ShowLog) Log::Info("有出手的怪,开始攻击  curAtkEnemys.Count：", static_cast<std::int32_t>(list.size()));
    ServerBattleManager::Instance().isSkillCom_ = false;
    enemyAttackNext(num);
}

void ServerBattleModel::enemyAttackNext(std::int32_t num) {
    auto self = shared_from_this();
    for (;;) {
        if (curAtkEnemys.empty() || !IsHaveAliveHero()) {
            afterEnemyAttack(num);
            return;
        }
        const EnemyPtr a = curAtkEnemys.front();
        curAtkEnemys.erase(curAtkEnemys.begin());
        // A stunned enemy at the front ends the round for everyone behind it, as the server has it.
        if (a->IsWeaked()) {
            afterEnemyAttack(num);
            return;
        }
        const bool special = ready(*a) && a->skillId > 0;
        const auto specialRow = special ? ConfSkill::Get(a->skillId) : nullptr;
        std::shared_ptr<ServerHeroBattleSkill> cast;
        if (specialRow) {
            a->clearPower();
            cast = ServerHeroBattleSkill::Make(
                self, specialRow.get(), a.get(), a->getSkillLevel(),
                [model = this, serial = serial_, num] {
                    if (!Current(model, serial)) return;
                    model->refreshAttackEnemies(model->curAtkEnemys);
                    model->enemyAttackNext(num);
                },
                false);
            cast = cast->doEffect(nullptr);
            if (cast) a->skillRound = true;
        } else {
            const auto commonRow = ConfSkill::Get(a->commonSkillId);
            if (!commonRow) {
                // A monster whose common attack has no skill row cannot act: it is skipped.
                engine::EngineLog::Error("monster " + std::to_string(a->Sn()) + ": common attack skill " +
                                         std::to_string(a->commonSkillId) + " has no row");
                continue;
            }
            cast = ServerHeroBattleSkill::Make(
                self, commonRow.get(), a.get(), 1,
                [model = this, serial = serial_, num] {
                    if (Current(model, serial)) model->enemyAttackNext(num);
                },
                true);
            cast = cast->doEffect(nullptr);
        }
        if (!cast) continue;
        // Played at once: the cast and the enemy outlive the call, so the callable holds them plainly.
        a->attackAction([skill = cast.get(), enemy = a.get()] {
            skill->playEffect();
            enemy->attackEndAction({});
        });
        return;
    }
}

void ServerBattleModel::afterEnemyAttack(std::int32_t num) {
    ServerBattleManager& driver = ServerBattleManager::Instance();
    driver.isSkillCom_ = true;
    driver.enemyRoundEnd(num);
}
