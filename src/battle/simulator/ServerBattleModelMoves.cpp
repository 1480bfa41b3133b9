// One clear step of a board move in the headless battle: every cleared jewel sends a troop up its
// column against the front enemies there, hits at once through the shared formulas, and the step's
// after-part follows as many frames later as the move's combo count.
#include <algorithm>
#include <array>
#include <string>

#include "battle/flow/BattleRandomType.h"
#include "battle/flow/CallBackContext.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/simulator/ServerAttackContext.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/StableInsertionSort.h"
#include "config/tables/ConfRelation.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Log.h"
#include "foundation/OrbexUtil.h"

using Framework::Util::Log;

namespace {
using Param = BattleRandomClass::Param;

bool standingNonZeroHp(const BattleHuman& h) { return !h.isDead() && h.getHp() != 0; }

constexpr std::size_t kNoJewel = static_cast<std::size_t>(-1);

// The relation bonus of colour c against the enemy's colour (0 for a pair the table lacks).
float relationFact(std::int32_t c, std::int32_t enemyColour) {
    const auto row = ConfRelation::Get(c);
    if (!row || enemyColour < 1 || static_cast<std::size_t>(enemyColour) > row->relationData.size()) return 0.0f;
    return row->relationData[static_cast<std::size_t>(enemyColour - 1)];
}

// The join of the fallen enemies' deaths: each completion asks the enemies' round of the step's
// number straight, without the list of values a context's callback is handed.
class DeathJoin final : public CallBackContext {
public:
    DeathJoin(ServerBattleManager& driver, std::int32_t num) : driver_(driver), num_(num) {}
    void executeCallBack() override { driver_.enemyRound(num_); }

private:
    ServerBattleManager& driver_;
    std::int32_t num_;
};
}  // namespace

bool ServerBattleModel::SortFun(const ServerMatchFightData& a, const ServerMatchFightData& b) {
    if (a.gridPos().second != b.gridPos().second) return a.gridPos().second < b.gridPos().second;
    return a.gridPos().first < b.gridPos().first;
}

struct ServerBattleModel::StepWork {
    ServerCommonAttackContext context;
    std::vector<ServerMatchFightData> cells;
    // By address: the troops hit them within the step, while the wave's list and the grid hold them.
    std::vector<std::vector<ServerBattleEnemy*>> met;
    Heroes heroes;
    Heroes powered;
    // The heroes in slot order with their colours, read once a step: every jewel asks for its own.
    struct Coloured {
        std::int32_t colour = 0;
        ServerBattleHeroData* hero = nullptr;
    };
    std::array<Coloured, std::tuple_size_v<ServerBattleHeroData::Slots>> coloured{};
    std::size_t colouredCount = 0;
    // The colour `heroes` was last picked for: the step's jewels come in runs of one colour, and a
    // hero's colour stays for the whole step.
    std::int32_t heroesColour = 0;
    bool heroesPicked = false;
    // The hurt steps of the jewel being handled; they join the step's list once all its enemies are hit.
    std::vector<TroopStep> pending;
    // Which of `met` each jewel meets, and the first jewel of each column of the board.
    std::vector<std::size_t> metOf;
    std::array<std::size_t, 16> firstOfColumn{};

    // The room of the largest step up front: the records go from step to step and battle to
    // battle, and a list that grew only when a rare step first outgrew it would allocate then.
    static constexpr std::size_t kJewelsRoom = 64;
    static constexpr std::size_t kEnemiesRoom = 16;
    StepWork() {
        cells.reserve(kJewelsRoom);
        metOf.reserve(kJewelsRoom);
        met.resize(kJewelsRoom);
        for (auto& list : met) list.reserve(kEnemiesRoom);
        heroes.reserve(kEnemiesRoom);
        powered.reserve(kEnemiesRoom);
        pending.reserve(kEnemiesRoom * 2);
        context.enemys.reserve(kEnemiesRoom);
    }
};

void ServerBattleModel::takeStepWork(ServerBattleModel& old) {
    stepWork_ = std::move(old.stepWork_);
    for (const auto& work : stepWork_) {
        work->context.enemys.clear();
        work->cells.clear();
        for (auto& list : work->met) list.clear();
        work->heroes.clear();
        work->powered.clear();
        work->colouredCount = 0;
        work->heroesPicked = false;
        work->pending.clear();
    }
}

ServerBattleModel::ServerBattleModel() = default;
ServerBattleModel::~ServerBattleModel() = default;

