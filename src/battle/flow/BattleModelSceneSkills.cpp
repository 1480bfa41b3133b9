/*
 * Groups heroes and enemies into families and applies the family passives, runs the minions'
 * attack chain, charges and fires the alliance skill, and casts the season and maze skills. Minion
 * attacks form a chain: one minion is taken from a shared list, its cast is played, and the cast's
 * completion callback starts the next. When the heroes' chain ends, the alliance power is charged
 * and BattleManager is moved on to the enemy round. Family, alliance, season and maze skills go
 * through AllianceBattleSkill without a caster, while minions use HeroBattleSkill.
 */
#include <algorithm>
#include <utility>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/skills/AllianceBattleSkill.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/BattleMinionData.h"
#include "config/rules/SceneSkillCountdown.h"
#include "config/tables/ConfAllianceWarEnergy.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"
#include "state/ApplicationModel.h"

// Families, minions and the alliance, season and maze skills: the actors of a battle that are no
// hero's skill and no troop.

namespace {
using FamilyDic = std::vector<std::pair<std::int32_t, std::vector<BattleHuman*>>>;

// Linear lookup on a vector keeps the families in order of first appearance, so passives are
// applied in slot order. Units of families 3, 5, 3 give two entries: 3 with two members, then 5
// with one.
void addMember(FamilyDic& dic, std::int32_t family, BattleHuman* unit) {
    for (auto& [id, members] : dic)
        if (id == family) {
            members.push_back(unit);
            return;
        }
    dic.push_back({family, {unit}});
}

// A family that was not collected counts as 0, so callers need no separate existence check.
std::int32_t membersOf(const FamilyDic& dic, std::int32_t family) {
    for (const auto& [id, members] : dic)
        if (id == family) return static_cast<std::int32_t>(members.size());
    return 0;
}

// An enemy built from a hero row takes that row's family even if it also has a monster row. 0
// means no family, which UpdateEnemyFamily filters out.
std::int32_t familyOf(const BattleEnemy& e) {
    if (e.confHero) return e.confHero->family;
    return e.confMonster ? e.confMonster->family : 0;
}
}  // namespace

// --- families -------------------------------------------------------------------------------

void BattleModel::UpdateHeroFamily() {
    // Cleared before the switch is asked, so with families off CheckHeroFamilyNum answers 0
    // instead of the count from an earlier update.
    FamilyTeamHeroDic.clear();
    if (!BattleServerModel::Instance().HasFamily()) return;
    for (const auto& h : heros)
        if (h && h->confHero && h->confHero->family > 0) addMember(FamilyTeamHeroDic, h->confHero->family, h.get());
    for (const auto& [family, members] : FamilyTeamHeroDic) {
        // A lone member gets no passive, but its entry stays in the dictionary and
        // CheckHeroFamilyNum still reports 1 for it.
        if (members.size() < 2) continue;
        const auto count = static_cast<std::int32_t>(members.size());
        for (BattleHuman* member : members) {
            if (auto* hero = dynamic_cast<BattleHeroData*>(member)) hero->RefreshFamilyIcon();
            UseFamilySkill(family, *member, count);
        }
    }
}

void BattleModel::UpdateEnemyFamily() {
    FamilyTeamEnemyDic.clear();
    // The enemy side has its own switch in ApplicationModel; the heroes' side asks
    // BattleServerModel, so one side can have families while the other has none.
    if (!ApplicationModel::Instance().FamilySwitch()) return;
    for (const auto& e : enemies) {
        const std::int32_t family = e ? familyOf(*e) : 0;
        if (family >= 1) addMember(FamilyTeamEnemyDic, family, e.get());
    }
    for (const auto& [family, members] : FamilyTeamEnemyDic) {
        if (members.size() < 2) continue;
        for (BattleHuman* member : members) UseFamilySkill(family, *member, static_cast<std::int32_t>(members.size()));
    }
}

// Applies the family's passive to one member. The skill level is count - 1: two members cast it at
// level 1, three at level 2. A family without a config row is skipped.
void BattleModel::UseFamilySkill(std::int32_t family, BattleHuman& target, std::int32_t count) {
    if (family < 1) return;
    const auto& row = ConfFamily::Get(family);
    if (!row) return;
    auto cast = std::make_shared<AllianceBattleSkill>(this, ConfSkill::Get(row->passiveSkillId1), nullptr, nullptr,
                                                      target.IsEnemy, count - 1);
    // The cast is applied straight to this member and its result is not played.
    cast->doEffect(&target);
}

