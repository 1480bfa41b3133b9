// The buff operations of the unit base: adding, replacing and stacking, counting down, per-round
// effects, silence marks and clearing.
#include <algorithm>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/ImpactType.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfImpact.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

namespace {

// CountBuffEffect uses this to decide whether a hurt movie is due and buffEffect to pick the
// damage branch, so a new damage type belongs here. The EXTRA_LASTHURT test is a range and takes
// in every value between its two ends.
bool IsRoundDamage(std::int32_t type) {
    return type == ImpactType::LAST_HURT || type == ImpactType::LAST_HURT_ADD || type == ImpactType::TALENTS_Wound_70 ||
           (type >= ImpactType::EXTRA_LASTHURT_1 && type <= ImpactType::EXTRA_LASTHURT_5) ||
           type == ImpactType::DAMAGE_PERCENT_MAX;
}

// v = -num, plus trunc(rate x caster's attack / 100) when the rate is positive.
std::int32_t LastHurtValue(const BattleBuff& b) {
    // Num is negative for damage: Num -50, rate 30 and a caster's attack of 200 give 50 + 60 =
    // 110.
    std::int32_t v = BattleMath::Sub32(0, b.Num());
    if (b.Rate() > 0)
        v = BattleMath::Add32(v, BattleMath::Trunc(static_cast<float>(BattleMath::Mul32(b.Rate(), b.GetStartAtk())) / 100.0f));
    return v;
}

}  // namespace

// Appends the buff's sn, level, caster's attack and attacked count to the unit prefix, in one
// layout for both adding and removing.
void BattleHuman::LogBuff(bool added, const BattleBuff& b) {
    std::vector<std::int32_t> entry = LogHead();
    entry.insert(entry.end(), {b.getConf().sn, b.getLevel(), b.GetStartAtk(), b.GetAttackedNum()});
    BattleServerModel::Instance().SetBattleResultLog(added ? BattleLogType::AddBuff : BattleLogType::RemoveBuff, entry);
    Debug([&] { return Describe() + (added ? " add buff " : " remove buff ") + std::to_string(b.getConf().sn); });
}

// The new buff is logged before the ones it replaces, so the log shows the add entry first and the
// remove entries after it.
void BattleHuman::addBuff(const BattleBuffPtr& b) {
    LogBuff(true, *b);
    _attackBattleBuff = nullptr;
    _attacktedBattleBuffs.clear();
    AddbuffId = 0;
    const ConfImpact& row = b->getConf();
    // Group 0 replaces nothing, so such buffs can stand side by side. In any other group the new
    // buff pushes out every member, whatever its sn.
    if (row.buffGroup != 0) {
        for (std::size_t i = 0; i < buffs.size();) {
            // A copy of the pointer: after the erase below, a reference into the vector would name
            // the next buff.
            const BattleBuffPtr e = buffs[i];
            if (e->getConf().buffGroup == row.buffGroup) {
                if (e->getConf().sn == row.sn) {
                    // Only the same sn stacks, and the new buff carries the sum on: with buffAdd
                    // 3, an old count of 2 and a new count of 1 make 3.
                    if (row.buffAdd == 4) b->AddValue(BattleMath::Add32(b->AddValue(), e->AddValue()));
                    if (row.buffAdd == 3) b->AddNumber(BattleMath::Add32(b->AddNumber(), e->AddNumber()));
                }
                ClearSilenceBuffCount(e);
                buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
                LogBuff(false, *e);
                CheckAttckBuff(e);
                continue;
            }
            CheckAttckBuff(e);
            ++i;
        }
    }
    // Remembers the combo in which the wound landed on an enemy; Talent70Sucess compares it with
    // the current one.
    if (IsEnemy && row.type == ImpactType::TALENTS_Wound_70) Talent_70_comboNum = UnitHooks::ComboNum();
    AddbuffId = row.sn;
    // Only the flag is set here. AddBuffEffect counts the mark and shows this flag for a silence
    // buff, so it has to come after addBuff.
    if (row.type == ImpactType::SILENCE_BUFF) _silence = true;
    CheckAttckBuff(b);
    buffs.push_back(b);
    if (row.buffType == BattleConstants::BUFF_TYPE_SCREEN) AddHideCatchBuff(b);
}