void ServerBattleModel::commonActtack(const std::vector<ServerMatchFightData>& cleared, bool isEnd, std::int32_t comboNum) {
    curComboNum = comboNum;
    IsComboEnd = isEnd;
    troopSteps_.clear();
    // Kept from battle to battle with the room of the largest step.
    troopSteps_.reserve(StepWork::kJewelsRoom * 2);
    if (stepWork_.size() <= stepDepth_) stepWork_.push_back(std::make_unique<StepWork>());
    StepWork& work = *stepWork_[stepDepth_];
    ++stepDepth_;
    // A fresh counter, as a step's own: its completion calls nothing, so the model stays out of it.
    work.context.Restart(isEnd, endRoundNum);
    isCommonAttakEnd = false;
    std::vector<ServerMatchFightData>& checkSaveArr = work.cells;
    auto& met = work.met;
    work.colouredCount = 0;
    work.heroesPicked = false;
    for (const auto& h : heros)
        if (h) work.coloured[work.colouredCount++] = {h->getRelation(), h.get()};
    checkSaveArr.assign(cleared.begin(), cleared.end());
    StableInsertionSort(checkSaveArr.begin(), checkSaveArr.end(), SortFun);
    // Every troop's enemies are fixed before any troop hits: two troops of one column meet the same
    // enemies even when the first kills them.
    // Troops of one column share the list of the first: nothing has hit yet, so the grid would give
    // the same enemies again.
    if (met.size() < checkSaveArr.size()) met.resize(checkSaveArr.size());
    work.metOf.resize(checkSaveArr.size());
    work.firstOfColumn.fill(kNoJewel);
    for (std::size_t i = 0; i < checkSaveArr.size(); ++i) {
        const auto column = static_cast<std::int32_t>(checkSaveArr[i].gridPos().first);
        std::size_t first = i;
        if (column >= 0 && static_cast<std::size_t>(column) < work.firstOfColumn.size()) {
            std::size_t& seen = work.firstOfColumn[static_cast<std::size_t>(column)];
            if (seen == kNoJewel) seen = i;
            first = seen;
        }
        if (first == i) enemyMap->getAliveEnemys(column, met[i]);
        work.metOf[i] = first;
    }
    for (std::size_t i = 0; i < checkSaveArr.size(); ++i) gridMoveHandle(checkSaveArr[i], met[work.metOf[i]], work);
    // Only the lists of this step's jewels were filled: the rest are empty already.
    for (std::size_t i = 0; i < checkSaveArr.size(); ++i) met[i].clear();
    ServerBattleManager::Instance().CheckHunmanKill();
    // By index: a step queued while these run joins the end.
    for (std::size_t i = 0; i < troopSteps_.size(); ++i) {
        const TroopStep step = troopSteps_[i];
        if (step.hurt) {
            EventHelper::Instance.Do([hero = step.hurt] { hero->HurtMovie({}, {}, {}, {}); });
        } else if (step.wait) {
            EventHelper::Instance.Do([wait = step.wait] { wait->doCallBack(); });
        }
    }
    --stepDepth_;

    const std::uint32_t slot = takeAfterStep();
    AfterStep& step = *afterSteps_[slot];
    step.list.assign(enemies.begin(), enemies.end());
    step.isEnd = isEnd;
    step.num = endRoundNum;
    const auto after = [model = this, serial = serial_, slot] {
        if (Current(model, serial)) model->runAfterStep(slot);
    };
    if (curComboNum < 1) {
        after();
    } else {
        OrbexUtil::SetFrameOut(curComboNum, after);
    }
}

namespace {
// The clear steps whose after-parts wait at once: a step waits as many frames as its combo's
// number, so a long cascade holds a record a step. A set's first records cover the most met in
// millions of battles (between 17 and 24), so that no later battle grows the set; more add a batch.
constexpr std::size_t kAfterStepsFirst = 32;
constexpr std::size_t kAfterStepsBatch = 8;
}  // namespace

std::uint32_t ServerBattleModel::takeAfterStep() {
    for (std::size_t i = 0; i < afterSteps_.size(); ++i) {
        if (!afterSteps_[i]->used) {
            afterSteps_[i]->used = true;
            return static_cast<std::uint32_t>(i);
        }
    }
    // Records come in batches, for the same reason as the step work's room.
    const std::size_t taken = afterSteps_.size();
    const std::size_t room = taken + (taken == 0 ? kAfterStepsFirst : kAfterStepsBatch);
    afterSteps_.reserve(room);
    while (afterSteps_.size() < room) {
        afterSteps_.push_back(std::make_unique<AfterStep>());
        afterSteps_.back()->list.reserve(StepWork::kEnemiesRoom);
    }
    afterSteps_[taken]->used = true;
    return static_cast<std::uint32_t>(taken);
}

void ServerBattleModel::runAfterStep(std::uint32_t slot) {
    // The after-part may end the battle: the model stays until it returns.
    const auto keep = shared_from_this();
    AfterStep& step = *afterSteps_[slot];
    afterCommonAttack(step.list, step.isEnd, step.num);
    step.list.clear();
    step.used = false;
}

