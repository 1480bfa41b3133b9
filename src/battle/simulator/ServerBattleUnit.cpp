#include "battle/simulator/ServerBattleUnit.h"

#include <stdexcept>

void ServerBattleUnit::DodgeDamage() { throw std::logic_error("DodgeDamage is not implemented in the headless battle"); }

namespace {
template <class List>
List taken(List& list) {
    List out = std::move(list);
    out.clear();
    list.clear();
    return out;
}

template <class List>
void given(List& to, List& from) {
    if (to.empty()) to.swap(from);
}
}  // namespace

ServerBattleUnit::Lists ServerBattleUnit::takeLists() {
    Lists l;
    l.buffs = taken(buffs);
    l.buffsHide = taken(buffsHide);
    l.buffsScreenCatch = taken(buffsScreenCatch);
    l.mazeBuffs = taken(mazeBuffs);
    l.attacked = taken(_attacktedBattleBuffs);
    l.minions = taken(MinionList);
    l.deadMinions = taken(_deadMinionList);
    l.hurtMinions = taken(_hurtMinionList);
    l.curAttack = taken(CurAttackList);
    l.talents = taken(TalentsAddDictionary);
    return l;
}

void ServerBattleUnit::giveLists(Lists& l) {
    given(buffs, l.buffs);
    given(buffsHide, l.buffsHide);
    given(buffsScreenCatch, l.buffsScreenCatch);
    given(mazeBuffs, l.mazeBuffs);
    given(_attacktedBattleBuffs, l.attacked);
    given(MinionList, l.minions);
    given(_deadMinionList, l.deadMinions);
    given(_hurtMinionList, l.hurtMinions);
    given(CurAttackList, l.curAttack);
    given(TalentsAddDictionary, l.talents);
}