// Chooses the buffs that count attacks: mode 1 fills the single slot for attacks made, where the
// latest wins, and mode 2 joins the list for hits taken, once per buff. Other modes are not
// tracked.
void BattleHuman::CheckAttckBuff(const BattleBuffPtr& buff) {
    const std::int32_t mode = buff->getConf().buffAdd;
    if (mode == 1) {
        _attackBattleBuff = buff;
    } else if (mode == 2 &&
               std::find(_attacktedBattleBuffs.begin(), _attacktedBattleBuffs.end(), buff) == _attacktedBattleBuffs.end()) {
        _attacktedBattleBuffs.push_back(buff);
    }
}

// Counts hits, not damage: a hit of 1 weighs as much as one of 1000.
void BattleHuman::AddHurtBuffNum(std::int32_t) {
    for (const BattleBuffPtr& b : _attacktedBattleBuffs) b->AddAttackedNum();
}

void BattleHuman::AddAttkBuffNum() {
    if (_attackBattleBuff) _attackBattleBuff->AddAttackNum();
}

// Keeps one entry per sn, the newest, and moves it to the end.
void BattleHuman::AddHideCatchBuff(const BattleBuffPtr& b) {
    const std::int32_t sn = b->getConf().sn;
    std::erase_if(buffsScreenCatch, [sn](const BattleBuffPtr& e) { return e->getConf().sn == sn; });
    buffsScreenCatch.push_back(b);
}

// Takes a round off the buffs of one side only: with AtkHuman true, those whose IsEnemy is false.
// Expired ones are removed, and the icon row is refreshed once at the end however many went.
void BattleHuman::countBuff(bool AtkHuman) {
    bool expired = false;
    for (std::size_t i = 0; i < buffs.size();) {
        const BattleBuffPtr b = buffs[i];
        if (b->IsEnemy() == AtkHuman) {
            ++i;
            continue;
        }
        b->reduceRound();
        if (!b->isExpired()) {
            ++i;
            continue;
        }
        expired = true;
        buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
        ClearBuffEffect(b);
        // Both trackers have to let go of the expired buff, or later attacks and hits would go on
        // counting on it.
        if (_attackBattleBuff == b) _attackBattleBuff = nullptr;
        std::erase(_attacktedBattleBuffs, b);
        LogBuff(false, *b);
    }
    if (expired) refreshBuffUI();
}

void BattleHuman::MinionBuffEffect() {
    const std::size_t count = MinionList.size();
    // A skill may change the list while it is walked: the loop makes no more turns than there were
    // minions at the start, and the second bound keeps the index valid when the list shrinks.
    for (std::size_t i = 0; i < count && i < MinionList.size(); ++i) {
        BattleHuman* m = MinionList[i];
        if (m->hp > 0 && m->skillId > 0) UnitHooks::MinionSkillAttack(*m);
    }
}

// Minions act first, then each buff takes effect. The damage of all buffs shares a single
// HurtMovie at the end, so several wounds in one round lead to one death check.
void BattleHuman::CountBuffEffect() {
    MinionBuffEffect();
    bool damaged = false;
    for (const std::vector<BattleBuffPtr>* list : {&buffs, &mazeBuffs}) {
        // A per-round effect may kill the holder and drop its buffs: walk a copy.
        const std::vector<BattleBuffPtr> walk = *list;
        for (const BattleBuffPtr& b : walk) {
            // Set by the buff's type alone, so the movie also runs when the damage came to 0.
            if (IsRoundDamage(b->getType())) damaged = true;
            buffEffect(b);
        }
    }
    // KillNoMovie goes in as the first-death action, so HurtMovie runs it just before kill, and
    // only if hp is at zero and no death has been played yet.
    if (damaged) HurtMovie(nullptr, [this] { KillNoMovie(); }, nullptr, nullptr);
}

