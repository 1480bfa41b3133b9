/*
 * Carries the allocated room of a unit's lists from the object about to be destroyed to the one
 * built in its place. One pass empties the lists and moves them out; the other hands each back
 * where the new object's own list is still empty, so a list its constructor filled is kept as it
 * is.
 */
#include "battle/simulator/ServerBattleUnit.h"

#include <stdexcept>

void ServerBattleUnit::DodgeDamage() { throw std::logic_error("DodgeDamage is not implemented in the headless battle"); }

namespace {
// Most lists of a unit are never used in a battle: only one that has room is worth moving.
template <class List>
void taken(List& list, List& out) {
    if (list.capacity() == 0) return;
    // Cleared before the swap, so that capacity alone travels and no old buff or minion pointer
    // reaches the new unit.
    list.clear();
    out.swap(list);
}

template <class List>
void given(List& to, List& from) {
    if (from.capacity() != 0 && to.empty()) to.swap(from);
}
}  // namespace

ServerBattleUnit::Lists ServerBattleUnit::takeLists() {
    Lists l;
    taken(buffs, l.buffs);
    taken(buffsHide, l.buffsHide);
    taken(buffsScreenCatch, l.buffsScreenCatch);
    taken(mazeBuffs, l.mazeBuffs);
    taken(_attacktedBattleBuffs, l.attacked);
    taken(MinionList, l.minions);
    taken(_deadMinionList, l.deadMinions);
    taken(_hurtMinionList, l.hurtMinions);
    taken(CurAttackList, l.curAttack);
    taken(TalentsAddDictionary, l.talents);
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
