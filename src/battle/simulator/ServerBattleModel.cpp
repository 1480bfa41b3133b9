/*
 * Sets up a headless battle's state, hands lists, grid and units on from one battle's model to the
 * next, and answers which heroes and enemies still stand. Next makes the model, init or initPvp
 * then sets the level and team, and initHero fills the hero slots from them. Reuse rests on
 * reference counts: a unit goes to a pool for renewal only when the list giving it up is its last
 * holder. The queries return plain addresses or shared pointers to units the model holds, and they
 * test the dead mark, the hit points or both, so they can differ for a unit at 0 that is not yet
 * marked dead.
 */
#include "battle/simulator/ServerBattleModel.h"

#include <algorithm>

#include "battle/flow/BattleHooks.h"
#include "battle/presentation/BattleItem.h"
#include "battle/simulator/BlockAllocator.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerHeroBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/TeamData.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"

namespace {
// On the unit's own class, whose queries the compiler then calls without the table.
template <class Unit>
bool alive(const Unit& h) {
    // Both tests are needed: a unit whose hit points have run out stops counting as alive even
    // before it is marked dead.
    return !h.isDead() && h.getHp() > 0;
}
}  // namespace

bool ServerBattleModel::current() const { return ServerBattleManager::Instance().battleInfo.get() == this; }

bool ServerBattleModel::Current(const ServerBattleModel* model, std::uint32_t serial) {
    // The address is compared first, so a pointer left over from a battle that is gone is never
    // read through; the number then tells apart two models that had the same address in turn.
    return ServerBattleManager::Instance().battleInfo.get() == model && model->serial_ == serial;
}

// ---------------------------------------------------------------- set-up

bool ServerBattleModel::HeldElsewhere(const std::shared_ptr<ServerBattleModel>& model) {
    // An empty pointer has a use count of 0 and so counts as held, which also keeps the later
    // tests from reading through it.
    return model.use_count() != 1 || model->stepDepth_ != 0 || model->enemyListsLent_ != 0;
}

// With an aside slot that starts empty and no model held elsewhere, the first battle starts fresh,
// the second also starts with empty lists while the first model goes aside, the third takes the
// first model's lists while the second goes aside, and so on in turn. Without the slot, each
// battle takes over from the last one directly, or takes only its pools when that model is still
// held.
std::shared_ptr<ServerBattleModel> ServerBattleModel::Next(const std::shared_ptr<ServerBattleModel>& last,
                                                           std::shared_ptr<ServerBattleModel>* aside) {
    // The model's block is one an earlier battle left.
    auto next = std::allocate_shared<ServerBattleModel>(BlockAllocator<ServerBattleModel>{});
    if (!last) return next;
    // With a model kept aside, two sets of lists take turns: the new model takes those aside once
    // nothing else holds them, and the last model goes aside in their place, so that a battle whose
    // last model is held finds a set that has grown as much as the one in use (the first battle
    // after the first grows its own).
    const bool asideFree = aside && *aside && !HeldElsewhere(*aside);
    // An empty slot also starts the turn: there is nothing to take yet, but the last model is
    // stored there for a later battle.
    const bool turn = aside && (!*aside || asideFree);
    if (HeldElsewhere(last) || turn) {
        // A step or a cast of the last battle may still hold its model, with its lists and units:
        // only the units its pools kept come over, nobody else's. The model aside lets its enemies
        // go with its grid before the pools' held enemies are swept, so that those it held go back
        // to the pool now and not a battle later.
        ServerBattleModel* spare = asideFree ? aside->get() : nullptr;
        if (spare) {
            next->takeLists(*spare);
            spare->selectedEnemy.reset();
        }
        // The first free model going aside keeps its pools too, and the next battle makes its own:
        // the pools then grow with the set that goes on, some 30 allocations fewer in a million
        // battles than when they come over.
        if (spare || HeldElsewhere(last)) next->takePools(*last);
        // Comes after takePools, which assigns over this model's pools and would drop any units
        // retired into them earlier.
        if (spare) next->retireUnits(*spare);
        if (turn) *aside = last;
        return next;
    }
    ServerBattleModel& old = *last;
    // The lists are taken first because the grid, the step records and the attack list may share
    // the old model's enemies. Once they are emptied, an enemy left only in `enemies` has a use
    // count of 1 and can be pooled.
    next->takeLists(old);
    // The last battle's units go to the new model's pools once nothing but the old model holds them.
    old.selectedEnemy.reset();
    next->takePools(old);
    next->retireUnits(old);
    return next;
}