// Applies one round of a buff: damage, power or healing. Other types fall through without effect.
// Hit points and power change at once, and the view is told separately.
void BattleHuman::buffEffect(const BattleBuffPtr& b) {
    const ConfImpact& row = b->getConf();
    const std::int32_t type = row.type;
    if (IsRoundDamage(type)) {
        std::int32_t v = 0;
        if (type == ImpactType::LAST_HURT) {
            v = LastHurtValue(*b);
        } else if (type == ImpactType::LAST_HURT_ADD) {
            v = LastHurtValue(*b);
            if (b->AddNumber() > 1) {
                // data1 is the step for each stack after the first and data2 its lower limit;
                // negative values add damage. With data1 -20 and data2 -50, three stacks give -40
                // and add 40 damage, while five give -80, which is held at -50 and adds 50.
                std::int32_t a = BattleMath::Mul32(row.data1, b->AddNumber() - 1);
                if (a < row.data2) a = row.data2;
                v = BattleMath::Sub32(v, a);
            }
        } else if (type == ImpactType::DAMAGE_PERCENT_MAX) {
            // The rate is a share of the holder's maximum hp, not of the caster's attack: Num 0,
            // rate 5 and a maximum of 2000 give 100. The product is 64-bit because hit points are.
            v = BattleMath::Sub32(0, b->Num());
            if (b->Rate() > 0)
                v = BattleMath::Add32(
                    v, BattleMath::Trunc(static_cast<float>(BattleMath::Mul64(b->Rate(), BattleUtils::getMaxHp(*this))) /
                                         100.0f));
        } else if (type == ImpactType::TALENTS_Wound_70) {
            // The stacked total, which addBuff sums up when buffAdd is 4.
            v = b->AddValue();
        } else {
            v = LastHurtValue(*b);
            // The extra is a percentage on top of the damage: 200 with an extra of 25 becomes 250.
            // Zero or less changes nothing.
            const std::int32_t e = BattleUtils::GetElementExtraLastHurt(row, getRelation());
            if (e > 0) v = BattleMath::Mul32(v, BattleMath::Add32(e, 100)) / 100;
        }
        std::int32_t realDamage = 0;
        // hurt ignores a value of 0 or less, and realDamage then stays 0.
        hurt(v, realDamage);
        const bool wound = type == ImpactType::TALENTS_Wound_70;
        const std::int32_t hitTime = row.cutTime.empty() ? 0 : row.cutTime[0];
        const std::string icon = row.buffIcon;
        // hp has already changed; only the display waits. The view is looked up when the timer
        // fires, so a unit that has lost its view by then is skipped. The callback holds this, so
        // the unit has to live until then.
        Framework::Util::TimeUtil::SetTimeOut(0.16f, [this, b, wound, v, realDamage, hitTime, icon] {
            if (IBattleUnit* ui = GetUI()) ui->buffHurt(realDamage, wound ? b->AddValue() : v, nullptr, icon, hitTime);
        });
    } else if (type == ImpactType::LAST_POWER) {
        // The same amount as the POWER impact: the rate's share of the bar in single precision.
        float p = static_cast<float>(b->Num());
        // Num 5, rate 10 and a bar of 200 give 25. The sign then decides between gain and loss,
        // and only a gain passes through getAddPower.
        if (b->Rate() > 0) p += static_cast<float>(BattleMath::Mul32(b->Rate(), maxPower)) / 100.0f;
        if (p > 0) {
            addPower(BattleUtils::getAddPower(*this, p));
            addPowerMovie(0);
        } else {
            reducePower(BattleMath::Trunc(-p));
            reducePowerMovie();
        }
    } else if (type == ImpactType::LAST_RECOVER) {
        // recover may change the amount when healing is stolen, so the view shows real and not
        // amount. The action it returns is played here.
        const std::int32_t amount = BattleUtils::getCureMax(*this, *b);
        std::int32_t real = 0;
        EventHelper::Instance.Do(recover(amount, real));
        if (IBattleUnit* ui = GetUI()) ui->skillRecover(real, 20, nullptr, row.buffIcon, 0);
    }
}

