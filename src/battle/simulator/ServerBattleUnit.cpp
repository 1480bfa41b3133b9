#include "battle/simulator/ServerBattleUnit.h"

#include <stdexcept>

void ServerBattleUnit::DodgeDamage() { throw std::logic_error("DodgeDamage is not implemented in the headless battle"); }
