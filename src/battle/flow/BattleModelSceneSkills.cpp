#include <algorithm>
#include <utility>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfAllianceWarEnergy.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"

// Families, minions and the alliance, season and maze skills. The turn cycle needs their joins
// (minion attacks, the alliance power between turns); the skills that no unit casts (family,
// alliance, season and maze skills) come with the scene-skill executor, and until then these
// keep their state and cast nothing.

namespace {
void addMember(std::vector<std::pair<std::int32_t, std::vector<BattleHuman*>>>& dic, std::int32_t family,
               BattleHuman* unit) {
    for (auto& [id, members] : dic)
        if (id == family) {
            members.push_back(unit);
            return;
        }
    dic.push_back({family, {unit}});
}

std::int32_t membersOf(const std::vector<std::pair<std::int32_t, std::vector<BattleHuman*>>>& dic,
                       std::int32_t family) {
    for (const auto& [id, members] : dic)
        if (id == family) return static_cast<std::int32_t>(members.size());
    return 0;
}
}  // namespace

void BattleModel::UpdateHeroFamily() {
    FamilyTeamHeroDic.clear();
    if (!BattleServerModel::Instance().HasFamily()) return;
    for (const auto& h : heros)
        if (h && h->confHero && h->confHero->family > 0) addMember(FamilyTeamHeroDic, h->confHero->family, h.get());
}

void BattleModel::UpdateEnemyFamily() { FamilyTeamEnemyDic.clear(); }

std::int32_t BattleModel::CheckHeroFamilyNum(std::int32_t family) const { return membersOf(FamilyTeamHeroDic, family); }

std::int32_t BattleModel::CheckEnemyFamilyNum(std::int32_t family) const {
    return membersOf(FamilyTeamEnemyDic, family);
}

std::vector<BattleHuman*> BattleModel::GetHeroMinions() const {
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

void BattleModel::MinionsAttack(std::shared_ptr<std::vector<BattleHuman*>> list, Action end) {
    while (true) {
        if (list->empty() || IsRoundOver() || !IsHaveAliveHero()) {
            EventHelper::Instance.Do(end);
            return;
        }
        BattleHuman* m = list->front();
        list->erase(list->begin());
        auto next = [this, alive = AliveToken(), list, end] {
            if (!alive.expired()) MinionsAttack(list, end);
        };
        auto cast = std::make_shared<HeroBattleSkill>(this, ConfSkill::Get(m->commonSkillId), m, 1, next, true, 0);
        if (auto played = cast->doEffect(nullptr, 0)) {
            played->playEffect();
            return;
        }
    }
}

void BattleModel::HeroMinionAttack() {
    MinionsAttack(std::make_shared<std::vector<BattleHuman*>>(GetHeroMinions()), [this] { HeroMinionAttackCallBack(); });
}

void BattleModel::HeroMinionAttackCallBack() {
    AddAllianceSkillPower();
    BattleManager& manager = BattleManager::Instance();
    manager.humanRoundEnd(0);
    manager.enemyRound({std::any(), std::any(std::int32_t{0})});
}

void BattleModel::AddAllianceSkillPower() {
    IsCanAllianceSkill = false;
    if (AllianceSkillId <= 0) return;
    if (IsMaxAllianceSkillPower()) {
        IsCanAllianceSkill = true;
        return;
    }
    const std::int32_t n = GetAliveEnemyNum();
    if (n < 1) return;
    const auto& row = ConfAllianceWarEnergy::Get(n);
    if (!row || row->recovery == 0) return;
    const float share = (1.0f / static_cast<float>(row->recovery)) * 100.0f;
    curAllianceSkillPower = std::min(curAllianceSkillPower + static_cast<std::int32_t>(share), AllianceSkillMaxPower);
}

void BattleModel::ClearAllianceSkillPower() { curAllianceSkillPower = 0; }

void BattleModel::AllinceSkillAttack(std::int32_t id, Action callBack) {
    if (id >= 1) ClearAllianceSkillPower();
    EventHelper::Instance.Do(callBack);
}

void BattleModel::UseS2StartSkill() {}

void BattleModel::UseS2RoundSkill() {}

void BattleModel::ResetS2RoundSkill() {}

void BattleModel::UseMazeFStartSkill() {}

void BattleModel::UseMazeEStartSkill() {}