void ServerBattleModel::takeLists(ServerBattleModel& old) {
    // Moving and then clearing hands over the vector's room but none of its contents.
    const auto take = [](auto& to, auto& from) {
        to = std::move(from);
        to.clear();
    };
    // Its cells let the last battle's enemies go now, as that model's end would.
    enemyMap = std::move(old.enemyMap);
    if (enemyMap) enemyMap->clearMap();
    takeStepWork(old);
    afterSteps_ = std::move(old.afterSteps_);
    for (const auto& step : afterSteps_) {
        step->list.clear();
        step->used = false;
    }
    // Needs no clearing: a lent list is emptied when its walk ends, and a model with lists still
    // lent is not taken from.
    enemyLists_ = std::move(old.enemyLists_);
    take(troopSteps_, old.troopSteps_);
    take(spareEnemies_, old.spareEnemies_);
    take(curAtkEnemys, old.curAtkEnemys);
    take(castEvent, old.castEvent);
}

void ServerBattleModel::retireUnits(ServerBattleModel& old) {
    // A hero that something else still holds stays in the old model's slot and is not renewed
    // under its holder.
    for (auto& slot : old.heros)
        if (slot && slot.use_count() == 1) heroPool_.push_back(std::move(slot));
    retireEnemies(old.enemies);
    retireEnemies(old.spareEnemies_);
    // retireEnemies has already emptied this list, so only its room comes over.
    enemies = std::move(old.enemies);
    enemies.clear();
}

void ServerBattleModel::layOutMap(float stageWidth, float stageHeight) {
    // reset drops the laid-out mark, so init writes the place and size of every cell again while
    // keeping the cells' own lists.
    if (enemyMap) enemyMap->reset(nullptr, stageWidth, stageHeight, 0.0f, 0.0f);
    else enemyMap = std::make_unique<ServerBattleMap>(nullptr, stageWidth, stageHeight, 0.0f, 0.0f);
    enemyMap->init();
}

// Sorts each enemy by who holds it: the sole reference goes to the pool, a shared one waits among
// the held enemies. An enemy standing in two lists has a count of 2 at the first meeting and moves
// to the held ones; at the second it is recognised there and its extra reference is dropped by the
// final clear. Its count is then 1, and the next sweep pools it.
void ServerBattleModel::retireEnemies(Enemies& list) {
    for (auto& e : list) {
        if (!e) continue;
        if (e.use_count() == 1) {
            enemyPool_.push_back(std::move(e));
            continue;
        }
        // The same enemy may stand in two of the model's lists.
        const auto same = [&e](const EnemyPtr& kept) { return kept == e; };
        // When the waiting list is full at 16, a further held enemy is simply let go, and its
        // remaining holders decide how long it lives.
        if (heldEnemies_.size() < kHeldEnemiesRoom && std::none_of(enemyPool_.begin(), enemyPool_.end(), same) &&
            std::none_of(heldEnemies_.begin(), heldEnemies_.end(), same))
            heldEnemies_.push_back(std::move(e));
    }
    list.clear();
}

void ServerBattleModel::takePools(ServerBattleModel& old) {
    heroPool_ = std::move(old.heroPool_);
    enemyPool_ = std::move(old.enemyPool_);
    heldEnemies_ = std::move(old.heldEnemies_);
    sweepHeldEnemies();
}

// Pools the enemies whose other holders have let go and closes the gaps in place. With A held, B
// free and C held, A stays at 0, B goes to the pool, C moves to 1 and the list is cut to 2.
void ServerBattleModel::sweepHeldEnemies() {
    heldEnemies_.reserve(kHeldEnemiesRoom);
    std::size_t kept = 0;
    for (auto& e : heldEnemies_) {
        if (e.use_count() == 1) enemyPool_.push_back(std::move(e));
        else if (&heldEnemies_[kept++] != &e) heldEnemies_[kept - 1] = std::move(e);
    }
    heldEnemies_.resize(kept);
}

std::shared_ptr<ServerBattleHeroData> ServerBattleModel::makeHero(const msg::DHero& record,
                                                                  std::shared_ptr<const ConfHero> conf,
                                                                  std::int32_t position) {
    if (heroPool_.empty())
        return std::allocate_shared<ServerBattleHeroData>(BlockAllocator<ServerBattleHeroData>{}, record, std::move(conf),
                                                          position);
    // Moved out before the pop, so the pool keeps no reference that would later make the hero look
    // held.
    std::shared_ptr<ServerBattleHeroData> hero = std::move(heroPool_.back());
    heroPool_.pop_back();
    hero->renew(record, std::move(conf), position);
    return hero;
}