void ServerBattleModel::gridMoveHandle(const ServerMatchFightData& g, const std::vector<ServerBattleEnemy*>& enemys,
                                       StepWork& work) {
    Heroes& heroes = work.heroes;
    if (!work.heroesPicked || work.heroesColour != g.type()) {
        heroes.clear();
        for (std::size_t i = 0; i < work.colouredCount; ++i)
            if (work.coloured[i].colour == g.type()) heroes.push_back(work.coloured[i].hero);
        work.heroesColour = g.type();
        work.heroesPicked = true;
    }
    ServerCommonAttackContext& context = work.context;
    if (enemys.empty()) {
        context.addAmount(1);
        generatePowerPoint(true, work);
        context.doCallBack();
        return;
    }
    context.addAmount(static_cast<std::int32_t>(enemys.size()));
    work.pending.clear();
    for (ServerBattleEnemy* enemy : enemys) gridAttackTarget(*enemy, g, heroes, work);
    generatePowerPoint(false, work);
    troopSteps_.insert(troopSteps_.end(), work.pending.begin(), work.pending.end());
}

bool ServerBattleModel::generatePowerPoint(bool notarget, StepWork& work) {
    Heroes& heroes = work.powered;
    heroes.clear();
    for (ServerBattleHeroData* h : work.heroes)
        if (!h->isDead() && h->getHp() > 0 && h->power != h->maxPower) heroes.push_back(h);
    const float base = notarget ? 200.0f : 100.0f;
    for (ServerBattleHeroData* hero : heroes) hero->addPower(BattleUtils::getAddPower(*hero, base));
    return !heroes.empty();
}

void ServerBattleModel::gridAttackTarget(ServerBattleEnemy& be, const ServerMatchFightData& g, const Heroes& heroes,
                                         StepWork& work) {
    CallBackContext* waits = &work.context;
    std::vector<TroopStep>& steps = work.pending;
    const auto wait = [&steps, waits] { steps.push_back({waits, nullptr}); };
    const auto hurt = [&steps](ServerBattleHeroData* h) { steps.push_back({nullptr, h}); };
    const std::int32_t c = g.type();
    const auto column = static_cast<std::int32_t>(g.gridPos().first);
    const auto row = static_cast<std::int32_t>(g.gridPos().second);
    const std::int32_t w = be.AddHitWeakPoint(column);
    [&] {
        if (heroes.empty()) {
            be.commonHurt(1);
            wait();
            return;
        }
        std::int32_t n = 0;
        std::int32_t H = 0;
        for (const ServerBattleHeroData* h : heroes) {
            if (h->isDead() || h->getHp() <= 0) continue;
            ++n;
            H += BattleUtils::getHit(*h);
        }
        const Param hitParams[] = {c, column, row, be.Sn(), be.GetPosition(), H, n};
        const bool hit = n < 1 || BattleUtils::isHit(H, n, BattleRandomType::IS_HIT_GRID, hitParams);
        if (!hit) {
            wait();
            return;
        }
        const float rebound = BattleUtils::getReboundHurt(be, -1);
        float fact = relationFact(c, be.getRelation());
        const std::int32_t def = BattleUtils::getDef(be, false, -1);
        std::int32_t atk = 0;
        for (const ServerBattleHeroData* h : heroes) atk = BattleMath::Add32(atk, BattleUtils::getAtk(*h, false));
        const bool critical = BattleUtils::IsCrit(heroes, BattleRandomType::IS_HIT_GRID, hitParams);
        isCrit = critical;
        const std::int32_t elementDef = BattleUtils::GetElementDef(be, c, -1);
        fact = fact + 1.0f;
        if (critical) fact += 1.0f;
        const float pvp = ServerBattleManager::Instance().GetPvpExtraDamage();
        const Param damageParams[] = {c, column, row, be.Sn(), be.GetPosition(), 0, 0, atk, def};
        const std::int32_t base =
            BattleUtils::countCommonHurt(*heroes.front(), atk, def, fact, static_cast<std::int32_t>(heroes.size()),
                                         elementDef, curComboNum, pvp, BattleRandomType::GRID_ATTACK, damageParams);
        // Wrapped in 32 bits as the on-screen hit and the server take them, not overflowed.
        const std::int32_t doubled = BattleMath::Mul32(base, w);
        const std::int32_t extra = BattleUtils::GetNormalAttackDamage(*heroes.front(), doubled);
        const bool isProtected = BattleUtils::IsElementProtectBuff(be, c, -1);
        std::int32_t damage = isProtected ? 0 : BattleMath::Add32(doubled, extra);
        const std::int32_t counter = BattleUtils::GetElementCounterNum(be, c, -1);
        if (counter >= 0) {
            const std::int64_t share = std::min<std::int64_t>(damage, be.getHp()) * counter / 100;
            for (ServerBattleHeroData* h : heroes) {
                if (!standingNonZeroHp(*h)) continue;
                std::int32_t real = 0;
                h->hurt(static_cast<std::int32_t>(share), real);
                hurt(h);
            }
            damage = 0;
        }
        if (n > 0 && rebound > 0) {
            const std::int32_t back = BattleMath::Trunc(
                rebound * static_cast<float>(std::min<std::int64_t>(damage, be.getHp())) / static_cast<float>(n));
            for (ServerBattleHeroData* h : heroes) {
                if (!standingNonZeroHp(*h)) continue;
                std::int32_t real = 0;
                h->hurt(back, real);
                hurt(h);
            }
        }
        if (BattleUtils::hasShareBuff(be, -1)) {
            std::vector<ServerBattleEnemy*> alive;
            for (const EnemyPtr& e : enemies)
                if (!e->isDead() && e->getHp() > 0) alive.push_back(e.get());
            const std::vector<ServerBattleEnemy*> holders = BattleUtils::getHumanHaveShareBuff(alive, -1);
            if (!holders.empty()) {
                damage /= static_cast<std::int32_t>(holders.size());
                for (ServerBattleEnemy* other : holders) {
                    if (other == &be) continue;
                    std::int32_t real = 0;
                    other->hurt(damage, real);
                    other->HurtMovie({}, {}, {}, {});
                }
            }
        }
        if (damage < 1) {
            if (counter >= 0) wait();
            if (isProtected) wait();
            return;
        }
        if (Log::ShowLog) Log::Info("消除块颜色：", c, "消除块造成伤害：", damage);
        be.commonHurt(damage);
        wait();
        for (ServerBattleHeroData* h : heroes) {
            const std::int32_t heal =
                BattleUtils::GetGridHitAttackReceive(*h, be, fact, elementDef, curComboNum, pvp, -1);
            if (heal <= 0) continue;
            std::int32_t real = 0;
            EventHelper::Instance.Do(h->recover(BattleMath::Mul32(w, heal), real));
        }
    }();
    if (w == 1 && be.getHp() > 0) be.addPower(BattleUtils::getAddPower(be, 75.0f));
}