// DAMAGE_POWER_FULL counts only while the power bar is full at the moment of the call; the other
// two count regardless of power.
bool BattleHuman::IsCountedSilence(const BattleBuff& buff) const {
    const std::int32_t t = buff.getType();
    return t == ImpactType::LIMIT_POWER || t == ImpactType::SILENCE_BUFF ||
           (t == ImpactType::DAMAGE_POWER_FULL && isFullPower());
}

// Raises the mark count and turns the silence display on. A null buff is reported and ignored.
void BattleHuman::AddBuffEffect(const BattleBuffPtr& buff) {
    if (!buff) {
        engine::EngineLog::Error("AddBuffEffect without a buff on " + Describe());
        return;
    }
    if (!IsCountedSilence(*buff)) return;
    AddSiliceBuffUINum();
    ShowSilenceUI(buff->getType() == ImpactType::SILENCE_BUFF ? _silence : true);
    Debug([&] {
        return Describe() + " silence mark " + std::to_string(buff->getType()) + " count " + std::to_string(SiliceUiNum);
    });
}

void BattleHuman::ClearBuffEffect(const BattleBuffPtr& buff) {
    if (!IsCountedSilence(*buff)) return;
    if (buff->getType() == ImpactType::SILENCE_BUFF) _silence = false;
    RemoveSiliceBuffUINum();
    // The display goes off with the last mark: with two marks, clearing the first leaves it on.
    if (!IsSiliceUI()) ShowSilenceUI(false);
    Debug([&] {
        return Describe() + " silence mark off " + std::to_string(buff->getType()) + " count " + std::to_string(SiliceUiNum);
    });
}

void BattleHuman::ClearSilenceBuffCount(const BattleBuffPtr& buff) {
    // The view is not told and silence stays set: the server replays it so.
    if (IsCountedSilence(*buff)) RemoveSiliceBuffUINum();
}

// Removes every buff of one buffType. The attack trackers are emptied first and rebuilt from the
// survivors in the same pass, so none of them keeps a removed buff.
void BattleHuman::ClearByBuffType(std::int32_t buffType) {
    _attackBattleBuff = nullptr;
    _attacktedBattleBuffs.clear();
    for (std::size_t i = 0; i < buffs.size();) {
        const BattleBuffPtr b = buffs[i];
        if (b->getConf().buffType == buffType) {
            buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
            ClearBuffEffect(b);
            LogBuff(false, *b);
            continue;
        }
        CheckAttckBuff(b);
        ++i;
    }
}

void BattleHuman::clearBuff() { ClearByBuffType(BattleConstants::BUFF_TYPE_BUFF); }
void BattleHuman::clearDebuff() { ClearByBuffType(BattleConstants::BUFF_TYPE_DEBUFF); }

// Takes out at most one buff per list, the first of that type. It writes no log entry and leaves
// the silence marks alone.
void BattleHuman::ClearBuffWithType(std::int32_t type) {
    for (std::vector<BattleBuffPtr>* list : {&buffs, &buffsScreenCatch}) {
        auto it = std::find_if(list->begin(), list->end(), [type](const BattleBuffPtr& b) { return b->getType() == type; });
        if (it != list->end()) list->erase(it);
    }
}

// True while the combo is still the one stored by addBuff; ClearTalent70State puts -1 in its
// place.
bool BattleHuman::Talent70Sucess() const { return Talent_70_comboNum == UnitHooks::ComboNum(); }

// Goes by buffType2, whereas clearBuff and clearDebuff go by buffType, so this count need not
// match what they remove.
std::int32_t BattleHuman::GetGoodBuffCount() const {
    return static_cast<std::int32_t>(std::count_if(buffs.begin(), buffs.end(), [](const BattleBuffPtr& b) {
        return b->getConf().buffType2 == BattleConstants::BUFF_TYPE_BUFF;
    }));
}

// Icons follow the order of buffs, and two buffs with the same icon give two entries.
std::vector<std::string> BattleHuman::BuffIconNames() const {
    std::vector<std::string> icons;
    for (const BattleBuffPtr& b : buffs) {
        const ConfImpact& row = b->getConf();
        if (!row.buffIcon.empty() && row.hide != 1 && row.buffType != BattleConstants::BUFF_TYPE_FAMILY)
            icons.push_back(row.buffIcon);
    }
    return icons;
}