void ServerBattleModel::init(std::int32_t level, std::int32_t team) {
    // The stage has no size yet, so all cells share one place until the map is given its measures
    // and laid out again.
    layOutMap(0.0f, 0.0f);
    enemySkillPoint = {0, 0, 10};
    heroSkillPoint = {0, 0, 0};
    teamId = team;
    levelId = level;
    levelInfo = ConfLevelInfo::Get(level);
    // A missing level row leads to the same empty levelData as a missing data row, so the one test
    // below covers both.
    levelData = levelInfo ? ConfLevelData::Get(levelInfo->battleData) : nullptr;
    if (!levelData) {
        // Every later step reads the level's rows: without them the battle has no waves.
        engine::EngineLog::Error("headless battle: level " + std::to_string(level) + " has no level data");
        waveAmountTotal = 0;
    } else {
        waveAmountTotal = levelData->battleNum;
    }
    CurMoveTroopCount = 0;
    IsComboEnd = true;
    pvpIncreaseDmg = 100;
    IsUseMatchItem = IsFirstMatchAfterUse = false;
    SuperElement = levelInfo ? levelInfo->superElement : 0;
    ReviveNum = 0;
}

void ServerBattleModel::initPvp(std::int32_t team, float stageWidth, float stageHeight) {
    layOutMap(stageWidth, stageHeight);
    enemySkillPoint = {0, 0, 10};
    heroSkillPoint = {0, 0, 0};
    teamId = team;
    // No level rows are looked up here. On a new model levelInfo stays empty, so initHero takes
    // the heroes from the team's record even in a guide battle.
    levelId = 0;
    waveAmountTotal = 1;
    CurMoveTroopCount = 0;
    IsComboEnd = true;
    pvpIncreaseDmg = 100;
    SuperElement = 0;
}

// Reads levelInfo and teamId, so init or initPvp must come first. The old heroes are given up
// before new ones are made, which lets makeHero renew them at once.
void ServerBattleModel::initHero() {
    for (auto& slot : heros) {
        if (!slot) continue;
        slot->clearPower();
        if (slot.use_count() == 1) heroPool_.push_back(std::move(slot));
        // Does nothing to a slot just moved into the pool; for a hero held elsewhere it drops this
        // model's share.
        slot.reset();
    }
    const bool guide = BattleHooks::IsLocalGuideBattle();
    // The guide battle plays with the level's fixed team at starting values, each id serving as
    // both configuration id and record id.
    if (guide && levelInfo && !levelInfo->heroTeam.empty()) {
        std::size_t i = 0;
        for (const std::int32_t id : levelInfo->heroTeam) {
            if (i >= heros.size()) break;
            msg::DHero record;
            record.set_confid(id);
            record.set_id(id);
            record.set_exp(0);
            record.set_level(1);
            record.set_rank(1);
            record.set_skilllevel(1);
            if (auto conf = ConfHero::Get(id)) heros[i] = makeHero(record, std::move(conf), static_cast<std::int32_t>(i + 1));
            // Advances even when the id has no configuration, so the others keep their places: if
            // the second of three ids is unknown, slots 0 and 2 are filled, with positions 1 and
            // 3.
            ++i;
        }
    } else {
        // The team's slots straight from its record, without a list of them.
        const TeamData& team = EditTeamNewModel::Instance().GetTeamData(teamId);
        for (std::size_t i = 0; i < heros.size(); ++i) {
            // Team positions count from 1 and slots from 0. A position without a hero or without
            // its configuration leaves the slot empty, which is why the hero walks test for null.
            const auto hero = team.GetHeroData(static_cast<std::int32_t>(i + 1));
            if (!hero || !hero->ConfHero) continue;
            heros[i] = makeHero(hero->Dhero, hero->ConfHero, static_cast<std::int32_t>(i + 1));
        }
    }
    // A separate pass, because initNear is given the whole array: called while the slots were
    // being filled, it would find the later ones still empty.
    for (std::size_t i = 0; i < heros.size(); ++i)
        if (heros[i]) heros[i]->initNear(i, heros);
}

// ---------------------------------------------------------------- queries

ServerBattleModel::HeroSnapshot ServerBattleModel::aliveHeroSnapshot() const {
    HeroSnapshot out;
    for (const auto& h : heros)
        if (h && alive(*h)) out.at[out.count++] = h.get();
    return out;
}