void ServerBattleModel::afterCommonAttack(const Enemies& list, bool isEnd, std::int32_t num) {
    if (isEnd) isCommonAttakEnd = true;
    EnemyList fallen = lendEnemyList();
    for (const EnemyPtr& e : list) {
        if (e->getHp() < 1) {
            fallen.list().push_back(e.get());
        } else if (!e->isDead()) {
            e->WeakPointAction();
            if (isCommonAttakEnd) e->WeakPointAttackEnd();
        }
    }
    if (!isCommonAttakEnd) {
        if (Log::ShowLog) Log::Info("不是结束回合，有敌人死亡，则正常死亡就行，不用等死亡动画完了再继续");
        for (ServerBattleEnemy* e : fallen) e->kill(nullptr);
        return;
    }
    if (Log::ShowLog) {
        Log::Info("收尾攻击，完事后进入下一回合  endRoundNum：", endRoundNum, "   num: ", num);
        Log::Info("敌人死亡数量：", static_cast<std::int32_t>(fallen.size()));
        Log::Info("敌人死亡数量：", IsRoundOver() ? "True" : "False");
    }
    ServerBattleManager& driver = ServerBattleManager::Instance();
    const bool allGone = std::all_of(list.begin(), list.end(),
                                     [](const EnemyPtr& e) { return e->getHp() < 1 || e->isDead(); });
    if (fallen.empty()) {
        driver.humanRoundEnd(num);
        driver.enemyRound(num);
    } else if (allGone) {
        if (Log::ShowLog) Log::Info("======================>地块撞击完成; num:", num, ", endRoundNum:", endRoundNum);
        driver.humanRoundEnd(num);
        // Each fallen enemy completes the death context once, so the enemies' round is asked once
        // per fallen enemy; only the first of these changes the wave or ends the battle.
        DeathJoin deaths(driver, num);
        for (ServerBattleEnemy* e : fallen) {
            deaths.addAmount(1);
            if (e->hasPlayedDead) {
                deaths.doCallBack();
            } else {
                e->hasPlayedDead = true;
                e->kill(&deaths);
            }
        }
    } else {
        driver.humanRoundEnd(num);
        for (ServerBattleEnemy* e : fallen) e->kill(nullptr);
        driver.enemyRound(num);
    }
    ++endRoundNum;
}