std::int32_t BattleModel::CheckHeroFamilyNum(std::int32_t family) const { return membersOf(FamilyTeamHeroDic, family); }

std::int32_t BattleModel::CheckEnemyFamilyNum(std::int32_t family) const {
    return membersOf(FamilyTeamEnemyDic, family);
}

// --- minions --------------------------------------------------------------------------------

std::vector<BattleHuman*> BattleModel::GetHeroMinions() const {
    // Collects the minions of living heroes in slot order; a hero at 0 hp takes its minions out of
    // the list. The pointers are borrowed from the units.
    std::vector<BattleHuman*> list;
    for (const auto& h : heros)
        if (h && h->getHp() > 0) list.insert(list.end(), h->MinionList.begin(), h->MinionList.end());
    return list;
}

std::vector<BattleHuman*> BattleModel::GetEnemyMinions() const {
    std::vector<BattleHuman*> list;
    for (const auto& e : enemies)
        if (e && e->getHp() > 0) list.insert(list.end(), e->MinionList.begin(), e->MinionList.end());
    return list;
}

// Plays at most one strike per call and returns; the strike's callback calls in again with the
// same list, which is shared so that it outlives this call. The end action runs when the list is
// used up, the round is over or no hero is left alive.
void BattleModel::MinionsAttack(std::shared_ptr<std::vector<BattleHuman*>> list, Action end) {
    while (true) {
        if (list->empty() || IsRoundOver() || !IsHaveAliveHero()) {
            EventHelper::Instance.Do(end);
            return;
        }
        // Taken off the list before the cast, so that a callback that fires early already
        // continues with the following minion.
        BattleHuman* m = list->front();
        list->erase(list->begin());
        // The callback may fire after the model is gone. The token is tested before the captured
        // model pointer is used, and in that case the chain simply stops.
        auto next = [this, alive = AliveToken(), list, end] {
            if (!alive.expired()) MinionsAttack(list, end);
        };
        auto cast = std::make_shared<HeroBattleSkill>(this, ConfSkill::Get(m->commonSkillId), m, 1, next, true, 0);
        // A null result means there is nothing to play, and the loop goes on to the next minion
        // without deepening the call stack.
        if (auto played = cast->doEffect(nullptr, 0)) {
            auto* minion = dynamic_cast<BattleMinionData*>(m);
            // Holding the cast by value keeps it alive until the minion's attack action gets round
            // to calling this.
            auto blow = [played, minion] {
                played->playEffect();
                if (minion) minion->AttackEndAction(nullptr);
            };
            if (minion) {
                minion->AttackAction(blow);
            } else {
                blow();
            }
            return;
        }
    }
}

void BattleModel::HeroMinionAttack() {
    // The list is a snapshot: minions that appear while the chain is running do not join it.
    MinionsAttack(std::make_shared<std::vector<BattleHuman*>>(GetHeroMinions()), [this] { HeroMinionAttackCallBack(); });
}

// The power is charged first, so the count of living enemies is taken before the enemy round
// begins. The human round is then closed before the enemy one opens.
void BattleModel::HeroMinionAttackCallBack() {
    AddAllianceSkillPower();
    BattleManager& manager = BattleManager::Instance();
    manager.humanRoundEnd(0);
    manager.enemyRound({std::any(), std::any(std::int32_t{0})});
}

// --- the alliance skill ---------------------------------------------------------------------

void BattleModel::AddAllianceSkillPower() {
    const auto state = ConfAllianceWarEnergy::Charge(AllianceSkillId, curAllianceSkillPower, GetAliveEnemyNum());
    // Readiness is refreshed even when the power did not move; the slider below is redrawn just on
    // a change.
    IsCanAllianceSkill = state.ready;
    if (state.power == curAllianceSkillPower) return;
    curAllianceSkillPower = state.power;
    if (battleScene) battleScene->UpdateAllianceBattleSlidder(curAllianceSkillPower, AllianceSkillMaxPower);
}