ServerBattleModel::Heroes ServerBattleModel::getAliveHeros() const {
    const HeroSnapshot alive = aliveHeroSnapshot();
    return Heroes(alive.begin(), alive.end());
}

std::vector<BattleHuman*> ServerBattleModel::getAliveHerosHuman() const {
    std::vector<BattleHuman*> out;
    aliveHerosHuman(out);
    return out;
}

void ServerBattleModel::aliveHerosHuman(std::vector<BattleHuman*>& out) const {
    out.clear();
    for (const auto& h : heros)
        if (h && alive(*h)) out.push_back(h.get());
}

ServerBattleModel::Heroes ServerBattleModel::getAllHeros() const {
    Heroes out;
    for (const auto& h : heros)
        if (h) out.push_back(h.get());
    return out;
}

ServerBattleModel::Heroes ServerBattleModel::getDeadHeros() const {
    Heroes out;
    for (const auto& h : heros)
        if (h && (h->isDead() || h->getHp() < 1)) out.push_back(h.get());
    return out;
}

ServerBattleModel::Heroes ServerBattleModel::getHerosByRelation(std::int32_t relation) const {
    Heroes out;
    for (const auto& h : heros)
        if (h && h->getRelation() == relation) out.push_back(h.get());
    return out;
}

// Picks living heroes of the given relation whose power can still change: one at 3 of 5 is listed,
// one at 5 of 5 is not.
ServerBattleModel::Heroes ServerBattleModel::getAddPointHero(std::int32_t relation) const {
    Heroes out;
    for (const auto& h : heros)
        if (h && h->getRelation() == relation && alive(*h) && h->power != h->maxPower) out.push_back(h.get());
    return out;
}

// The source loses its owner, so only the new handle gives the list back; otherwise one loan would
// be counted down twice.
ServerBattleModel::EnemyList::EnemyList(EnemyList&& other) noexcept : owner_(other.owner_), list_(other.list_) {
    other.owner_ = nullptr;
}

ServerBattleModel::EnemyList::~EnemyList() {
    if (!owner_) return;
    list_->clear();
    --owner_->enemyListsLent_;
}

// Lending works as a stack, with the count as the next free place, so walks must end in the
// reverse order of their start. An outer walk has list 0 and one begun inside it list 1; when the
// inner one ends, the next gets list 1 again.
ServerBattleModel::EnemyList ServerBattleModel::lendEnemyList() const {
    // The lists sit behind their own pointers, so growing the outer vector does not move one that
    // is already lent.
    if (enemyListsLent_ == enemyLists_.size()) enemyLists_.push_back(std::make_unique<EnemyRefs>());
    return EnemyList(*this, *enemyLists_[enemyListsLent_++]);
}

ServerBattleModel::EnemyList ServerBattleModel::aliveEnemyList() const {
    EnemyList out = lendEnemyList();
    // Unlike the hero slots, entries here are read without a null test, so nothing may put an
    // empty pointer into `enemies`.
    for (const auto& e : enemies)
        if (alive(*e)) out.list().push_back(e.get());
    return out;
}

bool ServerBattleModel::fullPower(const ServerBattleEnemy& e) {
    return !e.isDead() && e.getHp() != 0 && e.isFullPower() && !e.silence();
}

ServerBattleModel::Enemies ServerBattleModel::getAliveEnemies() const {
    Enemies out;
    for (const auto& e : enemies)
        if (alive(*e)) out.push_back(e);
    return out;
}

std::vector<BattleHuman*> ServerBattleModel::getAliveEnemiesHuman() const {
    std::vector<BattleHuman*> out;
    aliveEnemiesHuman(out);
    return out;
}

void ServerBattleModel::aliveEnemiesHuman(std::vector<BattleHuman*>& out) const {
    out.clear();
    for (const auto& e : enemies)
        if (alive(*e)) out.push_back(e.get());
}

ServerBattleModel::Enemies ServerBattleModel::getFullPowerEnemies() const {
    Enemies out;
    for (const auto& e : enemies)
        if (fullPower(*e)) out.push_back(e);
    return out;
}

// Goes by hit points alone, where isAllEnemyDead goes by the dead mark alone. An enemy at 0 but
// not yet marked ends the round here while isAllEnemyDead is still false. With no enemies at all
// both are true.
bool ServerBattleModel::IsRoundOver() const {
    for (const auto& e : enemies)
        if (e->getHp() > 0) return false;
    return true;
}

bool ServerBattleModel::IsHaveAliveHero() const {
    for (const auto& h : heros)
        if (h && h->getHp() > 0) return true;
    return false;
}

