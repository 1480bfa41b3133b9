/*
 * Keeps a unit's stats, hit points, power, minion line and ghost state, while subclasses supply
 * the view and the death itself. A hit goes through hurt, where the minions absorb damage before
 * the unit's own hp drops. HurtMovie comes afterwards and turns the resulting state into
 * animations and, at zero hp, a call to kill. The two steps share hp, the dead and hurt minion
 * lists and TalentCallBack75, so hurt has to run before HurtMovie. Changes of hp and power made
 * through hurt, recover, addPower and reducePower also write a battle log entry.
 */
#include "battle/units/BattleHuman.h"

#include <algorithm>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/ImpactType.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfImpact.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"
#include "state/TalentModel.h"

namespace {

void Play(const BattleHuman::Action& action) { EventHelper::Instance.Do(action); }

template <class T>
bool Contains(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

BattleHuman::BattleHuman() = default;

// LogUnitChange writes these same three fields by hand, so a change of their order has to be made
// in both places.
std::vector<std::int32_t> BattleHuman::LogHead() const { return {LogSide(), confSn, position}; }

void BattleHuman::LogUnitChange(BattleLogType type, const char* what, std::int32_t amount, std::int32_t after) {
    // LogHead's fields, then the change: every hit and power gain writes one, so no list is made.
    BattleServerModel::Instance().SetBattleResultLog(type, {LogSide(), confSn, position, amount, after});
    Debug([&] { return Describe() + " " + what + " " + std::to_string(amount) + " -> " + std::to_string(after); });
}

// Gives text such as "enemy 101@2" for an enemy with config sn 101 at position 2.
std::string BattleHuman::Describe() const {
    return (LogSide() == LogSideEnemy ? "enemy " : "unit ") + std::to_string(confSn) + "@" + std::to_string(position);
}

// ---------------------------------------------------------------- stats

void BattleHuman::AddEquip() {
    // Adds onto the current values, so a second call would count the equipment twice.
    // AddTalentsBonus and AddTroopBuff scale whatever atk and def hold when they run, so the order
    // of these calls changes the result.
    atk += EquipProperty.EquipAtk;
    def += EquipProperty.EquipDef;
    // Equipment hp raises ReviceAdd; maxHp is left alone.
    ReviceAdd += EquipProperty.EquipHp;
    CritAdd += EquipProperty.EquipCrit;
    PowerAdd += EquipProperty.EquipMana;
}

// Sums the bonuses by kind first and applies them once, so that several rates add up instead of
// compounding.
void BattleHuman::AddTalentsBonus() {
    using S = TalentModel::StatType;
    std::int32_t atkNum = 0, hpNum = 0, defNum = 0, atkRate = 0, hpRate = 0, defRate = 0, reviceRate = 0,
                 powerRate = 0, critRate = 0;
    for (const auto& [key, value] : TalentsAddDictionary) {
        switch (static_cast<S>(key)) {
            case S::AtkNum: atkNum += value; break;
            case S::HpNum: hpNum += value; break;
            case S::DefNum: defNum += value; break;
            // Rates are stored in hundredths of a percent and each entry is truncated on its own:
            // two entries of 150 give 1 + 1 = 2 percent, not 3.
            case S::AtkRate: atkRate += value / 100; break;
            case S::HpRate: hpRate += value / 100; break;
            case S::DefRate: defRate += value / 100; break;
            case S::ReviceAddRate: reviceRate += value / 100; break;
            case S::PowerAddRate: powerRate += value / 100; break;
            case S::CritAddRate: critRate += value / 100; break;
            default: break;
        }
    }
    // The percentage applies before the flat bonus, which is therefore not scaled: atk 200 with
    // rate 10 and number 5 becomes 200 * 110 / 100 + 5 = 225.
    atk = BattleMath::Mul32(atk, 100 + atkRate) / 100 + atkNum;
    def = BattleMath::Mul32(def, 100 + defRate) / 100 + defNum;
    maxHp = maxHp * (100 + hpRate) / 100 + hpNum;
    ReviceAdd += reviceRate;
    PowerAdd += powerRate;
    CritAdd += critRate;
}

// The first three columns are percentages on top of 100, so atk 250 with buff1 20 becomes 300; the
// other three are added as they are. A unit without a row keeps its stats.
void BattleHuman::AddTroopBuff() {
    const ConfBuffUp* row = GetTroopBuffData();
    if (row == nullptr) return;
    atk = BattleMath::Mul32(atk, FULL_PERCENT + row->buff1) / 100;
    def = BattleMath::Mul32(def, FULL_PERCENT + row->buff2) / 100;
    maxHp = maxHp * (FULL_PERCENT + row->buff3) / 100;
    ReviceAdd += row->buff4;
    CritAdd += row->buff5;
    PowerAdd += row->buff6;
}

// ---------------------------------------------------------------- hit points

void BattleHuman::hurt(std::int32_t damage, std::int32_t& realDamage) {
    // Set first, so that a caller reads 0 when the hit is ignored.
    realDamage = 0;
    if (damage <= 0) return;
    if (IsMinion) {
        // A minion's damage always reaches its owner's minion line, from the oldest member.
        if (BattleHuman* owner = GetGodFather()) owner->hurt(damage, realDamage);
        return;
    }
    // Once the talent callback is set, further hits do nothing until PlayGhostToNormal clears it.
    if (TalentCallBack75) return;
    // Holds the whole hit, before the minions take their share; realDamage is what is left for
    // this unit.
    _lastHurtDamge = damage;
    realDamage = MinionHurt(damage);
    HurtOnly(realDamage);
    // A hit that the minions absorb completely still counts as an attack here and is logged with
    // amount 0.
    AddHurtBuffNum(realDamage);
    IsAttcked = true;
    if (TalentsSkillId != 0) TalentCallBack75 = UnitHooks::ReviveTalent(*this);
    // hp has 64 bits but a log entry holds 32-bit values, hence Low32.
    LogUnitChange(BattleLogType::Hurt, "hurt", realDamage, BattleServerModel::Low32(hp));
}

void BattleHuman::HurtOnly(std::int64_t damage) { hp = std::max<std::int64_t>(0, hp - damage); }

// Walks from the back, where the oldest minion stands, and returns the damage that got through.
// With hp 30 (newest) and 20 (oldest), a hit of 35 kills the oldest, leaves the newest at 15 and
// returns 0.
std::int32_t BattleHuman::MinionHurt(std::int32_t damage) {
    for (auto it = MinionList.rbegin(); it != MinionList.rend() && damage > 0; ++it) {
        BattleHuman* m = *it;
        // Strictly greater: a minion whose hp equals the damage dies and passes on 0.
        if (m->hp > damage) {
            m->HurtOnly(damage);
            _hurtMinionList.push_back(m);
            damage = 0;
        } else {
            damage -= static_cast<std::int32_t>(m->hp);
            m->hp = 0;
        }
        if (m->hp <= 0 && !m->isDead()) m->kill(nullptr);
    }
    // Runs by falling index, so that an erase does not shift the entries still to be visited. The
    // dead go to _deadMinionList, where they wait for PlayDeadMinion.
    for (std::size_t i = MinionList.size(); i-- > 0;) {
        BattleHuman* m = MinionList[i];
        if (m->hp <= 0 || m->isDead()) {
            MinionList.erase(MinionList.begin() + static_cast<std::ptrdiff_t>(i));
            if (!Contains(_deadMinionList, m)) _deadMinionList.push_back(m);
        }
    }
    return damage;
}

// At zero hp the first call plays hpZeroOneAction and kills the unit, and later calls play
// hpZeroLoopAction instead; hpZeroAction follows in both cases. callBackAction is played whatever
// the hp.
void BattleHuman::HurtMovie(const Action& hpZeroAction, const Action& hpZeroOneAction, const Action& hpZeroLoopAction,
                            const Action& callBackAction) {
    PlayDeadMinion();
    if (hp <= 0) {
        if (hasPlayedDead) {
            Play(hpZeroLoopAction);
        } else {
            Play(hpZeroOneAction);
            // Set before kill, so that a HurtMovie reached from within kill takes the loop branch
            // and does not kill again.
            hasPlayedDead = true;
            kill(nullptr);
        }
        Play(hpZeroAction);
    }
    PlayGhost();
    Play(callBackAction);
}

// Changes hp at once but only returns the steal action, which the caller has to play. StealHeal
// receives realAddHp and may alter the amount that is healed.
BattleHuman::Action BattleHuman::recover(std::int32_t value, std::int32_t& realAddHp) {
    realAddHp = value;
    Action action;
    const bool steals = std::any_of(buffs.begin(), buffs.end(),
                                    [](const BattleBuffPtr& b) { return b->getType() == ImpactType::STEAL_RECEIVE; });
    if (value > 0 && steals) action = UnitHooks::StealHeal(*this, value, realAddHp);
    recoverNoMivie(realAddHp);
    return action;
}

void BattleHuman::recoverNoMivie(std::int32_t value) {
    hp += value;
    const std::int64_t top = BattleUtils::getMaxHp(*this);
    if (hp > top) hp = top;
    BattleUtils::ResetBuffRound_65(*this);
    // Logs the requested amount, not the part that fitted: at hp 90 with a maximum of 100, a heal
    // of 30 logs 30 and 100.
    LogUnitChange(BattleLogType::Recover, "recover", value, BattleServerModel::Low32(hp));
}

// ---------------------------------------------------------------- power

void BattleHuman::addPower(std::int32_t amount) {
    // These cases return without a log entry. Otherwise the full amount is logged even when the
    // maximum cuts it.
    if (isDead() || hp == 0 || maxPower == 0 || power == maxPower) return;
    power = std::min(BattleMath::Add32(power, amount), maxPower);
    LogUnitChange(BattleLogType::AddPower, "add power", amount, power);
}

void BattleHuman::reducePower(std::int32_t amount) {
    if (power == 0) return;
    // Wrapped as the gain is, so that a loss of INT32_MIN (or one after a wrapped gain) keeps the
    // figure the server replays.
    power = std::max(0, BattleMath::Sub32(power, amount));
    LogUnitChange(BattleLogType::ReducePower, "reduce power", amount, power);
}

void BattleHuman::Effect1Action(std::int32_t addPower) {
    UnitHooks::ShowReviveHeroEffect(*this);
    addPowerMovie(addPower);
}

// ---------------------------------------------------------------- death and revive

void BattleHuman::KillNoMovie() {
    // Acts only at zero hp and does not set dead itself, so until the view's kill does, another
    // call passes the isDead check again.
    if (hp > 0) return;
    hp = 0;
    SiliceUiNum = 0;
    if (isDead()) return;
    Debug([&] { return Describe() + " dies"; });
    // Screen and family buffs survive death. The others are dropped without ClearBuffEffect, which
    // is why the silence mark count is zeroed by hand above.
    std::erase_if(buffs, [](const BattleBuffPtr& b) {
        const std::int32_t t = b->getConf().buffType;
        return t != BattleConstants::BUFF_TYPE_SCREEN && t != BattleConstants::BUFF_TYPE_FAMILY;
    });
    BattleServerModel::Instance().SetBattleResultLog(BattleLogType::Dead, {LogSide(), confSn, position});
}

// Clears the state of the previous life, but leaves power and buffs as they are. The minion lists
// only point to their units; ownedMinions keeps those alive.
void BattleHuman::revive(std::int64_t value) {
    hp = std::min(value, BattleUtils::getMaxHp(*this));
    dead = false;
    _silence = false;
    IsAttcked = false;
    MinionList.clear();
    _deadMinionList.clear();
    _hurtMinionList.clear();
    CurAttackList.clear();
    _lastHurtDamge = 0;
    SiliceUiNum = 0;
    RoundHitReflectNum = 0;
}

// Counts the hits on their way to this unit; CanPlayDeadMovie takes one off per landed hit. After
// three counted hits on a unit with no hp left, it returns false, false, true, so the death waits
// for the last hit.
void BattleHuman::UpdateDeadSkillId(std::int32_t, std::int32_t, BattleHuman* hitH) {
    if (hitH != nullptr) ++_skillHitNum;
}

bool BattleHuman::CanPlayDeadMovie(std::int32_t, BattleHuman*) {
    --_skillHitNum;
    return _skillHitNum <= 0 && hp <= 0;
}

// ---------------------------------------------------------------- minions

void BattleHuman::AddMinion(BattleHuman* minion) { MinionList.insert(MinionList.begin(), minion); }

// Takes out the entry at index 2, the oldest of three, and returns null while there are fewer than
// three. The unit stays alive through ownedMinions.
BattleHuman* BattleHuman::RemoveLastMinion() {
    if (MinionList.size() < 3) return nullptr;
    BattleHuman* third = MinionList[2];
    MinionList.erase(MinionList.begin() + 2);
    return third;
}

// The key is an index into MinionList; one out of range is ignored.
void BattleHuman::RemoveMinion(std::int32_t key) {
    if (key < 0 || static_cast<std::size_t>(key) >= MinionList.size()) return;
    MinionList.erase(MinionList.begin() + key);
}

// Shows what MinionHurt only recorded: new hp for the survivors, then the deaths, then the flash
// of those hurt. Clearing both lists makes each record play once.
void BattleHuman::PlayDeadMinion() {
    for (auto it = MinionList.rbegin(); it != MinionList.rend(); ++it)
        if (IBattleUnit* ui = (*it)->GetUI()) ui->RefreshHp();
    for (auto it = _deadMinionList.rbegin(); it != _deadMinionList.rend(); ++it) UnitHooks::PlayDeadMovie(**it);
    _deadMinionList.clear();
    for (auto it = _hurtMinionList.rbegin(); it != _hurtMinionList.rend(); ++it)
        if (IBattleUnit* ui = (*it)->GetUI()) ui->ShowWhiteColor(0);
    _hurtMinionList.clear();
}

// ---------------------------------------------------------------- ghost state

void BattleHuman::GhostToNormal() {
    if (IBattleUnit* ui = GetUI()) ui->showHurtText("1", DamageUI::recoverSkin, false);
}

void BattleHuman::PlayGhost() {
    if (!IsGhost) Play(TalentCallBack75);
}

// Clearing the callback lets hurt work on this unit again. The flag is reset before GhostToNormal,
// so an override already sees a normal unit.
void BattleHuman::PlayGhostToNormal() {
    if (!IsGhost) return;
    TalentCallBack75 = nullptr;
    IsGhost = false;
    GhostToNormal();
}

// Keeps each attacker once, in order of first attack, until revive empties the list.
void BattleHuman::AddAttackList(BattleHuman* h) {
    if (!Contains(CurAttackList, h)) CurAttackList.push_back(h);
}
