#pragma once
#include <cstdint>
#include <vector>

namespace testconf {

// A battle unit as the skill target rules read one: its hit points, power, colour relation and the
// units standing near it, living or fallen.
struct Unit {
    Unit(int id, std::int64_t hp, int power = 0, int relation = 1) : id(id), hp(hp), power(power), relation(relation) {}
    int id;
    std::int64_t hp;
    int power;
    int relation;
    std::vector<Unit*> nearLiving, nearDead;
    std::int64_t getHp() const { return hp; }
    int getPower() const { return power; }
    std::vector<Unit*> getNearTarget(bool dead) { return dead ? nearDead : nearLiving; }
};

inline std::vector<int> IdsOf(const std::vector<Unit*>& units) {
    std::vector<int> ids;
    for (const Unit* u : units) ids.push_back(u->id);
    return ids;
}

}  // namespace testconf