void BattleModel::ClearAllianceSkillPower() {
    curAllianceSkillPower = 0;
    if (battleScene) battleScene->ClearAllianceBattleSlider();
}

// An id below 1 means there is no skill to cast, and the callback runs at once so that the
// caller's sequence is not left waiting.
void BattleModel::AllinceSkillAttack(std::int32_t id, Action callBack) {
    if (id < 1) {
        EventHelper::Instance.Do(callBack);
        return;
    }
    // The charge is emptied before the cast is built, so effects set off by the cast already see a
    // power of 0.
    ClearAllianceSkillPower();
    auto cast = std::make_shared<AllianceBattleSkill>(this, ConfSkill::Get(id), nullptr, std::move(callBack), true, 1);
    if (auto played = cast->doEffect(nullptr)) played->playEffect();
}

void BattleModel::S2RoundSkillAttack(std::int32_t id, Action callBack) { AllinceSkillAttack(id, std::move(callBack)); }

void BattleModel::S2StartSkillAttack(std::int32_t id, Action callBack) { AllinceSkillAttack(id, std::move(callBack)); }

// --- season and maze skills -----------------------------------------------------------------

namespace {
// A scene skill's cast that plays no view of its own: the season skills change the battle and
// their effect shows on the units.
void castQuietly(BattleModel* model, std::int32_t skillId) {
    std::make_shared<AllianceBattleSkill>(model, ConfSkill::Get(skillId), nullptr, nullptr, true, 1)->doEffect(nullptr);
}

// Casts the skills in list order, each at its own level, where the season skills are fixed at
// level 1. No callback is passed, so nothing here waits for one view to finish before starting the
// next.
void castMazeSkills(BattleModel* model, const std::vector<msg::DMazeSkill>& skills) {
    for (const auto& skill : skills) {
        auto cast = std::make_shared<AllianceBattleSkill>(model, ConfSkill::Get(skill.skillid()), nullptr, nullptr,
                                                          false, skill.skilllv());
        if (auto played = cast->doEffect(nullptr)) played->playEffect();
    }
}
}  // namespace

void BattleModel::UseS2StartSkill() {
    if (_startSkillId > 0) castQuietly(this, _startSkillId);
}

void BattleModel::UseS2RoundSkill() {
    // The countdown object is temporary: it is rebuilt from the members each time, and its new
    // reading has to be written back or the turn would not count.
    SceneSkillCountdown countdown(_roundSkillId, _s2MaxPower, _s2CurPower);
    const bool cast = countdown.OnTurnStart();
    // An unchanged reading ends the step here, before the slider and the cast.
    if (countdown.Current() == _s2CurPower) return;
    _s2CurPower = countdown.Current();
    if (battleScene) battleScene->UpdateS2Slider(_s2CurPower, _s2MaxPower);
    if (cast) castQuietly(this, _roundSkillId);
}

// Does nothing without a round skill or before the second wave. beginRound calls it after
// nextWave, because it depends on the wave number.
void BattleModel::ResetS2RoundSkill() {
    if (_roundSkillId < 1 || waveAmount < 2) return;
    SceneSkillCountdown countdown(_roundSkillId, _s2MaxPower, _s2CurPower);
    if (countdown.OnWaveStart(waveAmount)) {
        // The round skill was cast in the wave that ended: its effects on the heroes go with it.
        const auto& skill = ConfSkill::Get(_roundSkillId);
        for (const auto& h : heros) {
            if (!h || !skill) continue;
            // Both impact lists of the skill are walked, and the buffs are cleared by the impact's
            // type rather than by its id.
            for (const auto* ids : {&skill->impactFriend, &skill->impactEnemy})
                for (std::int32_t id : *ids)
                    if (const auto& row = ConfImpact::Get(id)) h->ClearBuffWithType(row->type);
        }
    }
    // Written back whether or not the skill had been cast, since the wave start may move the
    // countdown either way.
    _s2CurPower = countdown.Current();
    if (battleScene) battleScene->ResetS2Slider();
}

void BattleModel::UseMazeFStartSkill() { castMazeSkills(this, mazeFSkillIds); }

void BattleModel::UseMazeEStartSkill() { castMazeSkills(this, mazeESkillIds); }