bool ServerBattleModel::IsHaveAliveEnemies() const {
    for (const auto& e : enemies)
        if (alive(*e)) return true;
    return false;
}

bool ServerBattleModel::isAllEnemyDead() const {
    for (const auto& e : enemies)
        if (!e->isDead()) return false;
    return true;
}

// A chosen enemy that has fallen stays stored but is reported as no target, so callers must expect
// null.
ServerBattleEnemy* ServerBattleModel::getSelectedTarget() const {
    return selectedEnemy && !selectedEnemy->isDead() && selectedEnemy->getHp() != 0 ? selectedEnemy.get() : nullptr;
}

// ---------------------------------------------------------------- small operations

std::shared_ptr<ServerHeroBattleSkill> ServerBattleModel::heroSkillAttack(ServerBattleHeroData& hero,
                                                                          const ConfSkill& skill, Action callBack) {
    // shared_from_this needs a model owned by a shared pointer, as Next makes it; on any other it
    // throws. The target passed on is null when none is chosen or the chosen one has fallen.
    auto cast = ServerHeroBattleSkill::Make(shared_from_this(), &skill, &hero, hero.getSkillLevel(), std::move(callBack),
                                            false);
    return cast->doEffect(getSelectedTarget());
}

void ServerBattleModel::chooseTarget(const EnemyPtr& enemy) {
    // Choosing the same enemy again is silent and changes nothing.
    if (enemy == selectedEnemy) return;
    selectedEnemy = enemy;
    GameButton::SoundManagerPlaySound(7);
}

void ServerBattleModel::clearTarget() {
    // The sound is tested before the reset and played only for a living target, so letting go of a
    // fallen one makes no noise.
    if (selectedEnemy && alive(*selectedEnemy)) GameButton::SoundManagerPlaySound(8);
    selectedEnemy.reset();
}

std::shared_ptr<ItemBattleSkill> ServerBattleModel::itemSkillAttack(BattleItem& it, Action callBack) {
    const auto& row = ConfItem::Get(it.sn);
    // An item without a row asks for skill 0 instead of reading through an empty pointer.
    const auto& skill = ConfSkill::Get(row ? row->skill : 0);
    auto cast = std::make_shared<ItemBattleSkill>(nullptr, skill, &it, std::move(callBack));
    return cast->doEffect(itemTarget);
}

bool ServerBattleModel::itemChooseEnenmy() {
    bool any = false;
    for (const auto& e : enemies)
        if (alive(*e)) {
            e->itemChoose();
            any = true;
        }
    return any;
}

bool ServerBattleModel::itemChooseHero(bool onlyDead, std::int32_t useItemType) {
    bool any = false;
    for (const auto& h : heros) {
        if (!h) continue;
        bool marked = false;
        // The fallen are marked only when the item asks for them, and the living only when it does
        // not, so one call never marks both.
        if (!alive(*h)) marked = onlyDead;
        else if (!onlyDead)
            marked = useItemType == 2 ? h->getPower() != h->getMaxPower()
                     : useItemType == 1 ? h->getHp() != h->getMaxHp()
                                        : true;
        if (!marked) continue;
        h->itemChoose();
        any = true;
    }
    return any;
}

void ServerBattleModel::clearTap() {
    // Goes through the driver's battle, which need not be this model; with no battle there, only
    // the stage is notified.
    if (const auto& model = ServerBattleManager::Instance().battleInfo) model->itemChooseClear();
    // One payload for every battle: held by each model, it cost every new battle three allocations.
    static const std::optional<MsgValues> close{MsgValues{std::any(std::string("close"))}};
    NotificationManager::Instance().NotifyList("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", close);
}

// Does not look at the dead mark, so a unit already killed gets KillNoMovie again at every check
// while its hit points stay below 1.
void ServerBattleModel::CheckHunmanKill() {
    for (const auto& h : heros)
        if (h && h->getHp() < 1) h->KillNoMovie();
    for (const auto& e : enemies)
        if (e->getHp() < 1) e->KillNoMovie();
}

void ServerBattleModel::ReviveAllHero() {
    // Counts calls and not heroes: one revival of the whole team adds 1, even when no slot is
    // filled.
    ++ReviveNum;
    for (const auto& h : heros) {
        if (!h) continue;
        // Living heroes are brought to their maximum too. The hit points are read back after the
        // revival, so the movie gets the value the hero really has then.
        h->revive(h->getMaxHp());
        h->reviveMovie(static_cast<std::int32_t>(h->getHp()));
    }
}
